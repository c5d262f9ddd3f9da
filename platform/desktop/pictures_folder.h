#pragma once
// The folder a desktop keeps the user's pictures in, as the XDG user directories name it.

#include <string>

/// $XDG_PICTURES_DIR when set; else the XDG_PICTURES_DIR line of user-dirs.dirs in
/// $XDG_CONFIG_HOME (default ~/.config); else ~/Pictures. Empty when there is no home folder.
std::string userPicturesFolder();
/// The folder the game keeps every dish photo in: "Velmira" inside the pictures folder.
std::string photoAlbumFolder();

#pragma once
// The dish photo offered to the child's parent. Nothing opens over the game by itself: the
// newest photo waits behind a small button in the page's corner, shown only on the title menu
// and in the restaurant (not while a dish is being made, where a child's hand may land on it).
// The button shares the photo where the browser can share a file (a phone or a tablet: the
// photo album, a message), and downloads it elsewhere, named as the desktop's album names it.

#include <string>

namespace webphoto {

/// The PNG at `path` (the one the finish has just saved) is now the photo the button offers.
void offer(const std::string& path);
/// The scene the game shows now: the button is shown in the calm ones, once there is a photo.
void showIn(const std::string& scene);

}  // namespace webphoto

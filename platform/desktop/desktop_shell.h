#pragma once
// What the shell's eleven calls do on a computer. The dish photo the finish has just saved is
// kept in the family's album; there are no adverts to show or hide, no browser is opened for a
// child at the keyboard (rate, more apps, mail, social: the shell says it opens no links, so
// the scenes show no button for them), and analytics events stay on the machine (the trace
// notes them when one is asked for). Leaving the game is the game's own business: its exit
// ends the director, and the window host then closes the window.

#include "platform/desktop/photo_album.h"
#include "services/shell_bridge.h"

class DesktopShell : public ShellBridge {
public:
    /// `album` keeps the photos; none: they stay only in the data folder.
    explicit DesktopShell(PhotoAlbum* album) : album_(album) {}
    void callStatic(const char* className, const char* method, const char* signature) override;
    void callStaticWithString(const char* className, const char* method, const char* signature,
                              const std::string& arg) override;
    bool canOpenLinks() const override { return false; }

private:
    PhotoAlbum* album_;
};

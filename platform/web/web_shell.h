#pragma once
// What the shell's calls do in a web page: as on a computer (DesktopShell, with no album), and
// the dish photo the finish has just saved is offered to the parent (webphoto).

#include "platform/desktop/desktop_shell.h"

class WebShell : public DesktopShell {
public:
    WebShell() : DesktopShell(nullptr) {}
    void callStatic(const char* className, const char* method, const char* signature) override;
};

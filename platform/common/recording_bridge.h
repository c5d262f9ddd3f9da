#pragma once
// The shell bridge of the desktop and headless hosts: each call becomes one trace line
// ("bridge showBanner", "bridge logEvent SceneMenu"), then goes on to the shell that answers
// it on this machine, if there is one (the desktop shell); otherwise nothing else happens.
// Whether links open is its own answer, given by the host: the headless host answers as the
// phone does, so that its runs show every button, the window host as the desktop shell does.

#include <functional>
#include <string>

#include "services/shell_bridge.h"

class RecordingBridge : public ShellBridge {
public:
    explicit RecordingBridge(std::function<void(const std::string&)> sink, ShellBridge* next = nullptr,
                             bool opensLinks = true)
        : sink_(std::move(sink)), next_(next), opensLinks_(opensLinks) {}
    void callStatic(const char* className, const char* method, const char* signature) override;
    void callStaticWithString(const char* className, const char* method, const char* signature,
                              const std::string& arg) override;
    bool canOpenLinks() const override { return opensLinks_; }

private:
    std::function<void(const std::string&)> sink_;
    ShellBridge* next_;
    bool opensLinks_;
};

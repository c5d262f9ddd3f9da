#pragma once
// The shell bridge of the desktop and headless hosts: each call becomes one trace line
// ("bridge showBanner", "bridge logEvent SceneMenu") and nothing else happens.

#include <functional>
#include <string>

#include "services/shell_bridge.h"

class RecordingBridge : public ShellBridge {
public:
    explicit RecordingBridge(std::function<void(const std::string&)> sink) : sink_(std::move(sink)) {}
    void callStatic(const char* className, const char* method, const char* signature) override;
    void callStaticWithString(const char* className, const char* method, const char* signature,
                              const std::string& arg) override;

private:
    std::function<void(const std::string&)> sink_;
};

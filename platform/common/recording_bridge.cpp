#include "platform/common/recording_bridge.h"

void RecordingBridge::callStatic(const char*, const char* method, const char*) {
    if (sink_) sink_(std::string("bridge ") + method);
}

void RecordingBridge::callStaticWithString(const char*, const char* method, const char*,
                                           const std::string& arg) {
    if (sink_) sink_(std::string("bridge ") + method + " " + arg);
}

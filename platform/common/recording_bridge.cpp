/*
 * Hands the sink a line with the method and any argument, then forwards the unchanged call; an
 * empty sink or null next bridge skips that half.
 */
#include "platform/common/recording_bridge.h"

void RecordingBridge::callStatic(const char* className, const char* method, const char* signature) {
    if (sink_) sink_(std::string("bridge ") + method);
    if (next_) next_->callStatic(className, method, signature);
}

void RecordingBridge::callStaticWithString(const char* className, const char* method, const char* signature,
                                           const std::string& arg) {
    if (sink_) sink_(std::string("bridge ") + method + " " + arg);
    if (next_) next_->callStaticWithString(className, method, signature, arg);
}

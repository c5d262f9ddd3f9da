/*
 * Keeps one process-wide bridge pointer; install replaces it without deleting the previous bridge.
 */
#include "services/shell_bridge.h"

namespace {
ShellBridge* gBridge = nullptr;
}

ShellBridge* ShellBridge::current() {
    return gBridge;
}
void ShellBridge::install(ShellBridge* b) {
    gBridge = b;
}

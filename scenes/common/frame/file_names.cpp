/*
 * Formats an integer into a printf-style pattern, cutting the result at 159 characters.
 */
#include "scenes/common/frame/file_names.h"

#include <cstdio>

std::string numbered(const std::string& pattern, int n) {
    char buf[160];
    std::snprintf(buf, sizeof buf, pattern.c_str(), n);
    return buf;
}

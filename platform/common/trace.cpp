/*
 * Counts every event, then stamps it with the clock's time and sends the line to the output, to
 * memory or to both; scene and play reports go through the same path.
 */
#include "platform/common/trace.h"

void Trace::event(const std::string& kindAndFields) {
    ++events_;
    if (!keep_ && !out_) return;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.3f ", now_());
    const std::string line = stamp + kindAndFields;
    if (out_) {
        std::fputs(line.c_str(), out_);
        std::fputc('\n', out_);
        // Flushed line by line, so a run cut off midway still leaves its trace.
        std::fflush(out_);
    }
    if (keep_) lines_.push_back(line);
}

void Trace::sceneTold(const std::string& name) {
    lastScene_ = name;
    ++scenes_;
    event("scene " + name);
}

void Trace::onPlay(int id, const std::string& file, bool loop) {
    event("sound play " + std::to_string(id) + " " + file + " " + (loop ? "1" : "0"));
}

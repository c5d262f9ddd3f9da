#pragma once
// A run's input as GameSession::recordScript writes it, read back as timed events, for the
// tests that replay a recorded order.

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/geometry.h"

struct RecordedInput {
    long frame;  // frames run since recording began when it is given
    char kind;   // 'd'own, 'm'ove, 'u'p, 'b'ack
    engine::Vec2 p;
};

inline std::vector<RecordedInput> parseRecordedInput(const std::vector<std::string>& script) {
    std::vector<RecordedInput> out;
    long frame = 0;
    for (const auto& l : script) {
        std::istringstream in(l);
        std::string cmd;
        in >> cmd;
        if (cmd == "wait") {
            double s = 0;
            in >> s;
            frame += std::lround(s * 60);
        } else if (cmd == "key") {
            out.push_back({frame, 'b', {}});
        } else {
            engine::Vec2 p;
            in >> p.x >> p.y;
            out.push_back({frame, cmd[0], p});
        }
    }
    return out;
}

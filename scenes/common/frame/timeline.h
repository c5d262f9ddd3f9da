#pragma once
// Small pieces of a scene's timelines, beside the engine's actions.

#include <functional>
#include <utility>

#include "engine/actions.h"
#include "services/languages.h"

/// A call-back step for a scene's timelines.
inline engine::Ref<engine::Action> callBack(std::function<void()> fn) {
    return engine::CallFunc::create(std::move(fn));
}

/// A wait for voice line `line` ("sfx/x"), which in English ends `englishSeconds` after the line
/// starts: in the child's language it lasts as much longer (or shorter) as that recording does,
/// so that what follows still comes the same gap after the words. Exactly `englishSeconds` in
/// English.
inline engine::Ref<engine::Action> waitForLine(const char* line, double englishSeconds) {
    return engine::DelayTime::create(Languages::afterLine(line, englishSeconds));
}

/// `action` once `seconds` have passed.
inline engine::Ref<engine::Action> after(double seconds, engine::Ref<engine::Action> action) {
    return engine::Sequence::create({engine::DelayTime::create(seconds), std::move(action)});
}

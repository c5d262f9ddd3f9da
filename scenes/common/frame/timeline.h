#pragma once
// Small pieces of a scene's timelines, beside the engine's actions.

#include <functional>
#include <utility>

#include "engine/actions.h"

/// A call-back step for a scene's timelines.
inline engine::Ref<engine::Action> callBack(std::function<void()> fn) {
    return engine::CallFunc::create(std::move(fn));
}

/// `action` once `seconds` have passed.
inline engine::Ref<engine::Action> after(double seconds, engine::Ref<engine::Action> action) {
    return engine::Sequence::create({engine::DelayTime::create(seconds), std::move(action)});
}

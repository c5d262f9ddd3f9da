#pragma once
// Small pieces of a scene's timelines, beside the engine's actions.

#include <utility>

#include "engine/actions.h"

/// `action` once `seconds` have passed.
inline engine::Ref<engine::Action> after(double seconds, engine::Ref<engine::Action> action) {
    return engine::Sequence::create({engine::DelayTime::create(seconds), std::move(action)});
}

#pragma once
// The page hidden and shown (visibilitychange, and the browser freezing and resuming a page in
// the background), told at once, from the event itself: while hidden the browser runs no
// animation frames, and the game must be paused before that, its sound with it.

#include <functional>

namespace webvisibility {

/// `hidden` is called with true when the page stops being seen and with false when it is seen
/// again; once, now, when the page is hidden already.
void watch(std::function<void(bool hidden)> hidden);

}  // namespace webvisibility

#pragma once
// The browser's back gesture (or button) as the game's back key, where the page can take it:
// at the first touch, click or key press the page adds an entry of its own to the tab's
// history, and going back from it lands on this same page, which tells the game and adds the
// entry again. (Browsers skip an entry a page added before anyone touched it, so it is added
// only then.) A back the page cannot take, before the first touch, leaves the page as usual.

namespace webback {

/// From now on a back in the browser is the key SDLK_AC_BACK on SDL's queue.
void takeBackGesture();

}  // namespace webback

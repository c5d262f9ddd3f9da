/*
 * Keeps the reasons as bits and calls the session only when a change makes them zero or non-zero.
 */
#include "platform/web/web_pause.h"

void WebPause::set(Reason r, bool on) {
    const bool wasAway = away();
    reasons_ = on ? reasons_ | r : reasons_ & ~r;
    // Hidden then Upright gives 1, then 3: still away, so the session is not sent to the
    // background twice.
    if (away() == wasAway) return;
    if (away()) {
        session_.background();  // which cancels the touch held
        if (touchLost_) touchLost_();
    } else {
        session_.foreground();
    }
}

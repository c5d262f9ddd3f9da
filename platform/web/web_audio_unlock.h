#pragma once
// The page's audio, which browsers hold until the person at the page touches, clicks or presses
// a key: every such gesture resumes it while it is not running (the first one, where a browser
// asks for one; a later one too, should the browser have stopped it meanwhile).

namespace webaudio {

/// Listens for the gestures that may start the audio SDL opened (SDL2.audioContext).
void resumeOnGesture();
/// Whether the page's audio runs now, so that what is played is heard.
bool running();

}  // namespace webaudio

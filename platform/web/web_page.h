#pragma once
// What the host asks of the page around it: the address's query as command-line arguments, the
// page's shape, and telling the page's scripts (and the browser tests) how the run stands.

#include <string>
#include <vector>

namespace webpage {

/// "?trace=1&seed=7&screen=800x600" as {"--trace=-", "--seed=7", "--screen=800x600"}: every
/// key the long option of the same name, "trace=1" the trace on the console.
std::vector<std::string> queryArguments();
/// Whether the query asks for "fixedstep=1": each animation frame runs exactly one 1/60 s game
/// frame, however long it took, so that a test dispatching real touches can meet the game at a
/// given frame (the headless host's clock, in a browser).
bool fixedStep();
/// window.velmiraHoldAt when a test set it to a frame count: a fixed-step page runs no further
/// frame once it has run that many, until the number is raised; -1 when unset.
int holdAt();
/// Sets window.velmiraFrame to the game frames run so far.
void publishFrameCount(long frames);
/// The input script the page's own scripts set in window.velmiraScript before the game started
/// (its text, the lines of a --script file); empty when none was.
std::string givenScript();
/// The page's inner size in CSS pixels, at least 1 × 1.
void innerSize(int& w, int& h);
/// Sets window.velmiraFrameMs to `ms`: how long each game frame took the page, drawing included.
void publishFrameTimes(const std::vector<float>& ms);
/// Sets window.velmiraState (and the body's data-state) to `state`: "running", "stopped", "ended".
void setState(const char* state);

}  // namespace webpage

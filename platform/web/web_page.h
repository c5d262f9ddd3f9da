#pragma once
// What the host asks of the page around it: the address's query as command-line arguments, the
// page's shape, and telling the page's scripts (and the browser tests) how the run stands.

#include <string>
#include <vector>

namespace webpage {

/// "?trace=1&seed=7&screen=800x600" as {"--trace=-", "--seed=7", "--screen=800x600"}: every
/// key the long option of the same name, "trace=1" the trace on the console.
std::vector<std::string> queryArguments();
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

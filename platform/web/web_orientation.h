#pragma once
// Whether the page is a phone held upright (web_orientation.js), the game then waiting.

namespace weborientation {

bool upright();

}  // namespace weborientation

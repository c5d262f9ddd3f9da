/*
 * Asks the page's velmiraUpright function anew on each call, and answers false where the page
 * defines none.
 */
#include "platform/web/web_orientation.h"

#include <emscripten.h>

namespace {

EM_JS(int, pageUpright, (), { return Module["velmiraUpright"] && Module["velmiraUpright"]() ? 1 : 0; });

}  // namespace

namespace weborientation {

bool upright() {
    return pageUpright() != 0;
}

}  // namespace weborientation

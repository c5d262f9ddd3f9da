/*
 * Hands out one shared Random, constructed on the first call.
 */
#include "engine/random.h"

namespace engine {

Random& Random::shared() {
    static Random r;
    return r;
}

}  // namespace engine

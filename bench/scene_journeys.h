#pragma once
// Each built scene played by touches the way a child plays it, entered from the scene before it
// (played first, so that what the game and its renderer keep is as in play), through the leave
// question of a recipe step (back, the panel, No), to its way out; recipe 2 once for each fruit.

#include <functional>
#include <string>
#include <vector>

#include "platform/common/game_session.h"

namespace bench {

/// What a measurement plays: a row of its table.
struct Route {
    std::string name;   ///< the row: the scene, and the fruit where it has several
    std::string scene;  ///< the scene watched
    std::string from;   ///< the first scene of the session: the one before, or `scene` itself
    int fruit = 0;      ///< the yogurt ice's fruit, set before the launch (0: the launch's own)
};

/// Every route, in the order of the game: the front scenes, the hub, each dish's steps.
std::vector<Route> routes();
/// The route of the row or scene `name`; its scene is `name` itself when it has none.
Route routeFor(const std::string& name);

/// Plays `r` in `s` (launched with `r.from` and `r.fruit`): the scene before it up to the entry,
/// then `entered()`, then the scene's own touches and its way out. True when the scene left.
bool playJourney(const Route& r, GameSession& s, const std::function<void()>& entered);

}  // namespace bench

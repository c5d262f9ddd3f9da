#pragma once
// Plays orders of the banana chocolate ice drink and the fruit popsicles the way a child would, for the
// whole-order test, the soak and the benchmarks.

#include "platform/common/game_session.h"

namespace orders {

/// The seats whose customer sits with a balloon up for `dish`, in the running hub.
std::vector<int> seatsOrdering(int dish);
/// Sends the customer on `seat` away (balloon, Leave, Yes) in the running hub.
void sendAway(GameSession& s, int seat);
/// From the hub: the customer on `seat` (ordering dish 1) gets a drink made through all five
/// steps, decorated with one of each, photographed or not; back in the hub after it. False
/// (with what went wrong in `why`) when a step did not come in time.
bool playRecipe1(GameSession& s, int seat, bool photo, std::string& why);
/// The same for fruit popsicles (dish 7) through their four steps.
bool playRecipe7(GameSession& s, int seat, bool photo, std::string& why);
/// The recipe of `dish` if this player knows it (1 and 7); false for any other dish.
bool playDish(GameSession& s, int dish, int seat, bool photo, std::string& why);

}  // namespace orders

#pragma once
// Plays orders of the banana chocolate ice drink and of the fruit yogurt ice the way a child
// would, for the whole-order tests, the soak and the benchmarks.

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
/// From the hub: the customer on `seat` (ordering dish 2) gets a fruit yogurt ice of fruit 3
/// (cut with the knife), blended, frozen, scraped into three scoops and decorated with a
/// sprinkle on each scoop and a fruit piece; photographed or not; back in the hub after it.
bool playRecipe2(GameSession& s, int seat, bool photo, std::string& why);

}  // namespace orders

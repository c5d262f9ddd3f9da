#pragma once
// Plays orders of the banana chocolate ice drink and the sushi roll the way a child would, for the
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
/// The same for the sushi roll (dish 5): both steps, whatever kinds of filling were drawn.
bool playRecipe5(GameSession& s, int seat, bool photo, std::string& why);

/// The dishes played so far, and the one to play for `dish`.
constexpr int kPlayableDishes[] = {1, 5};
bool playDish(GameSession& s, int dish, int seat, bool photo, std::string& why);
/// The first seat whose customer orders a playable dish, with that dish; {−1, 0} for none.
std::pair<int, int> nextPlayableOrder();

}  // namespace orders

#pragma once
// Plays orders the way a child would, for the whole-order tests, the soak and the benchmarks:
// the banana chocolate ice drink and the pasta with beef sauce.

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
/// The same for the pasta with beef sauce (dish 6), through its three steps.
bool playRecipe6(GameSession& s, int seat, bool photo, std::string& why);

/// The dishes the player can cook, and cooking one of them.
constexpr int kPlayableDishes[] = {1, 6};
bool playOrder(GameSession& s, int dish, int seat, bool photo, std::string& why);

}  // namespace orders

#pragma once
// Plays orders the way a child would, for the whole-order tests, the soak and the benchmarks:
// the banana chocolate ice drink and the pasta with beef sauce.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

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

/// The recipe player of `dish`, for the dishes that have one (1 and 6); none for the others.
using RecipePlayer = bool (*)(GameSession&, int, bool, std::string&);
RecipePlayer playerFor(int dish);
/// The first seat (in seat order) whose customer waits for one of `dishes`, and that dish;
/// {-1, -1} when none does.
std::pair<int, int> firstOrderOf(std::initializer_list<int> dishes);

}  // namespace orders

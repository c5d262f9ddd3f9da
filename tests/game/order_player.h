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

// The touches of each of recipe 1's steps, from the moment the step takes input: the fifteen
// cuts, the blending, the pour, the fridge, and the decorating up to the finish's results panel.
void cutBananas(GameSession& s);
void blend(GameSession& s);
void pour(GameSession& s);
void freeze(GameSession& s);
void decorate(GameSession& s);

// The touches of recipe 6's steps, likewise: the stove, the box and three portions; both
// ingredients cut and plated; the five ingredients in and the spatula taken (the touch held);
// `moves` stirring moves inside the pan; the touch let go and the pan tipped over the plate.
void boilPasta(GameSession& s);
void chopOnionAndTomato(GameSession& s);
void fillThePan(GameSession& s);
constexpr int kStirMoves = 206;  ///< from a stir level of 255 down to 49
void stir(GameSession& s, int moves);
void pourSauce(GameSession& s);

}  // namespace orders

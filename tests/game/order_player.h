#pragma once
// Plays orders of the built recipes (the banana chocolate ice drink, the chocolate pudding) the
// way a child would, for the whole-order tests, the soak and the benchmarks.

#include <utility>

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

// The touches of each of recipe 1's steps, from the moment the step takes input: the fifteen
// cuts, the blending, the pour, the fridge, and the decorating up to the finish's results panel.
void cutBananas(GameSession& s);
void blend(GameSession& s);
void pour(GameSession& s);
void freeze(GameSession& s);
void decorate(GameSession& s);

/// From the hub: the customer on `seat` (ordering dish 4) gets a chocolate pudding cooked,
/// poured into three glasses with their wafers, sprinkled on every glass and topped with one
/// fruit piece, photographed or not; back in the hub after it.
bool playRecipe4(GameSession& s, int seat, bool photo, std::string& why);

// The touches of each of recipe 4's steps, from the moment the step takes input: the four
// ingredients, the stove, both stirrings and the chocolate; three wafers and the pour; sprinkles
// on every glass, a fruit piece on glass 1 and Next, up to the finish's results panel.
void cookPudding(GameSession& s);
void fillGlasses(GameSession& s);
void decorateGlasses(GameSession& s);

/// The dishes whose recipes the player knows.
constexpr int kPlayableDishes[] = {1, 4};
/// The first seat ordering a dish the player knows, with that dish; seat −1 when none.
std::pair<int, int> nextPlayable();
/// Plays the order of `dish` on `seat` with the player of its recipe.
bool playDish(GameSession& s, int seat, int dish, bool photo, std::string& why);

}  // namespace orders

#pragma once
// Plays orders of the banana chocolate ice drink and the sushi roll the way a child would, for the
// whole-order test, the soak and the benchmarks.

#include <utility>
#include <vector>

#include "engine/node.h"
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

/// The same for the sushi roll (dish 5): both steps, whatever kinds of filling were drawn.
bool playRecipe5(GameSession& s, int seat, bool photo, std::string& why);

/// The sushi roll's stages, for the benchmarks that stop between them; each starts where the
/// one before ended.
namespace sushi {
bool laySheet(GameSession& s);
/// Rubs grid point after grid point until the rice is spread; true once it is.
bool spreadRice(GameSession& s);
/// Rubs `moves` times over fewer points than spread the rice, and keeps the finger down.
void rub(GameSession& s, int moves);
bool placeFillings(GameSession& s, int count = 8);
/// The first `swipes` swipes; the last is left running.
void roll(GameSession& s, int swipes = 4);
/// The pieces of step 2 in index order (before any has changed its z).
std::vector<engine::Node*> pieces();
/// The first `cuts` cuts; the last is left sawing.
void cut(GameSession& s, int cuts = 10);
void plate(GameSession& s, const std::vector<engine::Node*>& pieces, int count = 11);
}  // namespace sushi

/// The dishes played so far, and the one to play for `dish`.
constexpr int kPlayableDishes[] = {1, 5};
/// Waits for the hub to have faded in first.
bool playDish(GameSession& s, int dish, int seat, bool photo, std::string& why);
/// The first seat whose customer orders a playable dish, with that dish; {−1, 0} for none.
std::pair<int, int> nextPlayableOrder();

}  // namespace orders

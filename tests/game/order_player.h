#pragma once
// Plays orders of the banana chocolate ice drink and the fruit popsicles the way a child would, for the
// whole-order test, the soak and the benchmarks.

#include "platform/common/game_session.h"

namespace orders {

/// The seats whose customer sits with a balloon up for `dish`, in the running hub.
std::vector<int> seatsOrdering(int dish);
/// The dishes this player can cook.
constexpr int kDishesPlayed[] = {1, 7};
/// The first seat (in seat order) whose customer orders a dish this player can cook, with that
/// dish; {−1, 0} when nobody does.
std::pair<int, int> firstPlayableOrder();
/// Sends the customer on `seat` away (balloon, Leave, Yes) in the running hub.
void sendAway(GameSession& s, int seat);
/// From the hub: the customer on `seat` (ordering dish 1) gets a drink made through all five
/// steps, decorated with one of each, photographed or not; back in the hub after it. False
/// (with what went wrong in `why`) when a step did not come in time.
bool playRecipe1(GameSession& s, int seat, bool photo, std::string& why);
/// The gestures of the fruit popsicles' steps, each from its step's start (input open) to the
/// moment named; the render benchmarks stop at them.
namespace popsicles {
void intoTheBlender(GameSession& s);  ///< step 1: mango, orange, milk, the lid, the first press
void stopTheMixer(GameSession& s);    ///< step 1: 3.6 s later, the second press
void strawberries(GameSession& s);    ///< step 2: six strawberries; the jar has come in
void startThePour(GameSession& s);    ///< step 2: the jar over the mould
void sticks(GameSession& s);          ///< step 2: once the glass has come, three sticks
void tapTheDoor(GameSession& s);      ///< step 3
void plate(GameSession& s);           ///< step 4: three popsicles out and onto the plate
}  // namespace popsicles

/// The same for fruit popsicles (dish 7) through their four steps.
bool playRecipe7(GameSession& s, int seat, bool photo, std::string& why);
/// The recipe of `dish` if this player knows it (1 and 7); false for any other dish.
bool playDish(GameSession& s, int dish, int seat, bool photo, std::string& why);

}  // namespace orders

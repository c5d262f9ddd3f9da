#pragma once
// Plays orders the way a child would (the banana chocolate ice drink, the grilled meat), for
// the whole-order tests, the soak and the benchmarks.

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

/// From the hub: the customer on `seat` (ordering dish 8) gets grilled meat: three strikes, the
/// three seasonings, the grill on and off, the brushing and the pepper, the tongs onto the plate,
/// photographed or not; back in the hub after it.
bool playRecipe8(GameSession& s, int seat, bool photo, std::string& why);

namespace grill {
/// The brush's touch points over the meat, each on its own grid point, with the bristles on it.
std::vector<engine::Vec2> brushStrokes(int count);
}  // namespace grill

}  // namespace orders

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

// The touches of each of recipe 1's steps, from the moment the step takes input: the fifteen
// cuts, the blending, the pour, the fridge, and the decorating up to the finish's results panel.
void cutBananas(GameSession& s);
void blend(GameSession& s);
void pour(GameSession& s);
void freeze(GameSession& s);
void decorate(GameSession& s);

/// From the hub: the customer on `seat` (ordering dish 2) gets a fruit yogurt ice of fruit 3
/// (cut with the knife), blended, frozen, scraped into three scoops and decorated with a
/// sprinkle on each scoop and a fruit piece; photographed or not; back in the hub after it.
bool playRecipe2(GameSession& s, int seat, bool photo, std::string& why);

// The touches of each of recipe 2's steps, from the moment the step takes input: fruit 3 chosen,
// cut and carried into the bowl; the five ingredients, the lid, the mixer and the pour; the
// fridge; three scrapes and drops; the decorating up to the finish's results panel.
void cutMangoes(GameSession& s);
void blendFruit(GameSession& s);
void scrapeIce(GameSession& s);
void decorateIce(GameSession& s);

}  // namespace orders

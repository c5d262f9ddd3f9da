#pragma once
// Plays orders of the built recipes the way a child would, for the whole-order tests, the soak and
// the benchmarks.

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/node.h"
#include "platform/common/game_session.h"
#include "scenes/recipe3/scene_menu3_step2.h"

namespace orders {

/// Called at the start of every step the players below wait for, once its input has opened and
/// before its first gesture (the guided monkey's interruptions); none by default.
void setStepStarts(std::function<void(GameSession&)> fn);

/// The seats whose customer sits with a balloon up for `dish`, in the running hub.
std::vector<int> seatsOrdering(int dish);
/// Sends the customer on `seat` away (balloon, Leave, Yes) in the running hub.
void sendAway(GameSession& s, int seat);
/// In the running hub (taking touches): waits for a customer ordering `dish`, sending home
/// every customer who orders another, and plays that order (see playerFor). False, with what
/// went wrong in `why`, when the order failed or none came.
bool nextOrder(GameSession& s, int dish, bool photo, std::string& why);
/// Next on a decorated dish, up to the finish's results panel with its buttons grown in.
void nextToResults(GameSession& s);
/// From the hub: the customer on `seat` (ordering dish 1) gets a drink made through all five
/// steps, decorated with one of each, photographed or not; back in the hub after it. False
/// (with what went wrong in `why`) when a step did not come in time.
bool playRecipe1(GameSession& s, int seat, bool photo, std::string& why);
/// From the hub: the customer on `seat` (ordering dish 2) gets a fruit yogurt ice of fruit 3
/// (cut with the knife), blended, frozen, scraped into three scoops and decorated with a
/// sprinkle on each scoop and a fruit piece; photographed or not; back in the hub after it.
bool playRecipe2(GameSession& s, int seat, bool photo, std::string& why);
// The touches of each of recipe 2's steps, from the moment the step takes input: fruit 3 chosen,
// cut and carried into the bowl; the five ingredients, the lid, the mixer and the pour; the
// fridge; three scrapes and drops; the decorating up to the finish's results panel.
void cutMangoes(GameSession& s);
void blendFruit(GameSession& s);
void scrapeIce(GameSession& s, int scrapes = 3, bool lastIntoTheGlass = true);
void decorateIce(GameSession& s);
// Their parts and another fruit: the grapes' bowl onto the board; the grapes chosen, their
// thirteen pieces cut by taps and the pile held over the bowl (the finger kept down), and let go;
// the five ingredients, the lid and the mixer switched on; the sprinkles on each scoop and the
// fruit piece, before Next.
void chooseGrapes(GameSession& s);
void holdGrapesOverTheBowl(GameSession& s);
void cutGrapes(GameSession& s);
void fillTheBlender(GameSession& s);
void dressIce(GameSession& s);
/// The same for the pies (dish 3): the batter mixed once by whisk and once by machine, the mould
/// brushed, seven pies ladled, cooked and served, a sprinkle trail and a topping on them.
bool playRecipe3(GameSession& s, int seat, bool photo, std::string& why);
/// The pies' steps, for the orders and the benchmarks (each from its step's opening).
namespace pies {
/// Four dry things, a whisk mixing, three eggs and the milk, then the machine started.
void mixBatter(GameSession& s);
/// The brush over fifty places of the mould.
void brushMould(GameSession& s);
/// The moves of the spray over the mould that grease it fully.
inline constexpr int kSprayMoves = static_cast<int>(SceneMenu3Step2::kSprayMoves);
/// The spray taken and held over the mould for `moves` moves, the finger kept down (the mist
/// is full after some 90; the mould greased after kSprayMoves, and the step closes).
void sprayMould(GameSession& s, int moves = kSprayMoves);
/// The brush taken and rubbed over one spot for `moves` moves: a stamp each, never greased.
void scrubOneSpot(GameSession& s, int moves);
/// Seven scoops and pours, the lid on, the stove switched on.
void ladleAndSwitchOn(GameSession& s);
/// Once cooked: the stove off, the plate in, the first `pies` pies served.
void switchOffAndServe(GameSession& s, int pies);
/// Where pie i is let go on the plate.
engine::Vec2 onPlate(int i);
/// A sprinkle trailed over a pie and a topping on another.
void decorate(GameSession& s);
/// Its parts: a sprinkle chosen and the finger down on the first pie; `moves` moves of the
/// trail round the pies in turn, a piece each, the finger kept down; a topping on a pie.
void startTrail(GameSession& s);
void trailRoundThePies(GameSession& s, int moves);
void topping(GameSession& s);
}  // namespace pies

/// From the hub: the customer on `seat` (ordering dish 4) gets a chocolate pudding cooked,
/// poured into three glasses with their wafers, sprinkled on every glass and topped with one
/// fruit piece, photographed or not; back in the hub after it.
bool playRecipe4(GameSession& s, int seat, bool photo, std::string& why);
// The touches of each of recipe 4's steps, from the moment the step takes input: the four
// ingredients, the stove, both stirrings and the chocolate; three wafers and the pour; sprinkles
// on every glass, a fruit piece on glass 1 and Next, up to the finish's results panel.
void cookPudding(GameSession& s);
/// The parts of cookPudding: the four ingredients and the stove on; a stirring of `moves` moves
/// from `from`, the finger left down (kStirs finish one); the finger up and the chocolate in.
namespace pudding {
constexpr int kStirs = 450;
void intoThePot(GameSession& s);
void stir(GameSession& s, engine::Vec2 from, int moves);
void chocolate(GameSession& s);
}  // namespace pudding
void fillGlasses(GameSession& s);
void decorateGlasses(GameSession& s);

/// From the hub: the customer on `seat` (ordering dish 6) gets pasta with beef sauce boiled,
/// chopped, fried, stirred and poured, photographed or not; back in the hub after it.
bool playRecipe6(GameSession& s, int seat, bool photo, std::string& why);
// The touches of each of recipe 6's steps, likewise: the stove, the box and three portions; both
// ingredients cut and plated; the five ingredients in and the spatula taken (the touch held);
// `moves` stirring moves inside the pan; the touch let go and the pan tipped over the plate.
void boilPasta(GameSession& s);
/// The start of boilPasta: the stove on and the box into the pot.
void boxIntoThePot(GameSession& s);
void chopOnionAndTomato(GameSession& s);
void fillThePan(GameSession& s);
constexpr int kStirMoves = 206;  ///< from a stir level of 255 down to 49
void stir(GameSession& s, int moves);
void pourSauce(GameSession& s);
/// From the hub: the customer on `seat` (ordering dish 8) gets grilled meat: three strikes, the
/// three seasonings, the grill on and off, the brushing and the pepper, the tongs onto the plate,
/// photographed or not; back in the hub after it.
bool playRecipe8(GameSession& s, int seat, bool photo, std::string& why);
namespace grill {
/// The brush's touch points over the meat, each on its own grid point, with the bristles on it.
std::vector<engine::Vec2> brushStrokes(int count);
/// The steps' touches, from the moment each step takes input. Step 1: the mallet's arrival and
/// three strikes. Step 2: the spoon, the bottle and the shaker, the grill on and off; the brush
/// held for `moves` moves over all but the last of the grid points the brushing needs (then
/// staying on the last of them), the finger kept down; the brushing done after `scrubs` extra
/// moves; the pepper again and the tongs carrying the meat onto the plate (the finish follows).
void tenderise(GameSession& s);
void seasonAndGrill(GameSession& s);
void holdBrush(GameSession& s, int moves);
void brush(GameSession& s, int scrubs = 0);
void pepperAndPlate(GameSession& s);
}  // namespace grill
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
/// From the hub: the customer on `seat` (ordering dish 7) gets fruit popsicles: mango, orange and
/// milk blended, six strawberries, the pour and three sticks in the mould, the fridge, three
/// popsicles plated; photographed or not; back in the hub after it.
bool playRecipe7(GameSession& s, int seat, bool photo, std::string& why);
/// The gestures of the popsicles' steps, each from its step's start (input open) to the moment
/// named; the render benchmarks stop at them.
namespace popsicles {
void intoTheBlender(GameSession& s);  ///< step 1: mango, orange, milk, the lid, the first press
void stopTheMixer(GameSession& s);    ///< step 1: 3.6 s later, the second press
void strawberries(GameSession& s);    ///< step 2: six strawberries; the jar has come in
void startThePour(GameSession& s);    ///< step 2: the jar over the mould
void sticks(GameSession& s);          ///< step 2: once the glass has come, three sticks
void tapTheDoor(GameSession& s);      ///< step 3
void plate(GameSession& s);           ///< step 4: three popsicles out and onto the plate
}  // namespace popsicles

/// The recipe player of `dish`, for the dishes that have one; none for the others.
using RecipePlayer = bool (*)(GameSession&, int, bool, std::string&);
RecipePlayer playerFor(int dish);
/// The dishes that have a player, in order.
std::vector<int> playableDishes();
/// The first seat (in seat order) whose customer waits for a dish that has a player, and that
/// dish; {-1, -1} when none does.
std::pair<int, int> firstPlayableOrder();

// The touches of each of recipe 1's steps, from the moment the step takes input: the fifteen
// cuts, the blending, the pour, the fridge, and the decorating up to the finish's results panel.
void cutBananas(GameSession& s);
void blend(GameSession& s);
void pour(GameSession& s);
void freeze(GameSession& s);
void decorate(GameSession& s);

}  // namespace orders

// The renderer at a chosen moment of each built scene on a 1136 × 640 screen, beside the same
// frame drawn by cairo and a plain copy of the frame as the floor; the finish's rays drawn by
// pixman and by the renderer's own blit. Figures are per frame. (The worst frame of each scene's
// whole timeline is bench/worst_frame.cpp's.)
// Run: build/bench/render_bench

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <numbers>
#include <utility>

#include <pixman.h>

#include "cairo_list.h"
#include "engine/director.h"
#include "engine/host/image_file.h"
#include "engine/particles.h"
#include "engine/progress.h"
#include "engine/sprite.h"
#include "order_player.h"
#include "platform/common/game_session.h"
#include "render/affine_blit.h"
#include "scenes/common/scene_registry.h"

namespace {

using namespace engine;

// The moment each scene has the most on screen: the splash's burst over the logo, the loading
// bar mid-way, the title's swoop with every button, the settings' drop-in.
double busiestMoment(const std::string& scene) {
    if (scene == "SceneSplash") return 3.2;
    if (scene == "SceneLoading") return 0.3;
    if (scene == "SceneMenu") return 1.0;
    return 0.6;
}

std::unique_ptr<GameSession> sessionAt(const std::string& scene) {
    GameSession::Config c;
    c.assets = VELMIRA_BENCH_ASSETS;
    c.start = scene;
    auto s = std::make_unique<GameSession>(c);
    s->launch();
    s->run(busiestMoment(scene));
    return s;
}

void BM_RenderScene(benchmark::State& state, std::string scene) {
    auto session = sessionAt(scene);
    for (auto _ : state)
        benchmark::DoNotOptimize(session->renderer().renderFrame(Director::instance()).data());
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The same frame drawn by cairo (bench/cairo_list.h: everything the game draws, the same way).
void BM_CairoScene(benchmark::State& state, std::string scene) {
    auto session = sessionAt(scene);
    const int w = 1136, h = 640;
    LabelRaster labels;
    bench::CairoList list(labels);
    list.collect(Director::instance(), w, h);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    for (auto _ : state) {
        list.draw(target);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(target));
    }
    cairo_surface_destroy(target);
    state.counters["pictures"] = static_cast<double>(list.pictures());
}

// The last step of recipe 1 at its two busiest moments: the decoration panel open on the
// sprinkles row, and the finish with the results panel up and its rays turning.
void BM_Recipe1Moment(benchmark::State& state, bool finish) {
    GameSession::Config c;
    c.assets = VELMIRA_BENCH_ASSETS;
    c.start = "SceneMenu1Step5";
    GameSession session(c);
    session.launch();
    session.run(0.6);
    if (finish) {
        session.tap({1070, 580});  // Next
        session.run(5.6);
    } else {
        session.tap({1040, 365});  // the sprinkles row
        session.run(0.6);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(session.renderer().renderFrame(Director::instance()).data());
}
BENCHMARK_CAPTURE(BM_Recipe1Moment, DecoratingPanelOpen, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recipe1Moment, FinishResults, true)->Unit(benchmark::kMillisecond);

// Recipe 6 at each step's busiest moment: the pot boiling (eight bubbles, twenty sticks, the
// cooking fades), the board with the slices out, the pan's 33 pieces fading as they are stirred,
// the pan tipped over the plate, and the finish with the results panel.
enum class Pasta { Boiling, Chopping, Stirring, Pouring, FinishResults };

void BM_Recipe6Moment(benchmark::State& state, Pasta moment) {
    GameSession::Config c;
    c.assets = VELMIRA_BENCH_ASSETS;
    c.start = moment == Pasta::Boiling    ? "SceneMenu6Step1"
              : moment == Pasta::Chopping ? "SceneMenu6Step2"
                                          : "SceneMenu6Step3";
    GameSession s(c);
    s.launch();
    switch (moment) {
        case Pasta::Boiling:
            s.run(0.6);
            s.tap({455, 99});
            s.run(1.1);
            s.drag({918, 286}, {330, 300}, 0.3);
            s.run(4.5);  // cooking: the sticks fading out, the pasta fading in, the bubbles on
            break;
        case Pasta::Chopping:
            s.run(1.1);
            s.drag({1024, 246}, {556, 179}, 0.2);
            s.drag({952, 100}, {518, 212}, 0.2);
            s.drag({518, 212}, {498, 218}, 0.2);
            s.drag({498, 218}, {479, 220}, 0.2);
            s.down({479, 220});  // the knife in the hand, the next line shown
            s.frame();
            break;
        case Pasta::Stirring:
            s.run(0.6);
            orders::fillThePan(s);
            orders::stir(s, 100);
            break;
        case Pasta::Pouring:
        case Pasta::FinishResults:
            s.run(0.6);
            orders::fillThePan(s);
            orders::stir(s, orders::kStirMoves);
            orders::pourSauce(s);
            s.run(moment == Pasta::Pouring ? 1.5 : 10.1);
            break;
    }
    for (auto _ : state) benchmark::DoNotOptimize(s.renderer().renderFrame(Director::instance()).data());
}
BENCHMARK_CAPTURE(BM_Recipe6Moment, Boiling, Pasta::Boiling)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recipe6Moment, Chopping, Pasta::Chopping)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recipe6Moment, Stirring, Pasta::Stirring)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recipe6Moment, Pouring, Pasta::Pouring)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recipe6Moment, FinishResults, Pasta::FinishResults)->Unit(benchmark::kMillisecond);
// Each step of recipe 7 at its busiest moment: both whirls running over the pieces in the jar,
// the pour with its stream and a cavity rising, the fridge's ice sparkle, the finish's results.
void BM_Recipe7Moment(benchmark::State& state, std::string step) {
    GameSession::Config c;
    c.assets = VELMIRA_BENCH_ASSETS;
    c.start = step;
    GameSession session(c);
    session.launch();
    session.run(0.6);
    if (step == "SceneMenu7Step1") {
        orders::popsicles::intoTheBlender(session);
        session.run(1);
    } else if (step == "SceneMenu7Step2") {
        orders::popsicles::strawberries(session);
        orders::popsicles::startThePour(session);
        session.run(2.4);
    } else if (step == "SceneMenu7Step3") {
        orders::popsicles::tapTheDoor(session);
        session.run(5.7);
    } else {
        orders::popsicles::plate(session);
        session.run(7);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(session.renderer().renderFrame(Director::instance()).data());
}
BENCHMARK_CAPTURE(BM_Recipe7Moment, Blending, std::string("SceneMenu7Step1"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recipe7Moment, Pouring, std::string("SceneMenu7Step2"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recipe7Moment, IceSparkle, std::string("SceneMenu7Step3"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recipe7Moment, FinishResults, std::string("SceneMenu7Step4"))
    ->Unit(benchmark::kMillisecond);

// The finish's rays (640 × 640) at full size, turned 22.5°, over a frame: pixman's bilinear
// sampler (what the renderer used before) and the renderer's own blit on the path this processor
// takes; the counter is nanoseconds per pixel of the turned picture.
struct Rays {
    DecodedImage img;
    std::vector<uint32_t> frame = std::vector<uint32_t>(1136 * 640, 0xFF808080u);
    Affine toFrame, toPicture;
    long pixels = 0;
    Rays() {
        std::string error;
        decodeImageFile(std::string(VELMIRA_BENCH_ASSETS) + "/gfx/SceneFinish/ResultsCahaya.png", img, error);
        const double a = 22.5 * std::numbers::pi / 180;
        toFrame = Affine::translation(567, 403) *
                  Affine{std::cos(a), std::sin(a), -std::sin(a), std::cos(a), 0, 0} *
                  Affine::translation(-img.width / 2.0, -img.height / 2.0);
        toFrame.invert(toPicture);
        for (int y = 0; y < 640; ++y)
            for (int x = 0; x < 1136; ++x) {
                const Vec2 p = toPicture.apply({x + 0.5f, y + 0.5f});
                pixels += p.x >= 0 && p.y >= 0 && p.x < img.width && p.y < img.height;
            }
    }
    void count(benchmark::State& state) const {
        state.counters["ns_per_pixel"] =
            benchmark::Counter(static_cast<double>(pixels) * state.iterations(),
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
};

void BM_RaysPixman(benchmark::State& state) {
    Rays r;
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, r.img.width, r.img.height,
                                                   r.img.pixels.data(), r.img.width * 4);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, 1136, 640, r.frame.data(), 1136 * 4);
    const Affine& i = r.toPicture;
    pixman_f_transform ft{{{i.a, i.c, i.tx}, {i.b, i.d, i.ty}, {0, 0, 1}}};
    pixman_transform_t t;
    pixman_transform_from_pixman_f_transform(&t, &ft);
    pixman_image_set_transform(src, &t);
    pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, 0, 0, 1136, 640);
        benchmark::DoNotOptimize(r.frame.data());
    }
    pixman_image_unref(src);
    pixman_image_unref(dst);
    r.count(state);
}
BENCHMARK(BM_RaysPixman)->Unit(benchmark::kMillisecond);

void BM_RaysBlit(benchmark::State& state, blit::Path path) {
    Rays r;
    if (!blit::usePath(path)) {
        state.SkipWithError("this processor has no such path");
        return;
    }
    std::vector<uint32_t> bordered;
    const blit::Source src =
        blit::padded(r.img.pixels.data(), r.img.width, r.img.height, r.img.width, bordered);
    for (auto _ : state) {
        blit::drawAffine(src, r.toPicture, {r.frame.data(), 1136, 0, 0, 1136, 640}, {}, blit::Blend::Over);
        benchmark::DoNotOptimize(r.frame.data());
    }
    blit::usePath(blit::Path::Avx2) || blit::usePath(blit::Path::Sse2);
    r.count(state);
}
BENCHMARK_CAPTURE(BM_RaysBlit, Scalar, blit::Path::Scalar)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RaysBlit, SSE2, blit::Path::Sse2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RaysBlit, AVX2, blit::Path::Avx2)->Unit(benchmark::kMillisecond);
// Recipe 3's steps at their busiest frames, reached by touches and the clock.
/// `n` moves of a finger that is down, one a frame, to where `at(i)` says.
template <class F>
void strokes(GameSession& s, int n, F at) {
    for (int i = 0; i < n; ++i) {
        s.move(at(i));
        s.frame();
    }
}
void pieMixerRunning(GameSession& s) {
    s.run(0.6);
    for (Vec2 item : {Vec2{793, 429}, Vec2{918, 389}, Vec2{683, 122}, Vec2{1044, 274}})
        s.drag(item, {300, 250}, 0.2);
    s.run(4);
    s.tap({768, 320});
    s.run(1.1);
    s.tap({740, 347});
    s.run(2);  // the mixer running, batter and swirl growing
}
/// A greasing tool taken: its button, its arrival, the finger down on it.
void pieTool(GameSession& s, Vec2 button, Vec2 tool) {
    s.run(0.6);
    s.tap(button);
    s.run(1.6);
    s.down(tool);
    s.frame();
}
void pieSprayFullMist(GameSession& s) {
    pieTool(s, {768, 320}, {689, 419});
    strokes(s, 90,
            [](int i) { return Vec2(400.0f + i % 4, 250); });  // 1.5 s: a full second of mist in the air
}
void pieBrush600(GameSession& s) {
    pieTool(s, {368, 320}, {689, 343});
    strokes(s, 600,
            [](int i) { return Vec2(400.0f + i % 2, 300); });  // one grid point: 600 stamps, never done
}
void pieCooking(GameSession& s) {
    s.run(1.1);
    orders::pies::ladleAndSwitchOn(s);
    s.run(2);  // pies fading in, batter fading out, the pointer on its way
}
void pieSevenOnThePlate(GameSession& s) {
    s.run(1.1);
    orders::pies::ladleAndSwitchOn(s);
    orders::pies::switchOffAndServe(s, 6);
    s.down({251, 248});  // the seventh held over the plate (letting go closes the scene)
    s.frame();
    s.move(orders::pies::onPlate(6));
    s.frame();
}
void pieTrail2000(GameSession& s) {
    s.run(0.6);
    s.tap({90, 60});
    s.run(0.3);
    s.down({343, 271});
    s.frame();
    static constexpr Vec2 kPies[6] = {{343, 271}, {537, 271}, {733, 271}, {414, 152}, {608, 152}, {803, 152}};
    strokes(s, 2000, [](int i) {  // round the pies, one piece a move
        return kPies[(i / 50) % 6] +
               Vec2(static_cast<float>(i % 10) * 6 - 30, static_cast<float>(i % 7) * 5 - 15);
    });
}
void pieFinish(GameSession& s) {
    pieTrail2000(s);
    s.up({400, 300});
    s.run(0.6);
    s.tap({1070, 580});
    s.run(5.6);  // the results panel over the shrunk dish
}

void BM_Recipe3Moment(benchmark::State& state, const char* scene, void (*reach)(GameSession&)) {
    GameSession::Config c;
    c.assets = VELMIRA_BENCH_ASSETS;
    c.start = scene;
    c.keepTrace = false;
    GameSession session(c);
    session.launch();
    reach(session);
    for (auto _ : state)
        benchmark::DoNotOptimize(session.renderer().renderFrame(Director::instance()).data());
}
BENCHMARK_CAPTURE(BM_Recipe3Moment, MachineMixing, "SceneMenu3Step1", pieMixerRunning)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recipe3Moment, SprayFullMist, "SceneMenu3Step2", pieSprayFullMist)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recipe3Moment, Brushing600Stamps, "SceneMenu3Step2", pieBrush600)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recipe3Moment, CookingUnderTheLid, "SceneMenu3Step3", pieCooking)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recipe3Moment, SevenPiesOnThePlate, "SceneMenu3Step3", pieSevenOnThePlate)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recipe3Moment, Decorating2000Pieces, "SceneMenu3Step4", pieTrail2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recipe3Moment, FinishShrunkDish, "SceneMenu3Step4", pieFinish)
    ->Unit(benchmark::kMillisecond);
// Recipe 4 at each step's busiest frame: the second stirring (six bubbles running, both
// mixtures, the spatula coated), the pour over the middle glass (the pot turned, the stream, the
// puddings rising in their masks), decorating with the fruit row open over some three hundred
// sprinkles, and the finish with the shrunk glasses and the results panel.
enum class Recipe4Moment { SecondStirring, Pour, Decorating, Finish };

void stirFor(GameSession& s, Vec2 from, int moves) {
    s.down(from);
    s.frame();
    for (int i = 0; i < moves; ++i) {
        s.move({300.0f + static_cast<float>(i % 2) * 40, 410});
        s.frame();
    }
}

void toRecipe4Moment(GameSession& s, Recipe4Moment m) {
    if (m == Recipe4Moment::SecondStirring) {
        s.run(0.6);
        const Vec2 pot{257, 300};
        for (auto [item, wait] : {std::pair{Vec2{839, 161}, 3.6}, std::pair{Vec2{1095, 446}, 2.5},
                                  std::pair{Vec2{890, 361}, 5.0}, std::pair{Vec2{1025, 184}, 5.0}}) {
            s.drag(item, pot, 0.3);
            s.run(wait);
        }
        s.tap({451, 101});
        s.run(1.2);
        stirFor(s, {334, 382}, 450);
        s.up({320, 410});
        s.run(1.2);
        s.drag({908, 263}, pot, 0.3);
        s.run(1.6);
        stirFor(s, {320, 410}, 180);  // about half way: the pale mixture half faded
        return;
    }
    if (m == Recipe4Moment::Pour) {
        s.run(0.6);
        Vec2 tongs{925, 326};
        for (Vec2 glass : {Vec2{143, 250}, Vec2{343, 250}, Vec2{543, 250}}) {
            s.drag(tongs, {900, 170}, 0.3);
            s.run(1.1);
            s.drag({925, 275}, glass, 0.3);
            s.run(1.1);
            tongs = glass + Vec2(0, 128);
        }
        s.run(3);
        s.drag({960, 219}, {400, 250}, 0.3);
        s.run(2.0);
        return;
    }
    s.run(0.6);
    s.tap({1040, 321});
    s.run(0.6);
    s.tap({205, 60});
    s.run(0.6);
    for (int i = 0; i < 300; ++i)
        s.tap({304.0f + static_cast<float>((i * 37) % 520), 320.0f + static_cast<float>((i * 13) % 40)});
    s.tap({99, 323});
    s.run(0.6);
    if (m == Recipe4Moment::Finish) {
        s.tap({1070, 580});
        s.run(5.6);
    }
}

void BM_Recipe4Moment(benchmark::State& state, Recipe4Moment m) {
    GameSession::Config c;
    c.assets = VELMIRA_BENCH_ASSETS;
    c.start = m == Recipe4Moment::SecondStirring ? "SceneMenu4Step1"
              : m == Recipe4Moment::Pour         ? "SceneMenu4Step2"
                                                 : "SceneMenu4Step3";
    GameSession session(c);
    session.launch();
    toRecipe4Moment(session, m);
    for (auto _ : state)
        benchmark::DoNotOptimize(session.renderer().renderFrame(Director::instance()).data());
}
BENCHMARK_CAPTURE(BM_Recipe4Moment, SecondStirring, Recipe4Moment::SecondStirring)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recipe4Moment, Pour, Recipe4Moment::Pour)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recipe4Moment, DecoratingRowOpen, Recipe4Moment::Decorating)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recipe4Moment, FinishShrunkDish, Recipe4Moment::Finish)->Unit(benchmark::kMillisecond);

/// Recipe 2's busiest moments, each reached through touches from the start of its step.
void BM_Recipe2Moment(benchmark::State& state, const char* step, void (*drive)(GameSession&)) {
    GameSession::Config c;
    c.assets = VELMIRA_BENCH_ASSETS;
    c.start = step;
    GameSession session(c);
    session.launch();
    session.run(0.6);
    drive(session);
    for (auto _ : state)
        benchmark::DoNotOptimize(session.renderer().renderFrame(Director::instance()).data());
}
void grapesChosen(GameSession& s) {
    s.drag({738, 83}, {300, 200}, 0.2);
    s.run(0.25);  // the bowls leaving, thirteen pieces squashing in
}
void pileOverTheBowl(GameSession& s) {
    s.drag({738, 83}, {300, 200}, 0.2);
    s.run(1);
    for (Vec2 p : {Vec2{225, 196}, Vec2{272, 269}, Vec2{241, 261}, Vec2{228, 231}, Vec2{301, 241},
                   Vec2{270, 236}, Vec2{259, 209}, Vec2{254, 179}, Vec2{295, 206}, Vec2{284, 174},
                   Vec2{349, 191}, Vec2{321, 181}, Vec2{327, 217}})
        s.tap(p);
    s.run(1.5);
    s.down({410, 309});
    s.frame();
    s.move({860, 280});
    s.frame();
}
void blenderFull(GameSession& s) {
    const struct {
        Vec2 grab;
        double wait;
    } items[] = {
        {{945, 300}, 4.95}, {{728, 138}, 4.75}, {{960, 261}, 2.55}, {{1100, 300}, 4.95}, {{824, 405}, 2.45}};
    for (const auto& item : items) {
        s.drag(item.grab, {262, 195}, 0.2);
        s.run(item.wait);
    }
    s.run(1.1);
    s.drag({686, 195}, {262, 300}, 0.2);
    s.run(0.6);
    s.tap({291, 38});
}
void mixerRunning(GameSession& s) {
    blenderFull(s);
    s.run(1);
}
void pouringIntoTheBowl(GameSession& s) {
    blenderFull(s);
    s.run(3.6);
    s.tap({291, 38});
    s.run(1.3);
    s.drag({262, 295}, {845, 230}, 0.2);
    s.run(1.6);
}
void iceSparkle(GameSession& s) {
    s.tap({930, 244});
    s.run(5.8);
}
void thirdScrape(GameSession& s) {
    Vec2 from{1076, 172};
    for (int n = 0; n < 2; ++n) {
        s.drag(from, {796, 224}, 0.1);
        s.run(1.6);
        s.drag({837, 364}, {227, 165}, 0.1);
        s.run(1.6);
        from = {335, 400};
    }
    s.drag(from, {796, 224}, 0.1);
    s.run(0.8);
}
void decorated(GameSession& s) {
    s.tap({1040, 320});
    s.run(0.6);
    s.tap({205, 60});
    s.run(0.6);
    for (Vec2 p : {Vec2{517, 249}, Vec2{614, 251}, Vec2{570, 341}}) s.tap(p);
    s.tap({98, 320});
    s.run(0.6);
    s.tap({216, 60});
    s.run(0.8);
    s.drag({568, 254}, {560, 300}, 0.3);
}
void sprinkleRowOverTheIce(GameSession& s) {
    decorated(s);
    s.tap({1040, 320});
    s.run(0.6);
}
void finishResults(GameSession& s) {
    decorated(s);
    s.tap({1070, 580});
    s.run(5.6);
}
BENCHMARK_CAPTURE(BM_Recipe2Moment, FruitChosen, "SceneMenu2Step1", grapesChosen)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recipe2Moment, PileOverTheBowl, "SceneMenu2Step1", pileOverTheBowl)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recipe2Moment, MixerRunning, "SceneMenu2Step2", mixerRunning)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recipe2Moment, PouringIntoTheBowl, "SceneMenu2Step2", pouringIntoTheBowl)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recipe2Moment, IceSparkle, "SceneMenu2Step3", iceSparkle)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recipe2Moment, ThirdScrape, "SceneMenu2Step4", thirdScrape)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recipe2Moment, SprinkleRowOpen, "SceneMenu2Step5", sprinkleRowOverTheIce)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recipe2Moment, FinishResults, "SceneMenu2Step5", finishResults)
    ->Unit(benchmark::kMillisecond);

// Recipe 8 at its busiest moments: the meat after the third strike; the brushing with 40
// stamps and with 3,000 (a child scrubbing one spot for a minute adds one a frame); the finish
// with the results panel up.
enum class Grill { Struck, Brushed40, Brushed3000, Finish };

void BM_Recipe8Moment(benchmark::State& state, Grill moment) {
    GameSession::Config c;
    c.assets = VELMIRA_BENCH_ASSETS;
    c.start = moment == Grill::Struck ? "SceneMenu8Step1" : "SceneMenu8Step2";
    GameSession session(c);
    session.launch();
    session.run(1.1);
    if (moment == Grill::Struck) {
        Vec2 mallet{782, 353};
        for (Vec2 spot : {Vec2{500, 240}, Vec2{600, 240}, Vec2{700, 240}}) {
            session.drag(mallet, spot, 0.2);
            session.run(0.9);
            mallet = spot;
        }
    } else {
        const Vec2 meat{322, 350};
        for (Vec2 tool : {Vec2{885, 423}, Vec2{1060, 327}, Vec2{970, 161}}) {
            session.drag(tool, meat, 0.2);
            session.run(0.6);
        }
        session.run(2.6);
        session.tap({517, 97});  // the grill on, and off
        session.run(5.1);
        session.tap({517, 97});
        session.run(1.6);
        if (moment == Grill::Finish) {
            session.down({973, 494});
            for (int r = 6; r <= 9; ++r)
                for (int col = 2; col <= 12; ++col) {
                    session.move({87.0f + 35.0f * col, 127.0f + 35.0f * r});
                    session.frame();
                }
            session.up({400, 400});
            session.frame();
            session.drag({822, 225}, meat, 0.2);
            session.run(4.8);
            session.drag({868, 320}, {400, 330}, 0.3);
            session.run(1.1);
            session.drag({395, 263}, {899, 248}, 0.3);
            session.run(7.6);
        } else {
            // 39 distinct grid points, then one spot again and again: the brushing never ends.
            const int moves = moment == Grill::Brushed40 ? 40 : 3000;
            session.down({973, 494});
            for (int i = 0; i < moves; ++i) {
                const int k = std::min(i, 38);
                session.move({87.0f + 35.0f * (2 + k % 11), 127.0f + 35.0f * (6 + k / 11)});
                session.frame();
            }
        }
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(session.renderer().renderFrame(Director::instance()).data());
}
BENCHMARK_CAPTURE(BM_Recipe8Moment, ThirdStrike, Grill::Struck)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recipe8Moment, Brushing40Stamps, Grill::Brushed40)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recipe8Moment, Brushing3000Stamps, Grill::Brushed3000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recipe8Moment, FinishResults, Grill::Finish)->Unit(benchmark::kMillisecond);
// The sushi roll at the busiest frame of each stage: spreading with the paddle held over 75 and
// over 2,000 stamps (a minute of rubbing short of the grid's count), the mat rolling at count 2,
// the knife sawing with the cover half down, the plating half done, the finish's results.
enum class SushiMoment { Spreading75, Spreading2000, RollingAtCount2, Cutting, Plating, FinishResults };

void BM_Recipe5Moment(benchmark::State& state, SushiMoment moment) {
    GameSession::Config c;
    c.assets = VELMIRA_BENCH_ASSETS;
    const bool step1 = moment <= SushiMoment::RollingAtCount2;
    c.start = step1 ? "SceneMenu5Step1" : "SceneMenu5Step2";
    GameSession s(c);
    s.launch();
    s.run(1.1);
    using namespace orders::sushi;
    if (step1) {
        laySheet(s);
        if (moment == SushiMoment::RollingAtCount2) {
            spreadRice(s);
            placeFillings(s);
            roll(s, 2);
            s.run(0.5);  // the roll and the band rising
        } else {
            rub(s, moment == SushiMoment::Spreading75 ? 75 : 2000);
        }
    } else {
        const auto all = pieces();
        cut(s, moment == SushiMoment::Cutting ? 5 : 10);
        s.run(moment == SushiMoment::Cutting ? 1.0 : 1.75 + 5.1);
        if (moment == SushiMoment::Plating) plate(s, all, 6);
        if (moment == SushiMoment::FinishResults) {
            plate(s, all);
            s.run(1.5 + 5 + 1);
        }
    }
    for (auto _ : state) benchmark::DoNotOptimize(s.renderer().renderFrame(Director::instance()).data());
}
BENCHMARK_CAPTURE(BM_Recipe5Moment, Spreading75, SushiMoment::Spreading75)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recipe5Moment, Spreading2000, SushiMoment::Spreading2000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recipe5Moment, RollingAtCount2, SushiMoment::RollingAtCount2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recipe5Moment, Cutting, SushiMoment::Cutting)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recipe5Moment, Plating, SushiMoment::Plating)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recipe5Moment, FinishResults, SushiMoment::FinishResults)->Unit(benchmark::kMillisecond);

void BM_CopyFrame(benchmark::State& state) {
    std::vector<uint32_t> a(1136 * 640, 0xFF102030), b(1136 * 640);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * 4);
        benchmark::DoNotOptimize(b.data());
    }
}
BENCHMARK(BM_CopyFrame)->Unit(benchmark::kMicrosecond);

const int registered = [] {
    for (const auto& e : sceneTable()) {
        if (!e.built) continue;
        benchmark::RegisterBenchmark((std::string("BM_RenderScene/") + e.name).c_str(), BM_RenderScene,
                                     e.name)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_CairoScene/") + e.name).c_str(), BM_CairoScene, e.name)
            ->Unit(benchmark::kMillisecond);
    }
    return 0;
}();

}  // namespace

BENCHMARK_MAIN();

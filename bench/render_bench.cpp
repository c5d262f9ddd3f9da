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

#include "app/scene_table.h"
#include "cairo_list.h"
#include "engine/director.h"
#include "engine/host/image_file.h"
#include "engine/particles.h"
#include "engine/progress.h"
#include "engine/sprite.h"
#include "order_player.h"
#include "platform/common/game_session.h"
#include "render/affine_blit.h"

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
// Each recipe step at its busiest moments, reached from the step's start by the order player's
// touches and the clock (the journeys of bench/worst_frame.cpp pass through every one). The
// recipes are named as BM_WholeOrder names the dishes.
struct Moment {
    const char* recipe;
    const char* name;
    const char* scene;
    double opening;  ///< seconds before the first touch
    void (*reach)(GameSession&);
};

/// Some three hundred sprinkles over the pudding glasses and the fruit row opened over them.
void sprinkledGlasses(GameSession& s) {
    s.tap({1040, 321});
    s.run(0.6);
    s.tap({205, 60});
    s.run(0.6);
    for (int i = 0; i < 300; ++i)
        s.tap({304.0f + static_cast<float>((i * 37) % 520), 320.0f + static_cast<float>((i * 13) % 40)});
    s.tap({99, 323});
    s.run(0.6);
}

/// Two thousand trail pieces round the pies, the finger still down.
void trailedPies(GameSession& s) {
    orders::pies::startTrail(s);
    orders::pies::trailRoundThePies(s, 2000);
}

/// The sushi's pieces cut, the change-over over, the first `count` plated.
void sushiPlated(GameSession& s, int count) {
    const auto all = orders::sushi::pieces();  // in index order, before any changes its z
    orders::sushi::cut(s);
    s.run(1.75 + 5.1);
    orders::sushi::plate(s, all, count);
}

void pastaPoured(GameSession& s) {
    orders::fillThePan(s);
    orders::stir(s, orders::kStirMoves);
    orders::pourSauce(s);
}

namespace o = orders;
using G = GameSession;
constexpr Moment kMoments[] = {
    // The decoration panel open on the sprinkles row; the finish with its results and turning rays.
    {"Drink", "DecoratingPanelOpen", "SceneMenu1Step5", 0.6,
     [](G& s) {
         s.tap({1040, 365}), s.run(0.6);
     }},
    {"Drink", "FinishResults", "SceneMenu1Step5", 0.6, o::nextToResults},
    // The grapes just chosen (thirteen pieces squashing in), their pile over the bowl, the mixer
    // running, the pour, the ice sparkle, the third scrape, the sprinkle row open over the
    // decorated ice, the results panel.
    {"Ice", "FruitChosen", "SceneMenu2Step1", 0.6, [](G& s) { o::chooseGrapes(s), s.run(0.25); }},
    {"Ice", "PileOverTheBowl", "SceneMenu2Step1", 0.6, o::holdGrapesOverTheBowl},
    {"Ice", "MixerRunning", "SceneMenu2Step2", 0.6, [](G& s) { o::fillTheBlender(s), s.run(1); }},
    {"Ice", "PouringIntoTheBowl", "SceneMenu2Step2", 0.6, [](G& s) { o::blendFruit(s), s.run(1.6); }},
    {"Ice", "IceSparkle", "SceneMenu2Step3", 0.6, [](G& s) { o::freeze(s), s.run(5.8); }},
    {"Ice", "ThirdScrape", "SceneMenu2Step4", 0.6, [](G& s) { o::scrapeIce(s, 3, false), s.run(0.8); }},
    {"Ice", "SprinkleRowOpen", "SceneMenu2Step5", 0.6,
     [](G& s) {
         o::dressIce(s), s.tap({1040, 320}), s.run(0.6);
     }},
    {"Ice", "FinishResults", "SceneMenu2Step5", 0.6, [](G& s) { o::dressIce(s), o::nextToResults(s); }},
    // The electric mixer running, the spray with a full second of mist (up to 1,500 particles),
    // brushing after 600 butter stamps, cooking under the lid, the seventh pie held over the
    // plate, decorating after 2,000 trail pieces, the finish over the shrunk dish.
    {"Pies", "MachineMixing", "SceneMenu3Step1", 0.6, [](G& s) { o::pies::mixBatter(s), s.run(2); }},
    {"Pies", "SprayFullMist", "SceneMenu3Step2", 0.6, [](G& s) { o::pies::sprayMould(s, 90); }},
    {"Pies", "Brushing600Stamps", "SceneMenu3Step2", 0.6, [](G& s) { o::pies::scrubOneSpot(s, 600); }},
    {"Pies", "CookingUnderTheLid", "SceneMenu3Step3", 1.1,
     [](G& s) { o::pies::ladleAndSwitchOn(s), s.run(2); }},
    {"Pies", "SevenPiesOnThePlate", "SceneMenu3Step3", 1.1,
     [](G& s) {
         o::pies::ladleAndSwitchOn(s);
         o::pies::switchOffAndServe(s, 6);
         s.down({251, 248});  // letting go closes the scene
         s.frame();
         s.move(o::pies::onPlate(6));
         s.frame();
     }},
    {"Pies", "Decorating2000Pieces", "SceneMenu3Step4", 0.6, trailedPies},
    {"Pies", "FinishShrunkDish", "SceneMenu3Step4", 0.6,
     [](G& s) {
         trailedPies(s), s.up({400, 300}), s.run(0.6), o::nextToResults(s);
     }},
    // The second stirring half way (six bubbles, both mixtures, the coated spatula), the pour over
    // the middle glass (turned pot, stream, three level masks), decorating with the fruit row
    // open over some three hundred sprinkles, the finish with the shrunk glasses and results.
    {"Pudding", "SecondStirring", "SceneMenu4Step1", 0.6,
     [](G& s) {
         o::pudding::intoThePot(s);
         o::pudding::stir(s, {334, 382}, o::pudding::kStirs);
         o::pudding::chocolate(s);
         o::pudding::stir(s, {320, 410}, 180);
     }},
    {"Pudding", "Pour", "SceneMenu4Step2", 0.6, [](G& s) { o::fillGlasses(s), s.run(2); }},
    {"Pudding", "DecoratingRowOpen", "SceneMenu4Step3", 0.6, sprinkledGlasses},
    {"Pudding", "FinishShrunkDish", "SceneMenu4Step3", 0.6,
     [](G& s) { sprinkledGlasses(s), o::nextToResults(s); }},
    // Spreading with 75 and with 2,000 stamps (a minute of rubbing short of the grid's count),
    // the mat rolling at count 2, the knife sawing with the cover half down, the plating half
    // done, the finish's results.
    {"Sushi", "Spreading75", "SceneMenu5Step1", 1.1,
     [](G& s) { o::sushi::laySheet(s), o::sushi::rub(s, 75); }},
    {"Sushi", "Spreading2000", "SceneMenu5Step1", 1.1,
     [](G& s) { o::sushi::laySheet(s), o::sushi::rub(s, 2000); }},
    {"Sushi", "RollingAtCount2", "SceneMenu5Step1", 1.1,
     [](G& s) {
         o::sushi::laySheet(s), o::sushi::spreadRice(s), o::sushi::placeFillings(s);
         o::sushi::roll(s, 2);
         s.run(0.5);  // the roll and the band rising
     }},
    {"Sushi", "Cutting", "SceneMenu5Step2", 1.1, [](G& s) { o::sushi::cut(s, 5), s.run(1); }},
    {"Sushi", "Plating", "SceneMenu5Step2", 1.1, [](G& s) { sushiPlated(s, 6); }},
    {"Sushi", "FinishResults", "SceneMenu5Step2", 1.1, [](G& s) { sushiPlated(s, 11), s.run(1.5 + 5 + 1); }},
    // The pot boiling (eight bubbles, twenty sticks, the cooking fades), the board mid-cut with
    // the slices out, the pan's 33 pieces fading as they are stirred, the pan tipped over the
    // plate, the finish with its results panel.
    {"Pasta", "Boiling", "SceneMenu6Step1", 0.6, [](G& s) { o::boxIntoThePot(s), s.run(4.5); }},
    {"Pasta", "Chopping", "SceneMenu6Step2", 1.1,
     [](G& s) {
         s.drag({1024, 246}, {556, 179}, 0.2);
         s.drag({952, 100}, {518, 212}, 0.2);
         s.drag({518, 212}, {498, 218}, 0.2);
         s.drag({498, 218}, {479, 220}, 0.2);
         s.down({479, 220});  // the knife in the hand, the next line shown
         s.frame();
     }},
    {"Pasta", "Stirring", "SceneMenu6Step3", 0.6, [](G& s) { o::fillThePan(s), o::stir(s, 100); }},
    {"Pasta", "Pouring", "SceneMenu6Step3", 0.6, [](G& s) { pastaPoured(s), s.run(1.5); }},
    {"Pasta", "FinishResults", "SceneMenu6Step3", 0.6, [](G& s) { pastaPoured(s), s.run(10.1); }},
    // Both whirls over the pieces in the jar, the pour with its stream and a cavity rising, the
    // fridge's ice sparkle, the finish's results.
    {"Popsicles", "Blending", "SceneMenu7Step1", 0.6,
     [](G& s) { o::popsicles::intoTheBlender(s), s.run(1); }},
    {"Popsicles", "Pouring", "SceneMenu7Step2", 0.6,
     [](G& s) { o::popsicles::strawberries(s), o::popsicles::startThePour(s), s.run(2.4); }},
    {"Popsicles", "IceSparkle", "SceneMenu7Step3", 0.6,
     [](G& s) { o::popsicles::tapTheDoor(s), s.run(5.7); }},
    {"Popsicles", "FinishResults", "SceneMenu7Step4", 0.6, [](G& s) { o::popsicles::plate(s), s.run(7); }},
    // The meat after the third strike; the brushing with 40 stamps and with 3,000 (a child
    // scrubbing one spot for a minute adds one a frame); the finish with the results panel up.
    {"GrilledMeat", "ThirdStrike", "SceneMenu8Step1", 0.6, o::grill::tenderise},
    {"GrilledMeat", "Brushing40Stamps", "SceneMenu8Step2", 0.6,
     [](G& s) { o::grill::seasonAndGrill(s), o::grill::holdBrush(s, 40); }},
    {"GrilledMeat", "Brushing3000Stamps", "SceneMenu8Step2", 0.6,
     [](G& s) { o::grill::seasonAndGrill(s), o::grill::holdBrush(s, 3000); }},
    {"GrilledMeat", "FinishResults", "SceneMenu8Step2", 0.6,
     [](G& s) {
         o::grill::seasonAndGrill(s), o::grill::brush(s), o::grill::pepperAndPlate(s);
         s.run(7.6);
     }},
};

void BM_Moment(benchmark::State& state, const Moment* m) {
    GameSession::Config c;
    c.assets = VELMIRA_BENCH_ASSETS;
    c.start = m->scene;
    c.keepTrace = false;
    GameSession session(c);
    session.launch();
    session.run(m->opening);
    m->reach(session);
    for (auto _ : state)
        benchmark::DoNotOptimize(session.renderer().renderFrame(Director::instance()).data());
}

void BM_CopyFrame(benchmark::State& state) {
    std::vector<uint32_t> a(1136 * 640, 0xFF102030), b(1136 * 640);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * 4);
        benchmark::DoNotOptimize(b.data());
    }
}
BENCHMARK(BM_CopyFrame)->Unit(benchmark::kMicrosecond);

const int registered = [] {
    for (const auto& e : gameScenes().scenes()) {
        benchmark::RegisterBenchmark((std::string("BM_RenderScene/") + e.name).c_str(), BM_RenderScene,
                                     e.name)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_CairoScene/") + e.name).c_str(), BM_CairoScene, e.name)
            ->Unit(benchmark::kMillisecond);
    }
    for (const Moment& m : kMoments)
        benchmark::RegisterBenchmark((std::string("BM_Moment/") + m.recipe + "/" + m.name).c_str(), BM_Moment,
                                     &m)
            ->Unit(benchmark::kMillisecond);
    return 0;
}();

}  // namespace

BENCHMARK_MAIN();

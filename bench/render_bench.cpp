// The renderer at a chosen moment of each built scene on a 1136 × 640 screen, beside the same
// frame drawn by cairo and a plain copy of the frame as the floor; the finish's rays drawn by
// pixman and by the renderer's own blit. Figures are per frame. (The worst frame of each scene's
// whole timeline is bench/worst_frame.cpp's.)
// Run: build/bench/render_bench

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <numbers>

#include <pixman.h>

#include "cairo_list.h"
#include "engine/director.h"
#include "engine/host/image_file.h"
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

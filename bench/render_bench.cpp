// The renderer at each built scene's busiest moment on a 1136 × 640 screen, beside the same
// pictures drawn by cairo and a plain copy of the frame as the floor. Figures are per frame.
// Run: build/bench/render_bench

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "engine/color_layer.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "engine/progress.h"
#include "engine/sprite.h"
#include "order_player.h"
#include "platform/common/game_session.h"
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

// The same pictures through cairo: every visible sprite, colour layer, bar and particle with
// its world transform and opacity (no clipping, no labels).
struct CairoList {
    std::vector<std::function<void(cairo_t*)>> draws;
    std::vector<cairo_surface_t*> surfaces;
    ~CairoList() {
        for (auto* s : surfaces) cairo_surface_destroy(s);
    }
    cairo_surface_t* surfaceOf(Texture* t) {
        auto* s = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(t->pixels().data())), CAIRO_FORMAT_ARGB32,
            t->width(), t->height(), t->width() * 4);
        surfaces.push_back(s);
        return s;
    }
    void collect(Node& n, const Affine& parent, float frameH) {
        if (!n.isVisible()) return;
        const Affine w = parent * n.nodeToParentTransform();
        const Affine dev = Affine{1, 0, 0, -1, 0, frameH} * w;
        for (auto& k : n.children())
            if (k->localZOrder() < 0) collect(*k, w, frameH);
        if (auto* s = dynamic_cast<Sprite*>(&n); s && s->texture()) {
            auto* surf = surfaceOf(s->texture());
            const Rect r = s->textureRect();
            const double alpha = s->opacity() / 255.0;
            draws.push_back([=](cairo_t* cr) {
                cairo_save(cr);
                cairo_matrix_t m{dev.a, dev.b, dev.c, dev.d, dev.tx, dev.ty};
                cairo_transform(cr, &m);
                cairo_translate(cr, 0, r.size.height);
                cairo_scale(cr, 1, -1);
                cairo_rectangle(cr, 0, 0, r.size.width, r.size.height);
                cairo_clip(cr);
                cairo_set_source_surface(cr, surf, -r.origin.x, -r.origin.y);
                cairo_paint_with_alpha(cr, alpha);
                cairo_restore(cr);
            });
        } else if (dynamic_cast<ColorLayer*>(&n)) {
            const Size sz = n.contentSize();
            const Color3B c = n.color();
            const double a = n.opacity() / 255.0;
            draws.push_back([=](cairo_t* cr) {
                cairo_save(cr);
                cairo_matrix_t m{dev.a, dev.b, dev.c, dev.d, dev.tx, dev.ty};
                cairo_transform(cr, &m);
                cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, a);
                cairo_rectangle(cr, 0, 0, sz.width, sz.height);
                cairo_fill(cr);
                cairo_restore(cr);
            });
        } else if (auto* e = dynamic_cast<ParticleEmitter*>(&n)) {
            Ref<Texture> t = e->texture() ? Ref<Texture>(e->texture()) : ParticleEmitter::builtInDot();
            auto* surf = surfaceOf(t.get());
            for (const auto& p : e->particles()) {
                const Vec2 at = p.world();
                const double k = p.size / t->width(), a = p.color.a;
                draws.push_back([=](cairo_t* cr) {
                    cairo_save(cr);
                    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
                    cairo_translate(cr, at.x, frameH - at.y);
                    cairo_scale(cr, k, k);
                    cairo_set_source_surface(cr, surf, -t->width() / 2.0, -t->height() / 2.0);
                    cairo_paint_with_alpha(cr, a);
                    cairo_restore(cr);
                });
            }
        }
        for (auto& k : n.children())
            if (k->localZOrder() >= 0) collect(*k, w, frameH);
    }
};

void BM_CairoScene(benchmark::State& state, std::string scene) {
    auto session = sessionAt(scene);
    const int w = 1136, h = 640;
    CairoList list;
    list.collect(*Director::instance().sceneToDraw(), Affine{}, h);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(target);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        for (auto& d : list.draws) d(cr);
        cairo_destroy(cr);
        cairo_surface_flush(target);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(target));
    }
    cairo_surface_destroy(target);
    state.counters["pictures"] = static_cast<double>(list.draws.size());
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

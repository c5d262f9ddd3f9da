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

// The action system and the director under load, and building a scene from cached textures.
// Run: build/bench/engine_bench (figures as items per second: frames, or scenes).

#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/easing.h"
#include "engine/files.h"
#include "engine/host/frame_driver.h"
#include "engine/host/image_file.h"
#include "engine/sprite.h"

namespace {

using namespace engine;

// 5,000 nodes, each running a sequence of moves, a scale, fades and call-backs, for ten
// simulated seconds; the figure is simulated frames per wall-clock second.
void BM_ActionsOn5000Nodes(benchmark::State& state) {
    auto& d = Director::instance();
    long calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        d.reset();
        auto scene = Scene::create();
        d.runWithScene(scene);
        for (int i = 0; i < 5000; ++i) {
            auto* n = scene->addChild(Node::create());
            n->setPosition({static_cast<float>(i % 1136), static_cast<float>(i % 640)});
            n->runAction(RepeatForever::create(Sequence::create({
                MoveBy::create(0.5, {10, 0}),
                easeBackOut(ScaleTo::create(0.3, 1.2f)),
                CallFunc::create([&calls] { ++calls; }),
                FadeOut::create(0.2),
                Spawn::create({MoveTo::create(0.4, {100, 100}), FadeIn::create(0.4)}),
                CallFunc::create([&calls] { ++calls; }),
            })));
        }
        FrameDriver drive(d);
        state.ResumeTiming();
        drive.frames(600);
    }
    state.SetItemsProcessed(state.iterations() * 600);
    state.counters["callbacks"] = static_cast<double>(calls) / static_cast<double>(state.iterations());
    d.reset();
}
BENCHMARK(BM_ActionsOn5000Nodes)->Unit(benchmark::kMillisecond);

// Builds a scene of 300 sprites from textures already in the cache, runs one frame, and
// replaces it so that everything is released; the figure is scenes per second.
void BM_Build300SpriteSceneFromCache(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "velmira-bench-assets";
    std::filesystem::create_directories(dir / "gfx");
    for (int i = 0; i < 30; ++i) {
        DecodedImage img{64, 64, std::vector<uint32_t>(64 * 64, 0xFF204080)};
        std::vector<uint8_t> png;
        std::string err;
        encodePng(img, png, err);
        writeFileAtomically((dir / ("gfx/s" + std::to_string(i) + ".png")).string(), png, err);
    }
    Assets::setRoot(dir.string());
    TextureCache::instance().clear();
    for (int i = 0; i < 30; ++i) TextureCache::instance().get("gfx/s" + std::to_string(i) + ".png");
    auto& d = Director::instance();
    d.reset();
    d.runWithScene(Scene::create());
    for (auto _ : state) {
        auto scene = Scene::create();
        for (int i = 0; i < 300; ++i) {
            auto* s = scene->addChild(Sprite::create("gfx/s" + std::to_string(i % 30) + ".png"), i % 5);
            s->setPosition({static_cast<float>(i * 3), 320});
        }
        d.replaceScene(scene);
        scene = nullptr;
        d.mainLoop(Director::kFrameInterval);
    }
    state.SetItemsProcessed(state.iterations());
    d.reset();
    TextureCache::instance().clear();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Build300SpriteSceneFromCache)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

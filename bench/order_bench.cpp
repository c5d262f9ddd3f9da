// Whole orders and start-up: how fast the headless game plays a complete order of each built dish
// (simulated seconds per wall-clock second), and how long a launch takes to its first frame.
// With --soak N it also plays N orders and prints the memory after each tenth and the peak.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/host/image_file.h"
#include "engine/texture.h"
#include "order_player.h"

namespace {

using namespace engine;

// Photos and settings of the benchmark runs go to a folder of their own, not the working one.
const std::string& dataFolder() {
    static const std::string dir = [] {
        char tmpl[] = "/tmp/velmira-bench-XXXXXX";
        return std::string(::mkdtemp(tmpl));
    }();
    return dir;
}

GameSession::Config config(const char* start) {
    GameSession::Config c;
    c.data = dataFolder();
    c.assets = VELMIRA_BENCH_ASSETS;
    c.start = start;
    c.seed = 77;
    c.keepTrace = false;
    return c;
}

/// Plays the next order of `dish` in the running hub once the fade into it is over.
bool nextOrder(GameSession& s, bool photo, int dish = 1) {
    s.run(0.6);  // the fade into the hub is over: a balloon takes touches
    std::string why;
    return orders::nextOrder(s, dish, photo, why);
}

void BM_WholeOrder(benchmark::State& state, int dish) {
    GameSession s(config("SceneRequest"));
    s.launch();
    double simulated = 0;
    for (auto _ : state) {
        const double before = s.now();
        if (!nextOrder(s, true, dish)) state.SkipWithError("no order came");
        simulated += s.now() - before;
    }
    state.counters["simulated_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_WholeOrder, Drink, 1)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_WholeOrder, Ice, 2)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_WholeOrder, Pies, 3)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_WholeOrder, Pudding, 4)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_WholeOrder, Pasta, 6)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_WholeOrder, GrilledMeat, 8)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_WholeOrder, Sushi, 5)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_WholeOrder, Popsicles, 7)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        TextureCache::instance().clear();  // a cold start: every picture of the splash decoded again
        GameSession s(config(""));
        s.launch();
        s.frame();
        benchmark::DoNotOptimize(s.renderer().renderFrame(Director::instance()).data());
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

// The dish photo's PNG encoding at zlib levels and row filters (the counter is the file's size):
// the settings the game uses are chosen from these figures.
void BM_EncodePhoto(benchmark::State& state) {
    static const DecodedImage photo = [] {
        GameSession s(config("SceneMenu1Step5"));
        s.launch();
        s.run(0.6);
        const auto& px = s.renderer().renderFrame(Director::instance());
        return DecodedImage{s.renderer().frameWidth(), s.renderer().frameHeight(), px};
    }();
    const PngSettings settings{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    std::vector<uint8_t> png;
    std::string error;
    for (auto _ : state) {
        if (!encodePng(photo, png, error, settings)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = static_cast<double>(png.size());
}
// Filters: 0x08 none, 0x10 sub, 0x20 up, 0x80 Paeth, 0xF8 every one (libpng picks per row).
BENCHMARK(BM_EncodePhoto)
    ->ArgsProduct({{1, 2, 3, 6}, {0x08, 0x10, 0x20, 0x80, 0xF8}})
    ->ArgNames({"level", "filters"})
    ->Unit(benchmark::kMillisecond);

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * 4;
}

int soak(int n) {
    GameSession s(config("SceneRequest"));
    s.launch();
    for (int i = 1; i <= n; ++i) {
        if (!nextOrder(s, i % 10 == 1)) {
            std::fprintf(stderr, "order %d did not come\n", i);
            return 1;
        }
        s.run(0.6);
        if (i == 1 || i % 10 == 0 || i == n / 2)
            std::printf("soak order %d: %ld nodes, %ld textures, %zu sounds, %ld KiB resident\n", i,
                        Node::liveCount(), Texture::liveCount(), AudioPlayer::instance().activeIds().size(),
                        residentKiB());
    }
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("soak peak resident: %ld KiB over %d orders, %.0f simulated seconds\n", u.ru_maxrss, n,
                s.now());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--soak") == 0) return soak(std::atoi(argv[i + 1]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

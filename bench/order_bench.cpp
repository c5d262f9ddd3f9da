// Whole orders and start-up: how fast the headless game plays a complete order of each built dish
// (simulated seconds per wall-clock second), and how long a launch takes to its first frame.
// With --soak N it plays N orders round every dish instead, printing the memory after each and the peak.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>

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

// Wall-clock time: the photo is written by the engine's worker thread, which the main thread's
// CPU time would leave out (headless, the next frame waits for it).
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
BENCHMARK_CAPTURE(BM_WholeOrder, Drink, 1)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_WholeOrder, Ice, 2)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_WholeOrder, Pies, 3)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_WholeOrder, Pudding, 4)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_WholeOrder, Pasta, 6)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_WholeOrder, GrilledMeat, 8)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_WholeOrder, Sushi, 5)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_WholeOrder, Popsicles, 7)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(10);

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

// The host's choice of when a finished photo is reported, and whether one is being written.
void deliverPhotos(GameSession::Config& c, bool window) {
    c.saves = window ? BackgroundSaves::Delivery::WhenDone : BackgroundSaves::Delivery::NextFrame;
}
bool photoPending() {
    return Director::instance().backgroundSaves().pending() > 0;
}

/// How many lines of the trace hold `what`.
size_t traced(const GameSession& s, const char* what) {
    size_t n = 0;
    for (const auto& l : s.trace().lines()) n += l.find(what) != std::string::npos;
    return n;
}
size_t filesTraced(const GameSession& s) {
    return traced(s, " file ");
}
size_t copiesAsked(const GameSession& s) {
    return traced(s, "bridge copyScreenShot");
}

// The photo's frames on the main thread, from the tap on the photo button of recipe 1's finish
// to just past the way out, each timed alone. The time is the frame in which the finish renders
// the picture and hands it over (`capturing`); `next_ms` is the frame after it, where the
// headless host waits for the file to be whole; `others_ms` the slowest of the remaining frames;
// `frame` says which frame after the tap the capture was, `reported` how many frames after the
// capture the shell was asked to copy the photo (the file whole on disk). `window`: the window
// host's delivery, its frames paced 1/60 s apart (a frame never waits); else the headless
// host's (exactly one frame later).
void BM_PhotoFrames(benchmark::State& state, bool window) {
    double next = 0, others = 0, at = 0, reported = 0;
    for (auto _ : state) {
        GameSession::Config c = config("SceneMenu1Step5");
        c.keepTrace = true;
        deliverPhotos(c, window);
        GameSession s(c);
        s.launch();
        s.run(0.6);
        s.tap({1070, 580});  // Next
        s.run(5.6);          // the buttons have grown in
        s.tap({480, 160});   // the photo
        std::vector<double> ms;
        int capture = -1, copied = -1;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 70 && !s.ended(); ++i) {
            const size_t files = filesTraced(s), copies = copiesAsked(s);
            const auto t0 = std::chrono::steady_clock::now();
            s.frame();
            const auto t1 = std::chrono::steady_clock::now();
            ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            if (capture < 0 && (filesTraced(s) > files || photoPending())) capture = i;
            if (copied < 0 && copiesAsked(s) > copies) copied = i;
            // A window's frames come 1/60 s apart, and the worker writes meanwhile.
            if (window) std::this_thread::sleep_until(start + (i + 1) * std::chrono::microseconds(16667));
        }
        if (capture < 0 || copied < 0 || capture + 1 >= static_cast<int>(ms.size())) {
            state.SkipWithError("no photo was taken");
            break;
        }
        state.SetIterationTime(ms[static_cast<size_t>(capture)] / 1000);
        next += ms[static_cast<size_t>(capture) + 1];
        double worst = 0;
        for (size_t i = 0; i < ms.size(); ++i)
            if (static_cast<int>(i) != capture && static_cast<int>(i) != capture + 1)
                worst = std::max(worst, ms[i]);
        others += worst;
        at += capture + 1;  // the tap's own two frames came before the first one timed here
        reported += copied - capture;
    }
    using benchmark::Counter;
    state.counters["next_ms"] = Counter(next, Counter::kAvgIterations);
    state.counters["others_ms"] = Counter(others, Counter::kAvgIterations);
    state.counters["frame"] = Counter(at, Counter::kAvgIterations);
    state.counters["reported"] = Counter(reported, Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_PhotoFrames, window, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_PhotoFrames, headless, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * 4;
}

// Plays n orders cycling through every dish, a line per order with its dish, the live nodes and
// textures and the resident memory, then the peak.
int soak(int n) {
    GameSession s(config("SceneRequest"));
    s.launch();
    for (int i = 1; i <= n; ++i) {
        const int dish = (i - 1) % 8 + 1;
        if (!nextOrder(s, i % 10 == 1, dish)) {
            std::fprintf(stderr, "order %d (dish %d) did not come\n", i, dish);
            return 1;
        }
        s.run(0.6);
        std::printf("soak order %d, dish %d: %ld nodes, %ld textures (%zu cached, %zu KiB), %zu sounds, %ld KiB resident\n", i,
                    dish, Node::liveCount(), Texture::liveCount(), TextureCache::instance().size(),
                    TextureCache::instance().bytes() >> 10,
                    AudioPlayer::instance().activeIds().size(), residentKiB());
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

// The soak: the headless game plays order after order of the recipes built so far, choosing
// dishes through the hub, and its memory must stay flat after the first few orders.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/texture.h"
#include "order_player.h"
#include "temp_folder.h"

namespace {

using namespace engine;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kOrders = 12;  // the sanitizers make every frame many times dearer
#else
constexpr int kOrders = 100;
#endif

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * 4;  // 4 KiB pages
}

struct Sample {
    int order;
    long nodes, textures, uncached, sounds, rssKiB;
    size_t cachedBytes;
};

TEST(Soak, OrdersEndToEndKeepMemoryFlat) {
    const TempFolder data{"soak"};
    GameSession::Config c;
    c.assets = VELMIRA_TEST_ASSETS;
    c.data = data.path().string();
    c.seed = 77;
    c.start = "SceneRequest";
    c.keepTrace = false;  // measure the game, not the test's record of it
    GameSession s(c);
    ASSERT_TRUE(s.launch());
    std::vector<Sample> curve;
    int orders = 0, sentAway = 0;
    // Each dish fills the picture cache with its own pictures the first time it is cooked; the
    // curve is held flat from the order after the last dish's first.
    std::set<int> cooked;
    size_t warm = 4;
    for (int guard = 0; orders < kOrders && guard < 200 * kOrders; ++guard) {
        const auto [seat, dish] = orders::firstPlayableOrder();
        if (seat < 0) {
            // Nobody wants a built dish: a customer who wants something else goes home (the room
            // fills again once it is empty), or we wait for the next one to sit down.
            bool sent = false;
            for (int other = 1; other <= 8; ++other)
                if (auto seats = orders::seatsOrdering(other);
                    !sent && !orders::playerFor(other) && !seats.empty()) {
                    orders::sendAway(s, seats.front());
                    ++sentAway;
                    sent = true;
                }
            if (!sent) s.run(1);
            continue;
        }
        std::string why;
        ASSERT_TRUE(orders::playerFor(dish)(s, seat, orders % 10 == 0, why))
            << "order " << orders + 1 << " (dish " << dish << "): " << why;
        ++orders;
        if (cooked.insert(dish).second) warm = std::max<size_t>(warm, static_cast<size_t>(orders));
        s.run(0.6);  // the fade into the hub is over: the recipe's last scene is gone
        const auto& pictures = TextureCache::instance();
        curve.push_back({orders, Node::liveCount(), Texture::liveCount(),
                         Texture::liveCount() - static_cast<long>(pictures.size()),
                         static_cast<long>(AudioPlayer::instance().activeIds().size()), residentKiB(),
                         pictures.bytes()});
    }
    ASSERT_EQ(orders, kOrders) << "the hub stopped bringing orders of the built dishes";
    warm = std::min(warm, curve.size() - 1);
    const Sample& first = curve[warm];
    const Sample& mid = curve[curve.size() / 2];
    const Sample& last = curve.back();
    std::printf("soak: %d orders (%d customers sent away), %.0f simulated seconds\n", orders, sentAway,
                s.now());
    for (const Sample* p : std::initializer_list<const Sample*>{&curve.front(), &first, &mid, &last})
        std::printf("soak: after order %3d: %ld nodes, %ld textures (%zu KiB cached), %ld sounds, %ld KiB resident\n",
                    p->order, p->nodes, p->textures, p->cachedBytes >> 10, p->sounds, p->rssKiB);
    // The hub looks the same after every order: the same nodes. The picture cache keeps what the
    // last dishes showed up to its budget (the hub's own pictures are well within it), and no picture
    // outlives its scene outside the cache (a photo, a label's picture).
    for (size_t i = warm; i < curve.size(); ++i) {
        EXPECT_EQ(curve[i].nodes, first.nodes) << "order " << curve[i].order;
        EXPECT_LE(curve[i].cachedBytes, TextureCache::kDefaultBudget) << "order " << curve[i].order;
        EXPECT_LE(curve[i].uncached, first.uncached + 2) << "order " << curve[i].order;
        EXPECT_LE(curve[i].sounds, 6) << "order " << curve[i].order;
    }
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(last.rssKiB - first.rssKiB, 16 * 1024)
        << "resident memory grew from order " << first.order << " to the last";
#endif
}

}  // namespace

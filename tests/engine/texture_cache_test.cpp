// The picture cache: pictures nothing holds stay up to a byte budget, the least recently asked
// for going first; a picture in use never goes, and one let go is decoded again when asked for.

#include <gtest/gtest.h>

#include "engine/texture.h"
#include "test_support.h"

namespace {

using namespace engine;

class TextureCacheTest : public testsupport::EngineTest {
protected:
    static constexpr size_t kPicture = 32 * 32 * 4;  // each test picture's decoded bytes
    TextureCache& cache = TextureCache::instance();
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) writePng(name, 32, 32, 0xFF336699);
    }
    void TearDown() override {
        cache.setBudget(TextureCache::kDefaultBudget);
        EngineTest::TearDown();
    }
};

TEST_F(TextureCacheTest, PastItsBudgetTheLeastRecentlyAskedForIdlePictureGoesFirst) {
    cache.setBudget(2 * kPicture);
    cache.get("a.png");  // each let go at once: only the cache holds it
    cache.get("b.png");
    cache.get("a.png");                   // asked for again: now b is the older
    const Ref<Texture> c = cache.get("c.png");  // over the budget: b goes, a stays
    EXPECT_EQ(cache.bytes(), 2 * kPicture);
    EXPECT_TRUE(cache.holds("a.png"));
    EXPECT_FALSE(cache.holds("b.png"));
    const long live = Texture::liveCount();
    const Ref<Texture> again = cache.get("b.png");  // decoded anew, the same picture
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pixels(), c->pixels());
    EXPECT_FALSE(cache.holds("a.png")) << "a was now the oldest idle one";
    EXPECT_EQ(Texture::liveCount(), live) << "one decoded, one let go";
}

TEST_F(TextureCacheTest, APictureInUseStaysWhateverTheBudget) {
    const Ref<Texture> held = cache.get("a.png");
    cache.get("b.png");
    cache.setBudget(0);  // everything idle goes at once
    EXPECT_TRUE(cache.holds("a.png"));
    EXPECT_FALSE(cache.holds("b.png"));
    EXPECT_EQ(cache.bytes(), kPicture);
    const Ref<Texture> c = cache.get("c.png");
    EXPECT_EQ(cache.get("a.png"), held);
    EXPECT_EQ(cache.size(), 2u) << "the pictures in use are all kept";
}

}  // namespace

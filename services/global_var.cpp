/*
 * Draws random numbers, forwards requests to the platform shell and does small position sums for
 * sprites. Shell requests look the bridge up at each call, so with none installed they do nothing.
 * The interstitial counter is the one piece of state here that decides whether a request is passed
 * on.
 */
#include "services/global_var.h"

#include <cstdint>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/random.h"
#include "services/shell_bridge.h"

int GlobalVar::interstitialCounter = 0;
std::atomic<bool> GlobalVar::bannerAdsLoaded{true};
int GlobalVar::language = 0;

int GlobalVar::getRandom(int min, int max) {
    auto& gen = engine::Random::shared();
    // The count of values is worked out unsigned because max - min could overflow an int. The full
    // int range wraps to 0, and then each raw draw is already a valid result.
    const uint32_t r = static_cast<uint32_t>(max) - static_cast<uint32_t>(min) + 1u;
    if (r == 0) return static_cast<int>(static_cast<uint32_t>(min) + gen.next());
    // Splits the generator's range into r buckets of equal width s and redraws what lies past the
    // last one, so no value is favoured. For 1..6, s is 715827882 and the top four draws are
    // rejected.
    const uint32_t s = UINT32_MAX / r;
    uint32_t v;
    do {
        v = gen.next();
    } while (v >= r * s);
    return static_cast<int>(static_cast<uint32_t>(min) + v / s);
}

namespace {
void call(const char* method) {
    if (auto* b = ShellBridge::current()) b->callStatic(kShellClass, method, "()V");
}
}  // namespace

void GlobalVar::jniShowBannerAds() {
    call("showBanner");
}
void GlobalVar::jniHideBannerAds() {
    call("hideBanner");
}
void GlobalVar::jniShowCloseAdsMust() {
    call("showCloseAdsMust");
}
void GlobalVar::jniShowRate() {
    call("showRate");
}
void GlobalVar::jniShowMore() {
    call("showMore");
}
void GlobalVar::jniShowMail() {
    call("showMail");
}
void GlobalVar::jniShowFB() {
    call("showFacebook");
}
void GlobalVar::jniShowTwitter() {
    call("showTwitter");
}
bool GlobalVar::canOpenLinks() {
    const ShellBridge* b = ShellBridge::current();
    return b && b->canOpenLinks();
}
void GlobalVar::jniCopyScreenshot() {
    call("copyScreenShot");
}

void GlobalVar::jniShowInterstitialAds() {
    const int c = interstitialCounter;
    // Tested before the increment, so c = 1, 4, 7 ask: the second, fifth and eighth requests.
    if (c > 0 && c % 3 == 1) call("showInterstitial");
    ++interstitialCounter;
}

void GlobalVar::jniLogEvent(const std::string& name) {
    if (auto* b = ShellBridge::current())
        b->callStaticWithString(kShellClass, "logEvent", "(Ljava/lang/String;)V", name);
}

void GlobalVar::jniExitApp() {
    engine::AudioPlayer::instance().end();
    engine::Director::instance().end();
}

void GlobalVar::setAnchor(engine::Sprite* sprite, engine::Vec2 anchor) {
    // Taken before the anchor is replaced, or the difference would be lost. Moving a 200 x 100
    // sprite's anchor from (0.5, 0.5) to (0, 0) shifts its position by (-100, -50).
    const engine::Vec2 d = anchor - sprite->anchorPoint();
    sprite->setAnchorPoint(anchor);
    const engine::Size s = sprite->contentSize();
    sprite->setPosition(sprite->position() + engine::Vec2(d.x * s.width, d.y * s.height));
}

void GlobalVar::addChildFromParent(engine::Node* child, engine::Node* parent) {
    parent->addChild(engine::Ref<engine::Node>(child));
    const engine::Size s = parent->contentSize();
    child->setPosition(child->position() + engine::Vec2(s.width / 2, s.height / 2));
}

void GlobalVar::resetForLaunch() {
    interstitialCounter = 0;
    bannerAdsLoaded = true;
    language = 0;
}

#pragma once
// Process-wide services that outlive scenes: random numbers, advertising pacing, the banner
// flag, the shell calls, leaving the app and two positioning helpers. Nothing here is saved.

#include <atomic>
#include <string>

#include "engine/node.h"
#include "engine/sprite.h"

class GlobalVar {
public:
    GlobalVar() = delete;

    static int interstitialCounter;
    /// Written by the shell's own thread through the two native entry points.
    static std::atomic<bool> bannerAdsLoaded;
    static int language;  ///< voice folder: 0 Indonesian, 1 English

    /// Uniform in [min, max] from the shared 32-bit generator, by rejection.
    static int getRandom(int min, int max);

    static void jniShowBannerAds();
    static void jniHideBannerAds();
    /// Every third request from the second one on asks for an interstitial.
    static void jniShowInterstitialAds();
    static void jniShowCloseAdsMust();
    static void jniLogEvent(const std::string& name);
    static void jniShowRate();
    static void jniShowMore();
    static void jniShowMail();
    static void jniShowFB();
    static void jniShowTwitter();
    /// The shell answers rate, more apps, mail, Facebook and Twitter; false without a shell.
    static bool canOpenLinks();
    static void jniCopyScreenshot();
    /// Ends all sounds and the director: the application ends.
    static void jniExitApp();

    /// Changes the anchor without moving the picture on screen.
    static void setAnchor(engine::Sprite* sprite, engine::Vec2 anchor);
    /// Adds child to parent; a position given from the parent's centre becomes its local one.
    static void addChildFromParent(engine::Node* child, engine::Node* parent);

    static void resetForLaunch();
};

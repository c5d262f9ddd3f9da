/*
 * Plays a fixed show and then changes scene. init builds the sprites with the title and web lines
 * scaled to nothing and the logo's backing sprite transparent, starts the logo animation, and
 * queues one sequence on the layer that calls the four steps in turn. That sequence is the whole
 * timetable: changing one delay shifts every step after it.
 */
#include "scenes/front/scene_splash.h"

#include "engine/easing.h"
#include "engine/particles.h"
#include "scenes/common/frame/curtains.h"
#include "scenes/common/frame/placement.h"
#include "scenes/common/frame/scene_factory.h"
#include "scenes/common/frame/scene_registry.h"
#include "services/global_var.h"
#include "services/tarvelo_audio.h"

using namespace engine;

namespace {

// The logo's 27 frames: 240 × 240 cells of a 4 × 2 sheet, y measured from the top edge.
struct FrameRun {
    float x, y;
    int times;
};
// times is the number of 0.1 s frames a cell is held: the first entry shows the top left cell for
// 0.5 s, and the 27 frames together take 2.7 s.
constexpr FrameRun kLogoFrames[] = {{0, 0, 5},     {240, 0, 3}, {480, 0, 4},   {720, 0, 2},   {0, 240, 2},
                                    {240, 240, 2}, {0, 240, 2}, {240, 240, 2}, {480, 240, 4}, {720, 240, 1}};

}  // namespace

Ref<Scene> SceneSplash::scene() {
    return wrapInScene<SceneSplash>(kName);
}

bool SceneSplash::init() {
    if (!Layer::init()) return false;
    GlobalVar::jniLogEvent(kName);
    GlobalVar::jniHideBannerAds();

    auto animation = Animation::create(0.1);
    for (const auto& run : kLogoFrames)
        for (int i = 0; i < run.times; ++i)
            animation->addCell("gfx/SceneSplash/AnimasiQuosa.png", {run.x, run.y, 240, 240});
    logoAnimation_ = Animate::create(animation);

    offset_ = verticalOffset();
    addRoster(*this,
              {
                  {&background_, "gfx/BG/BG113ALandscape.jpg", {568, 320}, 0},
                  {&logoDrop_, "gfx/SceneSplash/DropQuosa.png", {568, 360}, 1},
              },
              offset_);
    // Starts without a picture; the animation's cells supply it.
    logo_ = addChild(Sprite::createEmpty(), 1);
    logo_->setPosition(designPoint({568, 360}, offset_));
    addRoster(*this,
              {
                  {&title_, "gfx/SceneSplash/Title.png", {568, 220}, 1},
                  {&web_, "gfx/SceneSplash/WebA.png", {568, 176}, 0},
              },
              offset_);
    curtains_ = Curtains::attach(*this, *background_, 2);

    title_->setScale(0);
    web_->setScale(0);
    logoDrop_->setOpacity(0);
    logoDrop_->runAction(FadeIn::create(0.5));
    logo_->runAction(logoAnimation_);

    // The steps fall at 0.5, 2.9, 3.5 and 4.7 s. The burst comes 0.2 s after the logo animation
    // ends, and the title has finished growing at 4.0 s, before the scene changes.
    runAction(Sequence::create({DelayTime::create(0.5), CallFunc::create([this] { sQuosa(); }),
                                DelayTime::create(2.4), CallFunc::create([this] { ShowParticle(); }),
                                DelayTime::create(0.6), CallFunc::create([this] { ShowTitle(); }),
                                DelayTime::create(1.2), CallFunc::create([this] { StartApp(); })}));
    return true;
}

void SceneSplash::sQuosa() {
    TarveloAudio::playEffect("sfx/quosa_tagline");
}

void SceneSplash::ShowParticle() {
    auto burst = ParticleEmitter::createPreset(ParticlePreset::Flower);
    burst->setTexture(TextureCache::instance().get("gfx/SceneSplash/LogoQuosaGames.png"));
    burst->setPosition(designPoint({568, 320}, offset_));
    auto& c = burst->config();
    c.speed = 200, c.speedVar = 20;
    c.life = 1, c.lifeVar = 0.1f;
    burst->setDuration(1);
    // Level 0 puts the burst behind the logo and title at level 1, yet over the background, which
    // was added to the same level earlier.
    addChild(burst, 0);
}

void SceneSplash::ShowTitle() {
    title_->runAction(easeBackOut(ScaleTo::create(0.5, 1)));
    web_->runAction(easeBackOut(ScaleTo::create(0.5, 1)));
}

void SceneSplash::StartApp() {
    goToScene("SceneLoading", Transition::Immediate);
}

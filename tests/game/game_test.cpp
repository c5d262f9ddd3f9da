/*
 * Launches a game session for a test, finds nodes in the scene it is running and reads back what
 * it did from its trace. A test sets its options first, since start() copies them into the new
 * session, then acts and compares the events traced after a mark. Nodes are found by the picture
 * they show, and points are converted to the screen coordinates that taps use. When the test ends,
 * TearDown holds all the files requested during it against the pack's manifest, then clears those
 * lists and drops the session.
 */
#include "game_test.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/host/image_file.h"
#include "engine/label.h"
#include "engine/texture.h"
#include "manifest.h"
#include "services/languages.h"

using namespace engine;

namespace {

/// A voice line's recording in another language ("sfx/es/title.ogg") is named by the manifest's
/// line it translates ("sfx/title.ogg").
std::string englishOf(const std::string& path) {
    // For "sfx/es/title.ogg" the slashes are at 3 and 6, and cutting what lies between leaves
    // "sfx" + "/title.ogg". A path with fewer than two slashes comes back unchanged.
    const size_t first = path.find('/'), second = path.find('/', first + 1);
    if (first == std::string::npos || second == std::string::npos) return path;
    const std::string english = path.substr(0, first) + path.substr(second);
    const assets::Entry* e = assets::findEntry(english);
    // Only voice lines may stand in for each other; any other path is returned as it came, and the
    // manifest must name it itself.
    return e && e->kind == assets::Entry::Sound && e->sound == "voice" ? english : path;
}

}  // namespace

std::vector<std::string> otherPackLanguages() {
    std::vector<std::string> out;
    for (const auto& [code, name] : Languages::ofPack(VELMIRA_TEST_ASSETS))
        if (code != Languages::kEnglish) out.push_back(code);
    return out;
}

void GameTest::TearDown() {
    // Every file the game asked for in this test must be one the pack's manifest names.
    if (onlyNamedFiles) {
        for (const auto& path : TextureCache::instance().requested())
            EXPECT_NE(assets::findEntry(path), nullptr) << path;
        for (const auto& path : AudioPlayer::instance().requested())
            EXPECT_NE(assets::findEntry(englishOf(path)), nullptr) << path;
        for (const auto& path : Label::requestedFonts()) EXPECT_NE(assets::findEntry(path), nullptr) << path;
    }
    // These lists outlive a session, so they are cleared even when the check is off; otherwise the
    // next test would answer for this one's files.
    TextureCache::instance().forgetRequests();
    AudioPlayer::instance().forgetRequests();
    Label::forgetRequestedFonts();
    host_.reset();
}

void GameTest::start(const std::string& firstScene, Size screen, uint32_t seed) {
    // The old session must be gone before the new one is made, as both work through the same
    // engine singletons. The assignment below would destroy it only after building the new one.
    host_.reset();
    GameSession::Config c;
    c.assets = assets_.string();
    c.data = dataDir.string();
    c.screen = screen;
    c.seed = seed;
    c.start = firstScene;
    c.shellOpensLinks = shellOpensLinks;
    c.hints = hints;
    c.language = language;
    host_ = std::make_unique<GameSession>(c);
    ASSERT_TRUE(host_->launch());
}

// Makes a pack of links whose files can be replaced one by one. A second call in the same test
// finds the folder and keeps earlier replacements; only launches after the call use it.
std::filesystem::path GameTest::copyPack() {
    namespace fs = std::filesystem;
    const fs::path pack = dataDir / "pack";
    if (!fs::exists(pack)) {
        // Absolute, because a relative link target would be resolved from the link's own folder.
        const fs::path from = fs::absolute(VELMIRA_TEST_ASSETS);
        fs::create_directory(pack);
        for (const auto& e : fs::recursive_directory_iterator(from)) {
            const fs::path to = pack / fs::relative(e.path(), from);
            if (e.is_directory())
                fs::create_directory(to);
            else
                fs::create_symlink(e.path(), to);
        }
    }
    assets_ = pack;
    return pack;
}

void GameTest::replacePicture(const std::string& file, Size size) {
    namespace fs = std::filesystem;
    const fs::path pack = copyPack();
    DecodedImage plain;
    plain.width = static_cast<int>(size.width);
    plain.height = static_cast<int>(size.height);
    plain.pixels.assign(static_cast<size_t>(plain.width) * plain.height, 0xffd7ccc8);
    std::vector<uint8_t> png;
    std::string error;
    ASSERT_TRUE(encodePng(plain, png, error)) << error;
    // The entry may be a link into the real pack, and writing through it would overwrite the
    // original picture, so the link is removed first.
    fs::remove(pack / file);
    std::ofstream(pack / file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

void GameTest::startAtTitle(uint32_t seed) {
    start({}, {1136, 640}, seed);
    ASSERT_TRUE(h().runUntilScene("SceneMenu", 10));
}

Node* GameTest::layer() const {
    Scene* s = Director::instance().runningScene();
    return s ? s->childByTag(1) : nullptr;
}

namespace {
// Depth first, a node before its children, so with several matches the first in tree order wins.
Node* search(Node* n, const std::function<bool(Node*)>& pred) {
    if (pred(n)) return n;
    for (auto& c : n->children())
        if (Node* hit = search(c.get(), pred)) return hit;
    return nullptr;
}
}  // namespace

Node* GameTest::find(const std::function<bool(Node*)>& pred) const {
    Scene* s = Director::instance().runningScene();
    return s ? search(s, pred) : nullptr;
}

// Skips pictures that are a button's direct children, and finds hidden sprites too.
Sprite* GameTest::sprite(const std::string& file) const {
    return static_cast<Sprite*>(find([&](Node* n) {
        auto* s = dynamic_cast<Sprite*>(n);
        return s && s->file() == file && !dynamic_cast<Button*>(n->parent());
    }));
}

// Looks only at the layer's direct children, unlike sprite(), and returns all matches.
std::vector<Sprite*> GameTest::layerSprites(const std::string& file) const {
    std::vector<Sprite*> out;
    if (Node* l = layer())
        for (auto& n : l->children())
            if (auto* s = dynamic_cast<Sprite*>(n.get()); s && s->file() == file) out.push_back(s);
    return out;
}

Button* GameTest::button(const std::string& file) const {
    return static_cast<Button*>(find([&](Node* n) {
        auto* b = dynamic_cast<ImageButton*>(n);
        return b && b->normalImage()->file() == file;
    }));
}

// Taps are measured from the visible corner, so the origin is taken off the world position.
Vec2 GameTest::centreOf(const Node* n) {
    const Size s = n->contentSize();
    return n->convertToWorldSpace({s.width / 2, s.height / 2}) - Director::instance().visibleOrigin();
}

Vec2 GameTest::onScreen(Vec2 design) {
    const auto& d = Director::instance();
    // Cut to a whole number: a visible height of 852 gives 106.
    const float offset = static_cast<float>(static_cast<int>((d.visibleSize().height - 640) * 0.5f));
    return {design.x - d.visibleOrigin().x, design.y + offset};
}

std::vector<std::string> GameTest::eventsSince(size_t from) const {
    std::vector<std::string> out;
    const auto& lines = host_->trace().lines();
    // Drops the time before the first space, leaving the event's text.
    for (size_t i = from; i < lines.size(); ++i) out.push_back(lines[i].substr(lines[i].find(' ') + 1));
    return out;
}

std::vector<std::string> GameTest::scenes() const {
    std::vector<std::string> out;
    for (const auto& e : eventsSince(0))
        if (e.rfind("scene ", 0) == 0) out.push_back(e.substr(6));
    return out;
}

const Sprite* GameTest::servedPlate(int dish) const {
    const std::string file = "gfx/SceneRequest/" + std::to_string(dish) + ".png";
    return static_cast<Sprite*>(find([&](Node* n) {
        auto* s = dynamic_cast<Sprite*>(n);
        // Only a sprite directly on the scene's layer counts, not one nested deeper.
        return s && s->isVisible() && s->file() == file && s->parent() == n->scene()->childByTag(1);
    }));
}

long GameTest::frameNow() const {
    // Rounded, not cut, so a time a hair under 1.5 s is still frame 90.
    return std::lround(host_->now() * 60);
}

// Matches any part of an event, whereas saw() needs the whole text.
int GameTest::count(size_t from, const std::string& part) const {
    int n = 0;
    for (const auto& e : eventsSince(from)) n += e.find(part) != std::string::npos;
    return n;
}

// Returns whole lines, with their times.
std::vector<std::string> GameTest::soundsPlayed() const {
    std::vector<std::string> out;
    for (const auto& l : host_->trace().lines())
        if (l.find(" sound play ") != std::string::npos) out.push_back(l);
    return out;
}

bool GameTest::saw(size_t from, const std::string& event) const {
    for (const auto& e : eventsSince(from))
        if (e == event) return true;
    return false;
}

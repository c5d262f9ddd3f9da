/*
 * Delivers touches and key events to listeners that nodes have registered. A touch that begins is
 * offered to the listeners of nodes in the scene, front-most first; those that accept it become
 * its claimers, and later phases of that touch go to them alone. Callbacks may add or remove
 * listeners, so touch entries are found again by id before each call, and callbacks are copied
 * before they run. While a dispatch is running, removeListeners only marks entries dead; the
 * outermost dispatch erases them when it ends.
 */
#include "engine/input.h"

#include <algorithm>
#include <unordered_map>

#include "engine/node.h"
#include "engine/scene.h"

namespace engine {

namespace {

// Numbers the nodes of a tree in draw order: children below zero, the node, the others.
void numberInDrawOrder(const Node& n, std::unordered_map<const Node*, long>& order, long& next) {
    // children() comes back sorted by z-order, so the children below zero form a prefix and one
    // index splits the list. With children at z −1, 0 and 2, the first gets number 0, the node 1,
    // the others 2 and 3.
    const auto& kids = n.children();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) numberInDrawOrder(*kids[i], order, next);
    order[&n] = next++;
    for (; i < kids.size(); ++i) numberInDrawOrder(*kids[i], order, next);
}

// Follows parent links upwards, so a null or detached node is in no scene, and a scene counts as
// inside itself.
bool inScene(const Node* n, const Scene* s) {
    for (; n; n = n->parent())
        if (n == s) return true;
    return false;
}

}  // namespace

void Input::addTouchListener(Node* owner, TouchListener l) {
    // The id stays good when the vector grows or shrinks, which an index or a pointer would not.
    touch_.push_back({nextId_++, owner, std::move(l)});
}

void Input::addKeyListener(Node* owner, KeyListener l) {
    keys_.push_back({owner, std::move(l)});
}

void Input::removeListeners(Node* owner) {
    for (auto& e : touch_)
        if (e.owner == owner) e.dead = true;
    for (auto& e : keys_)
        if (e.owner == owner) e.dead = true;
    if (!dispatching_) compact();
}

void Input::compact() {
    std::erase_if(touch_, [](const TouchEntry& e) { return e.dead; });
    std::erase_if(keys_, [](const KeyEntry& e) { return e.dead; });
}

// A touch in progress ends here without its cancelled callbacks. nextId_ is not reset, so an id
// still held by a running dispatch cannot match a listener added later.
void Input::clear() {
    touch_.clear();
    keys_.clear();
    dropActiveTouch();
    down_.clear();
}

void Input::dropActiveTouch() {
    if (touchActive_) ++lost_;
    touchActive_ = false;
    claimers_.clear();
}

void Input::cancelActiveTouch() {
    if (!touchActive_) return;
    // Claimers are copied and the touch dropped before any callback runs, so a callback that
    // cancels again returns at once and one that starts a new touch does not disturb this loop.
    const auto claimers = claimers_;
    dropActiveTouch();
    ++dispatching_;
    for (long lid : claimers) {
        auto it =
            std::find_if(touch_.begin(), touch_.end(), [&](const TouchEntry& e) { return e.id == lid; });
        if (it == touch_.end() || it->dead || !it->listener.cancelled) continue;
        auto fn = it->listener.cancelled;
        Touch t = touchState_;
        fn(t);
    }
    --dispatching_;
    if (!dispatching_) compact();
}

void Input::dispatchTouch(Scene* scene, TouchPhase phase, Vec2 location, int id) {
    if (!scene) return;
    if (phase == TouchPhase::Began) {
        if (touchActive_) return;  // one finger at a time
        touchActive_ = true;
        activeId_ = id;
        touchState_ = {id, location, location, location};
        claimers_.clear();

        std::unordered_map<const Node*, long> order;
        long next = 0;
        numberInDrawOrder(*scene, order, next);
        std::vector<std::pair<long, long>> ranked;  // (draw order, listener id)
        for (auto& e : touch_) {
            if (e.dead) continue;
            // Owners outside this scene have no draw number, so their listeners are not offered
            // the touch.
            auto it = order.find(e.owner);
            if (it != order.end()) ranked.push_back({it->second, e.id});
        }
        // Front-most first; among listeners of one node, the one added first.
        std::stable_sort(ranked.begin(), ranked.end(), [](auto& a, auto& b) { return a.first > b.first; });

        ++dispatching_;
        // The ranking was fixed before game code ran: a listener added by a callback waits for the
        // next touch, and one removed by a callback is skipped below.
        for (const auto& r : ranked) {
            const long lid = r.second;
            auto it =
                std::find_if(touch_.begin(), touch_.end(), [&](const TouchEntry& e) { return e.id == lid; });
            if (it == touch_.end() || it->dead || !it->listener.began) continue;
            auto began = it->listener.began;  // the entry may move while game code runs
            const bool swallow = it->listener.swallow;
            Touch t = touchState_;
            if (began(t)) {
                claimers_.push_back(lid);
                // Swallowing counts only together with a claim; a listener that refuses the touch
                // lets it pass to those behind.
                if (swallow) break;
            }
        }
        --dispatching_;
        if (!dispatching_) compact();
        ++began_;
        lastClaimOwner_ = nullptr;
        if (!claimers_.empty()) {
            auto it = std::find_if(touch_.begin(), touch_.end(),
                                   [&](const TouchEntry& e) { return e.id == claimers_.front(); });
            // The first claimer may have been removed during the dispatch and compacted away; the
            // owner then stays null.
            if (it != touch_.end()) lastClaimOwner_ = it->owner;
        }
        // A touch that nobody claimed frees the slot at once, so the next Began is accepted
        // without waiting for an Ended.
        if (claimers_.empty()) touchActive_ = false;
        return;
    }

    if (!touchActive_ || id != activeId_) return;
    touchState_.previousLocation = touchState_.location;
    touchState_.location = location;
    const auto claimers = claimers_;
    // Cleared before the callbacks, so that an ended callback can already begin another touch; the
    // loop runs over the copy.
    if (phase == TouchPhase::Ended) dropActiveTouch();
    ++dispatching_;
    for (long lid : claimers) {
        auto it =
            std::find_if(touch_.begin(), touch_.end(), [&](const TouchEntry& e) { return e.id == lid; });
        if (it == touch_.end() || it->dead || !inScene(it->owner, scene)) continue;
        auto fn = phase == TouchPhase::Moved ? it->listener.moved : it->listener.ended;
        Touch t = touchState_;
        if (fn) fn(t);
    }
    --dispatching_;
    if (!dispatching_) compact();
}

// Listeners are not told. The next press of this key is delivered as a new one instead of being
// dropped as a repeat.
void Input::forgetKey(KeyCode key) {
    std::erase(down_, key);
}

void Input::dispatchKey(Scene* scene, KeyCode key, bool pressed) {
    if (!scene) return;
    auto held = std::find(down_.begin(), down_.end(), key);
    if (pressed) {
        if (held != down_.end()) return;  // auto-repeat
        down_.push_back(key);
    } else if (held != down_.end()) {
        down_.erase(held);
    }
    // Gathered before any of them runs, because game code may add key listeners and so move the
    // entries of keys_. Keys have no claiming: each callback gathered gets the event.
    std::vector<std::function<void(KeyCode)>> fns;
    for (auto& e : keys_) {
        if (e.dead || !inScene(e.owner, scene)) continue;
        auto& fn = pressed ? e.listener.pressed : e.listener.released;
        if (fn) fns.push_back(fn);
    }
    ++dispatching_;
    for (auto& fn : fns) fn(key);
    --dispatching_;
    if (!dispatching_) compact();
}

}  // namespace engine

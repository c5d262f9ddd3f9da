#include "engine/action_manager.h"

#include <algorithm>

#include "engine/node.h"

namespace engine {

void ActionManager::add(Node* n) {
    pending_ = true;
    if (n->actionSlot_ >= 0) return;
    n->actionSlot_ = static_cast<int>(nodes_.size());
    nodes_.push_back(n);
}

void ActionManager::remove(Node* n) {
    if (n->actionSlot_ < 0) return;
    nodes_[n->actionSlot_] = nullptr;
    n->actionSlot_ = -1;
    if (!updating_) compact();
}

void ActionManager::compact() {
    size_t w = 0;
    for (size_t r = 0; r < nodes_.size(); ++r) {
        if (!nodes_[r]) continue;
        nodes_[r]->actionSlot_ = static_cast<int>(w);
        nodes_[w++] = nodes_[r];
    }
    nodes_.resize(w);
}

void ActionManager::update(double dt) {
    updating_ = true;
    pending_ = false;  // this pass starts whatever is waiting
    // Nodes that get their first action during this pass are stepped in it too (their first
    // step reads start values and advances no time).
    for (size_t i = 0; i < nodes_.size(); ++i) {
        Node* n = nodes_[i];
        if (!n || n->paused_ || !n->isRunning()) continue;
        Ref<Node> keep(n);  // a call-back may remove the node from the tree
        n->stepActions(dt);
        if (n->numberOfRunningActions() == 0 && nodes_[i] == n) {
            nodes_[i] = nullptr;
            n->actionSlot_ = -1;
        }
    }
    updating_ = false;
    if (pending_)
        startPending();
    else
        compact();
}

void ActionManager::startPending() {
    // Call-backs of first steps may start more actions; a bounded number of rounds settles it.
    for (int round = 0; round == 0 || (pending_ && round < 64); ++round) {
        pending_ = false;
        updating_ = true;
        for (size_t i = 0; i < nodes_.size(); ++i) {
            Node* n = nodes_[i];
            if (!n || n->paused_ || !n->isRunning() || !n->hasUnstartedActions()) continue;
            Ref<Node> keep(n);
            n->stepActions(0, true);
            if (n->numberOfRunningActions() == 0 && nodes_[i] == n) {
                nodes_[i] = nullptr;
                n->actionSlot_ = -1;
            }
        }
        updating_ = false;
    }
    pending_ = false;
    compact();
}

void ActionManager::clear() {
    for (Node* n : nodes_)
        if (n) n->actionSlot_ = -1;
    nodes_.clear();
}

size_t ActionManager::nodeCount() const {
    return static_cast<size_t>(
        std::count_if(nodes_.begin(), nodes_.end(), [](Node* n) { return n != nullptr; }));
}

}  // namespace engine

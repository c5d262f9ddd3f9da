#pragma once
// Steps the actions of every node that has some, in the order the nodes first received one
// (a node whose actions all ended goes to the back when it gets a new one). An action started
// during a frame gets its first step (start values, no time) in that same frame, whichever
// node it runs on; one started between frames gets it in the next frame. A held node
// (Node::pauseSubtree) is passed over, its actions kept as they stood.

#include <cstddef>
#include <vector>

namespace engine {

class Node;

class ActionManager {
public:
    void add(Node* n);
    void remove(Node* n);
    void update(double dt);
    /// Gives every action that has not started yet (on a running node) its first step.
    void startPending();
    void clear();
    size_t nodeCount() const;

private:
    void compact();
    std::vector<Node*> nodes_;
    bool updating_ = false, pending_ = false;
};

}  // namespace engine

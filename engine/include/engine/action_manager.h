#pragma once
// Steps the actions of every node that has some, in the order the nodes first received one
// (a node whose actions all ended goes to the back when it gets a new one).

#include <cstddef>
#include <vector>

namespace engine {

class Node;

class ActionManager {
public:
    void add(Node* n);
    void remove(Node* n);
    void update(double dt);
    void clear();
    size_t nodeCount() const;

private:
    void compact();
    std::vector<Node*> nodes_;
    bool updating_ = false;
};

}  // namespace engine

#pragma once
// Building the draw list: the tree is walked in sibling order with the world matrix and opacity of each node;
// its components add items through a DrawContext.
#include <vector>

#include "engine/Backend.h"
#include "engine/DrawList.h"
#include "engine/Math.h"

namespace engine {

class Node;

struct DrawContext {
    DrawList& list;
    const TextMeasurer& measurer;
    Affine world;
    Vec2 size;
    Vec2 pivot;
    float alpha = 1;
    std::uint64_t node = 0;
    Vec2 screen{1280, 720};
    bool ambient = false;

    Rect rect() const;    // the node's rectangle on screen
    float angle() const;  // the node's turn on screen, degrees
    // A new item with the node's rectangle, turn and id filled in.
    DrawItem& add(DrawItem::Kind kind);
    // Pushes a clip to the node's rectangle (intersected with the clip in force).
    void pushClip();
    void popClip();
    std::vector<Rect>* clipStack = nullptr;
};

class DrawWalker {
  public:
    DrawWalker(DrawList& list, const TextMeasurer& measurer, Vec2 screen)
        : list_(list), measurer_(measurer), screen_(screen) {}
    void walk(const Node& root);

  private:
    // What a node takes from its parent; at the top level no world matrix, and the screen's size and middle.
    struct Above {
        const Affine* world = nullptr;
        Vec2 size, pivot{0.5f, 0.5f};
        float alpha = 1;
        bool ambient = false;
    };
    void walk(const Node& n, const Above& above);
    DrawList& list_;
    const TextMeasurer& measurer_;
    Vec2 screen_;
    std::vector<Rect> clips_;
};

}  // namespace engine

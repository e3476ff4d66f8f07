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
    // None at the top level.
    void walk(const Node& n, const Affine* parentWorld, float parentAlpha, bool parentAmbient = false);
    DrawList& list_;
    const TextMeasurer& measurer_;
    Vec2 screen_;
    std::vector<Rect> clips_;
};

}  // namespace engine

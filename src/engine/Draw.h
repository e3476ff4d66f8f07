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
    // An ambient decoration (the top node of an ambient subtree) as a walk drew it: the items [begin, end) of the
    // list are its, and it took from above its parent's world matrix (none at the top level), size, pivot and
    // opacity, under these clips. While nothing above it or beside it changes, walking it again alone from there
    // gives the items a whole walk would.
    struct AmbientPlace {
        const Node* node = nullptr;
        bool hasWorld = false;
        Affine world;
        Vec2 size, pivot;
        float alpha = 1;
        std::vector<Rect> clips;
        std::size_t begin = 0, end = 0;
    };

    // With `places`, the walk lists there every ambient decoration it draws, in the list's order.
    DrawWalker(DrawList& list, const TextMeasurer& measurer, Vec2 screen, std::vector<AmbientPlace>* places = nullptr)
        : list_(list), measurer_(measurer), screen_(screen), places_(places) {}
    void walk(const Node& root);
    // Walks the decoration of `place` again, alone, adding its items at the end of the list.
    void walkAgain(const AmbientPlace& place);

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
    std::vector<AmbientPlace>* places_;
};

}  // namespace engine

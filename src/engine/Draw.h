#pragma once
// Building the draw list: the tree is walked in sibling order with the world matrix and opacity of each node;
// its components add items through a DrawContext.
#include <cstdint>
#include <memory>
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

    // What a whole walk of a scene (walkScene) leaves for the next one: the list it gave and its ambient places.
    // The next whole walk takes the items of a subtree from there instead of walking it when nothing at or below
    // its top node changed since (Node::noteChange) and that node takes from above what it took then (its
    // parent walked under the same, and not changed itself): the items a walk would give. A still table walks
    // only what moves; a change noted without a node (SceneChanges::unplacedCount), another screen or measurer, or
    // a walk that failed, walks everything.
    class Memory {
      public:
        // Of the last whole walk: the subtrees whose items it took from the one before, and the nodes it walked.
        std::size_t keptSubtrees() const { return keptSubtrees_; }
        std::size_t walkedNodes() const { return walkedNodes_; }
        // The list the last whole walk gave.
        const DrawList& lastList() const { return list; }

      private:
        friend class DrawWalker;
        DrawList list;
        std::vector<AmbientPlace> places;
        bool valid = false, listedPlaces = false;
        std::uint64_t walk = 0;                   // the walk that gave `list`
        std::uint64_t changes = 0, unplaced = 0;  // SceneChanges' counts as it began
        const TextMeasurer* measurer = nullptr;
        Vec2 screen, top;
        std::size_t keptSubtrees_ = 0, walkedNodes_ = 0;
    };

    // With `places`, the walk lists there every ambient decoration it draws, in the list's order. With `memory`,
    // walkScene keeps what it can of the last whole walk and leaves its own there.
    DrawWalker(DrawList& list, const TextMeasurer& measurer, Vec2 screen, std::vector<AmbientPlace>* places = nullptr,
               Memory* memory = nullptr)
        : list_(list), measurer_(measurer), screen_(screen), places_(places), memory_(memory) {}
    void walk(const Node& root);
    // A whole walk of a scene: its top-level nodes in order, as walk() of each.
    void walkScene(const std::vector<std::unique_ptr<Node>>& roots);
    // Walks the decoration of `place` again, alone, adding its items at the end of the list.
    void walkAgain(const AmbientPlace& place);

  private:
    // Of a node walked with a memory, for its children: whether it takes from above what it took when it last
    // walked them and has not changed itself since (`same`); whether its items lie in the memory's list
    // (`placed`: from `wasBegin`, its places from `wasPlaces`), and the walk that last walked its children; where
    // its items and places begin in this walk's.
    struct Kept {
        bool same = false, placed = false;
        std::uint64_t walked = 0;
        std::size_t wasBegin = 0, wasPlaces = 0, begin = 0, places = 0;
    };
    // What a node takes from its parent; at the top level no world matrix, and the screen's size and middle.
    struct Above {
        const Affine* world = nullptr;
        Vec2 size, pivot{0.5f, 0.5f};
        float alpha = 1;
        bool ambient = false;
        Kept kept{};
    };
    // The node's items, walked or, with a memory, taken from the memory's list where they may be.
    void walk(const Node& n, const Above& above);
    // The node listed as an ambient place where it tops a decoration, and walked.
    void listAndDraw(const Node& n, const Above& above, const Kept& here);
    void draw(const Node& n, const Above& above, const Kept& here);
    DrawList& list_;
    const TextMeasurer& measurer_;
    Vec2 screen_;
    std::vector<Rect> clips_;
    std::vector<AmbientPlace>* places_;
    Memory* memory_;
    std::uint64_t walk_ = 0;  // this walk's number, with a memory
};

}  // namespace engine

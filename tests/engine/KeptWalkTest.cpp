// A whole walk keeps the list it gave (DrawWalker::Memory): the next one walks only where something changed and
// takes the rest from there. What it gives is what a fresh walk of the tree gives, whatever changed where.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/Draw.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/widgets/Billboard.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/Text.h"
#include "support/FreshWalk.h"

namespace engine {
namespace {

// Counts the walks that reach its node.
struct WalkCounter : Component {
    mutable int walks = 0;
    void draw(DrawContext&) const override { ++walks; }
};

// Root { A { A1, A2, Hit }, B { B1 } }, each with a picture and a walk counter; A clips its children once its
// mask is on. Hit's picture is see-through: it draws nothing.
struct Tree {
    std::map<std::string, Node*> nodes;
    std::map<std::string, WalkCounter*> counters;
    Image* aPicture = nullptr;
    Image* a1Picture = nullptr;
    RectMask* aMask = nullptr;

    Tree() {
        Node& root = Node::create("Root");
        root.transform().setSize({800, 600});
        add(root, "Root");
        Node& a = root.addChild("A");
        a.transform().setSize({300, 200});
        a.transform().setAnchoredPosition({-150, 50});
        aPicture = add(a, "A");
        aMask = &a.add<RectMask>();
        aMask->setEnabled(false);
        for (const char* name : {"A1", "A2"}) {
            Node& child = a.addChild(name);
            child.transform().setSize({400, 60});
            child.transform().setAnchoredPosition({name[1] == '1' ? 40.0f : -40.0f, 0});
            Image* picture = add(child, name);
            if (name[1] == '1') a1Picture = picture;
        }
        Node& hit = a.addChild("Hit");
        hit.transform().setSize({300, 200});
        add(hit, "Hit")->setAlpha(0);
        Node& b = root.addChild("B");
        b.transform().setSize({200, 200});
        b.transform().setAnchoredPosition({200, -50});
        add(b, "B");
        Node& b1 = b.addChild("B1");
        b1.transform().setSize({100, 40});
        b1.add<Text>().setText("Cược 5.000");
        add(b1, "B1");
    }
    Image* add(Node& n, const std::string& name) {
        nodes[name] = &n;
        counters[name] = &n.add<WalkCounter>();
        Image& picture = n.add<Image>();
        picture.setSprite("panel_" + name);
        return &picture;
    }
    std::map<std::string, int> walks() const {
        std::map<std::string, int> out;
        for (auto& [name, counter] : counters) out[name] = counter->walks;
        return out;
    }
};

TEST(KeptWalkTest, OnlyWhereSomethingChangedIsWalkedAgain) {
    struct Case {
        const char* change;
        std::function<void(Tree&)> apply;
        std::set<std::string> walked;
    };
    const Case cases[] = {
        {"a leaf's colour", [](Tree& t) { t.a1Picture->setColour(Colour::rgba(200, 0, 0)); }, {"Root", "A", "A1"}},
        {"a parent's own picture", [](Tree& t) { t.aPicture->setSprite("panel_A_on"); }, {"Root", "A"}},
        {"a parent's place",
         [](Tree& t) {
             t.nodes["A"]->transform().setAnchoredPosition({-140, 50});
         },
         {"Root", "A", "A1", "A2"}},
        {"a parent's opacity", [](Tree& t) { t.nodes["A"]->setAlpha(0.5f); }, {"Root", "A", "A1", "A2", "Hit"}},
        {"what draws nothing shown", [](Tree& t) { t.nodes["Hit"]->get<Image>()->setAlpha(1); }, {"Root", "A", "Hit"}},
        {"a parent's clip switched on", [](Tree& t) { t.aMask->setEnabled(true); }, {"Root", "A", "A1", "A2"}},
        {"children reordered", [](Tree& t) { t.nodes["A2"]->setAsFirstSibling(); }, {"Root", "A"}},
        {"a child added", [](Tree& t) { t.nodes["B1"]->addChild("Badge").add<Image>(); }, {"Root", "B", "B1"}},
        {"a leaf hidden", [](Tree& t) { t.nodes["A2"]->setActive(false); }, {"Root", "A"}},
        {"a leaf's text", [](Tree& t) { t.nodes["B1"]->get<Text>()->setText("Cược 10.000"); }, {"Root", "B", "B1"}},
        {"a leaf moved to another parent",
         [](Tree& t) { t.nodes["A1"]->setParent(t.nodes["B"]); },
         {"Root", "A", "B", "A1"}},
        {"a top-level node made",
         [](Tree&) { Node::create("Toast").add<Image>(); },
         {"Root", "A", "A1", "A2", "Hit", "B", "B1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Engine engine;
        Tree tree;
        engine.frames(1);
        tree.nodes["B"]->transform().setLocalEulerAngles({0, 0, 10});  // a walk that keeps what it can
        engine.frames(1);
        const auto before = tree.walks();

        c.apply(tree);
        engine.frames(1);
        const auto after = tree.walks();
        std::set<std::string> walked;
        for (auto& [name, walks] : after)
            if (walks != before.at(name)) walked.insert(name);
        EXPECT_EQ(walked, c.walked);
        EXPECT_EQ(engine.lastDrawList(), fresh_walk::of(engine));
        EXPECT_EQ(engine.headless()->lastDrawList(), engine.lastDrawList());
    }
}

// A scene of nested panels, clips, labels, a billboard and ambient decorations changed at random for many frames,
// a few changes of any kind anywhere each frame: every list is what a fresh walk gives, and most frames keep most
// of the scene.
TEST(KeptWalkTest, ALongRunOfChangesAnywhereGivesWhatAFreshWalkGives) {
    Engine engine;
    std::vector<Node*> nodes;
    std::vector<Image*> pictures;
    std::vector<Text*> labels;
    std::vector<Node*> faded;
    std::function<void(Node&, int)> grow = [&](Node& parent, int depth) {
        for (int i = 0; i < 3; ++i) {
            Node& n = parent.addChild("N" + std::to_string(nodes.size()));
            n.transform().setSize({160.0f - 30 * depth, 90.0f - 15 * depth});
            n.transform().setAnchoredPosition({40.0f * (i - 1), 20.0f * (depth - 1)});
            nodes.push_back(&n);
            pictures.push_back(&n.add<Image>());
            pictures.back()->setSprite("pic_" + std::to_string(nodes.size() % 5));
            if (i == 1) labels.push_back(&n.add<Text>());
            if (i == 2 && depth == 1) n.add<RectMask>();
            if (i == 0 && depth == 2) n.setAmbient(true);
            if (i == 0 && depth == 3) n.add<Billboard>().setSprite("ball");
            if (i == 2 && depth == 3) pictures.back()->setAlpha(0);  // a hit area
            if (depth < 3) grow(n, depth + 1);
        }
    };
    for (int r = 0; r < 2; ++r) {
        Node& root = Node::create("Root" + std::to_string(r));
        root.transform().setSize({600, 400});
        nodes.push_back(&root);
        grow(root, 1);
    }
    ASSERT_GT(nodes.size(), 70u);
    for (Text* label : labels) label->setText("Bàn");

    std::mt19937 random(20261220);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    auto any = [&]() -> Node& { return *nodes[pick(nodes.size())]; };
    const std::function<void()> changes[] = {
        [&] {
            any().transform().setAnchoredPosition({float(pick(80)) - 40, float(pick(60)) - 30});
        },
        [&] {
            any().transform().setLocalEulerAngles({0, float(pick(3)) * 20, float(pick(8)) * 15});
        },
        [&] {
            any().transform().setSizeDelta({40.0f + float(pick(120)), 30.0f + float(pick(60))});
        },
        [&] { any().setAlpha(0.25f * float(pick(5))); },
        [&] {  // faded out: what is below it draws nothing
            Node& n = any();
            n.setAlpha(0);
            faded.push_back(&n);
        },
        [&] {  // and in again
            if (faded.empty()) return;
            faded.back()->setAlpha(1);
            faded.pop_back();
        },
        [&] {
            Node& n = any();
            n.setActive(!n.activeSelf());
        },
        [&] { any().setAmbient(pick(2) == 0); },
        [&] { any().setAsFirstSibling(); },
        [&] { any().setAsLastSibling(); },
        [&] {
            Node& n = any();
            Node& to = any();
            if (!to.isDescendantOf(n)) n.setParent(&to);
        },
        [&] {
            Node& n = any().addChild("New");
            n.transform().setSize({30, 30});
            n.add<Image>().setColour(Colour::rgba(0, 200, 0));
            nodes.push_back(&n);
        },
        [&] {
            // A node taken away: it and all below it, at the end of the frame.
            Node& n = any();
            if (n.parent() == nullptr || n.destroyRequested()) return;
            n.destroy();
            std::erase_if(nodes, [&](Node* m) { return m->isDescendantOf(n); });
        },
        [&] { pictures[pick(pictures.size())]->setColour(Colour::rgba(int(pick(256)), 90, 200)); },
        [&] { pictures[pick(pictures.size())]->setAlpha(pick(2) ? 0.0f : 0.5f); },
        [&] { pictures[pick(pictures.size())]->setSprite("pic_" + std::to_string(pick(7))); },
        [&] {
            Image* p = pictures[pick(pictures.size())];
            p->setEnabled(!p->enabled());
        },
        [&] {
            const char* texts[] = {"Bàn <color=#ff0000>12</color>", "Cược 5.000", ""};
            labels[pick(labels.size())]->setText(texts[pick(3)]);
        },
        [&] {
            Node::create("Toast").transform().setSize({50, 20});
        },
    };
    // Pictures, labels and fades of destroyed nodes are not changed again.
    auto forget = [&] {
        std::erase_if(faded, [](Node* n) { return n->destroyRequested(); });
        std::erase_if(pictures, [&](Image* p) { return p->node().destroyRequested(); });
        std::erase_if(labels, [&](Text* t) { return t->node().destroyRequested(); });
    };
    engine.frames(1);
    int keptFrames = 0;
    for (int frame = 0; frame < 400 && !nodes.empty(); ++frame) {
        SCOPED_TRACE(frame);
        const std::size_t count = 1 + pick(3);
        for (std::size_t k = 0; k < count && !nodes.empty() && !pictures.empty() && !labels.empty(); ++k) {
            changes[pick(std::size(changes))]();
            forget();
        }
        engine.frames(1);
        ASSERT_EQ(engine.lastDrawList(), fresh_walk::of(engine));
        if (engine.walkMemory().keptSubtrees() > 0) ++keptFrames;
    }
    EXPECT_GT(keptFrames, 300);
}

// Two memories walking one scene in turn: each takes from its own last list only what lies there as it says.
TEST(KeptWalkTest, TwoMemoriesWalkingOneSceneEachGiveAFreshWalk) {
    Engine engine;
    Tree tree;
    DrawWalker::Memory first, second;
    auto walkWith = [&](DrawWalker::Memory& memory) {
        DrawList list;
        list.screen = Engine::screenSize();
        DrawWalker(list, engine.backend().textMeasurer(), list.screen, nullptr, &memory).walkScene(engine.roots());
        return list;
    };
    walkWith(first);
    tree.nodes["A1"]->setActive(false);
    walkWith(second);
    tree.nodes["A1"]->setActive(true);
    tree.nodes["B"]->transform().setAnchoredPosition({210, -50});
    walkWith(first);
    walkWith(second);
    tree.a1Picture->setColour(Colour::rgba(9, 9, 9));
    for (DrawWalker::Memory* memory : {&first, &second, &first}) {
        EXPECT_EQ(walkWith(*memory), fresh_walk::of(engine));
        tree.nodes["A2"]->setAlpha(memory == &first ? 0.5f : 0.25f);
    }
    // Walked by the other in between, its marks are the other's: once walked alone again, it keeps again.
    EXPECT_EQ(first.keptSubtrees(), 0u);
    tree.a1Picture->setColour(Colour::rgba(19, 9, 9));
    EXPECT_EQ(walkWith(first), fresh_walk::of(engine));
    EXPECT_GT(first.keptSubtrees(), 0u);
}

// A walk that failed leaves nothing to keep: the next one walks everything.
TEST(KeptWalkTest, AWalkThatFailedKeepsNothing) {
    struct Failing : Component {
        bool failing = false;
        void draw(DrawContext&) const override {
            if (failing) throw std::bad_alloc();
        }
    };
    Engine engine;
    Tree tree;
    Failing& failing = tree.nodes["B1"]->add<Failing>();
    engine.frames(1);
    tree.a1Picture->setColour(Colour::rgba(1, 2, 3));
    engine.frames(1);
    ASSERT_GT(engine.walkMemory().keptSubtrees(), 0u);

    failing.failing = true;
    tree.nodes["B1"]->get<Text>()->setText("Cược 1.000");
    engine.frames(1);
    // Changed without a word to the scene's count, as only a fault does: a walk from what was kept would miss it.
    failing.failing = false;
    tree.nodes["A2"]->transform().setLocalScale({2, 2, 1});
    engine.frames(1);
    EXPECT_EQ(engine.walkMemory().keptSubtrees(), 0u);
    EXPECT_EQ(engine.lastDrawList(), fresh_walk::of(engine));
    EXPECT_NE(engine.lastDrawList().findText("Cược 1.000"), nullptr);
}

}  // namespace
}  // namespace engine

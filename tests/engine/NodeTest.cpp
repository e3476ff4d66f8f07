/*
 * Checks how nodes are found, ordered, moved between parents, switched off and destroyed, and how
 * components on them are reached. Each test constructs its own Engine first, then builds a small
 * tree with Node::create and addChild and reads it back through the same public calls. Plain
 * references serve while a node lives; where a test destroys one, a Ref made beforehand shows
 * whether it is gone.
 */
#include "engine/Node.h"

#include <gtest/gtest.h>

#include "engine/Bounds.h"
#include "engine/Engine.h"
#include "engine/widgets/Button.h"

namespace {

TEST(NodeTest, FindsByNamePathAndTagSkippingInactiveForSceneWideFinds) {
    engine::Engine engine;
    auto& canvas = engine::Node::create("Canvas");
    canvas.setTag("MainCanvas");
    auto& bg = canvas.addChild("NameBG");
    auto& name = bg.addChild("Name");
    auto& hidden = canvas.addChild("Hidden");
    hidden.setActive(false);
    hidden.addChild("Inside");

    // NameBG begins with the same letters, so this also shows that the whole name has to match.
    EXPECT_EQ(engine::Node::find("Name"), &name);
    EXPECT_EQ(engine::Node::find("Inside"), nullptr);  // below an inactive node
    EXPECT_EQ(canvas.findChild("NameBG/Name"), &name);
    EXPECT_EQ(canvas.findChild("Hidden/Inside")->name(), "Inside");  // paths find inactive nodes
    EXPECT_EQ(canvas.findChild("NameBG/Missing"), nullptr);
    // An empty path takes no step down, so the answer is the node the search began at.
    EXPECT_EQ(canvas.findChild(""), &canvas);
    EXPECT_EQ(engine::Node::findWithTag("MainCanvas"), &canvas);
    EXPECT_EQ(engine::Node::findWithTag("nothing"), nullptr);
}

TEST(NodeTest, SiblingOrderMovesAndChildFindsOrMakes) {
    engine::Engine engine;
    auto& p = engine::Node::create("P");
    auto& a = p.addChild("a");
    auto& b = p.addChild("b");
    auto& c = p.addChild("c");
    // The order a, b, c becomes b, c, a here, and c, b, a once c is moved to the front.
    a.setAsLastSibling();
    EXPECT_EQ(&p.childAt(0), &b);
    EXPECT_EQ(&p.childAt(2), &a);
    c.setAsFirstSibling();
    EXPECT_EQ(c.siblingIndex(), 0u);
    EXPECT_EQ(&p.child("b"), &b);
    // There is no d yet, so child makes one and puts it after the three others, at index 3.
    EXPECT_EQ(p.child("d").siblingIndex(), 3u);
}

TEST(NodeTest, ReparentingKeepsLocalLayoutOrWorldPosition) {
    engine::Engine engine;
    auto& left = engine::Node::create("Left");
    left.transform().setLocalPosition({-100, 0, 0});
    auto& right = engine::Node::create("Right");
    right.transform().setLocalPosition({200, 50, 0});
    right.transform().setLocalScale({2, 2, 1});
    auto& n = left.addChild("N");
    n.transform().setLocalPosition({10, 10, 0});

    // True keeps the place in the world: x stays -100 + 10 = -90. Under Right that is a local x of
    // (-90 - 200) / 2 = -145, and the local scale halves to undo Right's scale of 2.
    n.setParent(&right, true);
    EXPECT_NEAR(n.transform().worldPosition().x, -90, 1e-4);
    EXPECT_NEAR(n.transform().worldPosition().y, 10, 1e-4);
    EXPECT_NEAR(n.transform().localScale().x, 0.5, 1e-5);

    // False keeps the local values instead, so the -145 worked out under Right is carried over as
    // it is and the node jumps in the world.
    n.setParent(&left, false);
    EXPECT_NEAR(n.transform().localPosition().x, (-90 - 200) / 2.0, 1e-3);

    // N is a child of Left again by now, so this move would close the tree into a ring.
    EXPECT_THROW(left.setParent(&n), std::logic_error);
}

TEST(NodeTest, ReparentingUnderAnInactiveNodeDeactivates) {
    engine::Engine engine;
    auto& off = engine::Node::create("Off");
    off.setActive(false);
    auto& n = engine::Node::create("N");
    n.setParent(&off);
    // The node's own flag is untouched by its parent's state, which is why moving it back to the
    // root is enough to make it active again.
    EXPECT_TRUE(n.activeSelf());
    EXPECT_FALSE(n.activeInHierarchy());
    n.setParent(nullptr);
    EXPECT_TRUE(n.activeInHierarchy());
}

TEST(NodeTest, RefsReadDestroyedObjectsAsAbsent) {
    engine::Engine engine;
    auto& n = engine::Node::create("N");
    engine::Ref<engine::Node> ref = n;
    engine::Ref<engine::Node> empty;
    EXPECT_TRUE(ref);
    EXPECT_FALSE(empty);
    EXPECT_EQ(ref->name(), "N");
    n.destroy();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(ref, nullptr);

    auto& layer = engine::Node::create("CardsLayer");
    engine::Ref<engine::Node> card = layer.addChild("Card");
    // A second child of the same name is allowed; destroyChildren has to remove both, and the
    // count is read at once, with no frame in between.
    layer.addChild("Card");
    layer.destroyChildren();
    EXPECT_FALSE(card);
    EXPECT_EQ(layer.childCount(), 0u);
}

}  // namespace

namespace {

TEST(NodeTest, ListenerMayDestroyItsOwnWidgetEvenOutsideAFrame) {
    engine::Engine engine;
    auto& n = engine::Node::create("Close");
    auto& b = n.add<engine::Button>();
    engine::Ref<engine::Node> ref = n;
    bool after = false;
    b.own(b.onClick([&] {
        n.destroy();
        after = ref && n.name() == "Close";  // still there until the listeners are done
    }));
    // No frame runs in this test, so the destroy asked for by the listener has to be complete by
    // the time invoke returns.
    b.invoke();
    EXPECT_TRUE(after);
    EXPECT_FALSE(ref);
}

TEST(NodeTest, BoundsFollowScaleAndTurn) {
    engine::Engine engine;
    auto& chip = engine::Node::create("Chip");
    auto& bounds = chip.add<engine::Bounds>(engine::Vec3{2, 0.5f, 2});
    chip.transform().setLocalScale({2, 2, 2});
    EXPECT_NEAR(bounds.worldBounds().size().y, 1, 1e-5);
    // The x extent, 2 scaled by 2, now stands upright, so the height becomes 4 where it was 0.5 x
    // 2 = 1.
    chip.transform().setLocalEulerAngles({0, 0, 90});  // on its edge
    EXPECT_NEAR(bounds.worldBounds().size().y, 4, 1e-4);
    chip.transform().setLocalPosition({0, 10, 0});
    EXPECT_NEAR(bounds.worldBounds().centre().y, 10, 1e-4);
}

TEST(NodeTest, FindAllComponentsCanIncludeHiddenOnes) {
    engine::Engine engine;
    auto& shown = engine::Node::create("Shown");
    shown.add<engine::Button>();
    auto& hidden = shown.addChild("Hidden");
    hidden.add<engine::Button>();
    hidden.setActive(false);
    EXPECT_EQ(engine::Node::findAllComponents<engine::Button>().size(), 1u);
    EXPECT_EQ(engine::Node::findAllComponents<engine::Button>(true).size(), 2u);
}

}  // namespace

#include "engine/Node.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"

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

    EXPECT_EQ(engine::Node::find("Name"), &name);
    EXPECT_EQ(engine::Node::find("Inside"), nullptr);  // below an inactive node
    EXPECT_EQ(canvas.findChild("NameBG/Name"), &name);
    EXPECT_EQ(canvas.findChild("Hidden/Inside")->name(), "Inside");  // paths find inactive nodes
    EXPECT_EQ(canvas.findChild("NameBG/Missing"), nullptr);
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
    a.setAsLastSibling();
    EXPECT_EQ(&p.childAt(0), &b);
    EXPECT_EQ(&p.childAt(2), &a);
    c.setAsFirstSibling();
    EXPECT_EQ(c.siblingIndex(), 0u);
    EXPECT_EQ(&p.child("b"), &b);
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

    n.setParent(&right, true);
    EXPECT_NEAR(n.transform().worldPosition().x, -90, 1e-4);
    EXPECT_NEAR(n.transform().worldPosition().y, 10, 1e-4);
    EXPECT_NEAR(n.transform().localScale().x, 0.5, 1e-5);

    n.setParent(&left, false);
    EXPECT_NEAR(n.transform().localPosition().x, (-90 - 200) / 2.0, 1e-3);

    EXPECT_THROW(left.setParent(&n), std::logic_error);
}

TEST(NodeTest, ReparentingUnderAnInactiveNodeDeactivates) {
    engine::Engine engine;
    auto& off = engine::Node::create("Off");
    off.setActive(false);
    auto& n = engine::Node::create("N");
    n.setParent(&off);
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
}

}  // namespace

/*
 * Registers node templates under slash-separated paths, then checks the instances built from them
 * and the listing by folder. The registry is static and instantiate runs the stored function on a
 * new root named after the last part of the path. The fixture's engine exists before SetUp runs
 * and through TearDown.
 */
#include "engine/Templates.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace {

struct TemplatesTest : testing::Test {
    engine::Engine engine;
    void SetUp() override {
        engine::Templates::add("prefabs/PFToast", [](engine::Node& root) {
            root.transform().setSize({500, 80});
            root.transform().setAnchoredPosition({0, -200});
            root.add<engine::Image>().setSprite("toast_bg");
            root.child("Text").add<engine::Text>().setSize(26);
        });
        engine::Templates::add("prefabs/cards/Card", [](engine::Node& root) { root.add<engine::Image>(); });
        engine::Templates::add("prefabs/cards/Back", [](engine::Node&) {});
    }
    void TearDown() override {
        // The registry is not part of the fixture, so entries left here would still be there for
        // later tests.
        for (auto p : {"prefabs/PFToast", "prefabs/cards/Card", "prefabs/cards/Back"}) engine::Templates::remove(p);
    }
};

TEST_F(TemplatesTest, InstancesCarryTheNamedChildrenAndKeepTheirLayoutUnderAParent) {
    auto& canvas = engine::Node::create("Canvas");
    canvas.transform().setAnchoredPosition({100, 0});
    engine::Node* a = engine::Templates::instantiate("prefabs/PFToast", &canvas);
    engine::Node* b = engine::Templates::instantiate("prefabs/PFToast");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "PFToast");
    EXPECT_EQ(a->parent(), &canvas);
    EXPECT_EQ(b->parent(), nullptr);
    ASSERT_NE(a->findChild("Text"), nullptr);
    EXPECT_EQ(a->findChild("Text")->get<engine::Text>()->size(), 26);
    EXPECT_EQ(a->transform().anchoredPosition(), (engine::Vec2{0, -200}));
    // The canvas at x 100 plus the instance's own 0 gives 100.
    EXPECT_NEAR(a->transform().worldPosition().x, 100, 1e-4);
}

TEST_F(TemplatesTest, UnknownPathGivesNoneAndFoldersListTheirTemplates) {
    EXPECT_EQ(engine::Templates::instantiate("prefabs/Nothing"), nullptr);
    // Listed in name order, not in the order they were added.
    EXPECT_EQ(engine::Templates::under("prefabs/cards"),
              (std::vector<std::string>{"prefabs/cards/Back", "prefabs/cards/Card"}));
    // A folder has to match a whole path part, not just the leading letters.
    EXPECT_TRUE(engine::Templates::under("prefabs/card").empty());
}

}  // namespace

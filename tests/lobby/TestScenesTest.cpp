// The developer test components: the Chan listing, the Lieng result line and the dealing test's animator,
// which stops only after all six moves.
#include <gtest/gtest.h>

#include "app/ShellRig.h"
#include "engine/widgets/Animator.h"
#include "lobby/devscenes/TestScene.h"
#include "table/rules/Card.h"

namespace {

TEST(TestScenesTest, ListingsAndTheLiengResultGoToTheLog) {
    shelltest::ShellRig rig;
    auto& scene = engine::Node::create("Test").add<TestScene>();
    scene.test3();
    auto lines = rig.log.all();
    std::vector<std::string> groups;
    for (const auto& line : lines)
        if (line.find(" - ") != std::string::npos) groups.push_back(line);
    ASSERT_EQ(groups.size(), 100u);
    for (int i = 0; i < 4; ++i) EXPECT_NE(groups[i].find(" 0 - "), std::string::npos) << groups[i];
    EXPECT_NE(groups[4].find(" 1 - "), std::string::npos) << groups[4];
    EXPECT_NE(groups.back().find(" 24 - "), std::string::npos) << groups.back();

    // Points only (type 0): the score text, which has no "(s)".
    scene.testLieng({Card(1, 14).encode_lieng(), Card(4, 5).encode_lieng(), Card(3, 13).encode_lieng()});
    EXPECT_TRUE(rig.log.contains("result: 6 Điểm"));
    EXPECT_EQ(TestScene::chanDeckListing().rfind("code: 1 name: ", 0), 0u);
}

TEST(TestScenesTest, TheDealersAnimatorStopsAfterTheSixthMove) {
    shelltest::ShellRig rig;
    engine::Node& root = engine::Node::create("Test");
    auto& scene = root.add<TestScene>();
    scene.dealer = &engine::Node::create("dealer");
    auto& animator = scene.dealer->add<engine::Animator>();
    animator.setEnabled(false);
    for (int i = 0; i < 3; ++i) {
        scene.cards_1.emplace_back(&engine::Node::create("a" + std::to_string(i)));
        scene.cards_2.emplace_back(&engine::Node::create("b" + std::to_string(i)));
    }
    scene.send_dealer();
    EXPECT_TRUE(animator.enabled());
    rig.engine.advance(0.75);  // the last move starts at 0.5 s and takes 0.3 s
    EXPECT_TRUE(animator.enabled());
    rig.engine.advance(0.1);
    EXPECT_FALSE(animator.enabled());
    EXPECT_EQ(scene.cards_2[2]->transform().anchoredPosition().x, 376);
    EXPECT_TRUE(rig.log.contains("aaaa => 3"));
}

}  // namespace

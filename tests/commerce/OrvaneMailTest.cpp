// Edition Orvane's mail prototype: its twenty sample mails split by sender, the rows of each view, the receiver's
// length check, and nothing sent to any server.
#include <gtest/gtest.h>

#include "app/session/FlowRig.h"
#include "commerce/mail/orvane/MailSceneControl.h"
#include "engine/testing/TestInput.h"
#include "engine/widgets/InputField.h"
#include "ui/ListView.h"

namespace {

using namespace flowtest;

std::vector<std::string> contents(const std::vector<OVMail>& list) {
    std::vector<std::string> out;
    for (const auto& m : list) out.push_back(m.content);
    return out;
}

TEST(OrvaneMailTest, TheSampleSplitsBySenderAndTheViewsListIt) {
    FlowRig rig;
    rig.open("preview-orvane-mail");
    // The scene's controller (the shell's start steps, which make a scene the current one, do not run here).
    engine::Node* canvas = engine::Node::find("MailCanvas");
    ASSERT_TRUE(canvas);
    auto* scene = canvas->get<MailSceneControl>();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->listMail.size(), 20u);
    EXPECT_EQ(contents(scene->listSystemMail),
              (std::vector<std::string>{"content1", "content3", "content7", "content10", "content11", "content13",
                                        "content17", "content20"}));
    EXPECT_EQ(scene->listPlayerMail.size(), 12u);
    EXPECT_EQ(scene->listMail[13].from, "from10");
    EXPECT_FALSE(scene->listMail[13].isReaded);
    // The compose view first.
    EXPECT_TRUE(scene->inputTo->node().activeInHierarchy());
    EXPECT_FALSE(scene->scrollview->activeSelf());

    scene->onClickSystemMail();
    rig.engine.frames(1);
    EXPECT_EQ(scene->CHOOSE_ITEM, MailSceneControl::SYSTEM_MAIL);
    EXPECT_FALSE(scene->inputTo->node().activeInHierarchy());
    EXPECT_EQ(scene->rows->count(), 8u);
    EXPECT_FLOAT_EQ(scene->rows->contentLength(), 756) << "84 x 9";
    EXPECT_FLOAT_EQ(scene->Y_MARK, 83 * 8 * 0.5f);
    ASSERT_TRUE(engine::testing::click(*scene->rows->rowNode(2)->findChild("Content")));
    EXPECT_EQ(rig.lines("NG-ND 2").size(), 1u);

    scene->onClickPlayerMail();
    rig.engine.frames(1);
    EXPECT_EQ(scene->rows->count(), 12u);
    EXPECT_EQ(scene->shown()[0].from, "from2");
}

TEST(OrvaneMailTest, SendingChecksTheReceiversLengthAndOnlyLogs) {
    FlowRig rig;
    rig.open("preview-orvane-mail");
    // The scene's controller (the shell's start steps, which make a scene the current one, do not run here).
    engine::Node* canvas = engine::Node::find("MailCanvas");
    ASSERT_TRUE(canvas);
    auto* scene = canvas->get<MailSceneControl>();
    ASSERT_TRUE(scene);
    struct Case {
        std::string to, content;
        bool accepted;
    };
    const std::vector<Case> cases = {{std::string(160, 'a'), "x", true},
                                     {std::string(161, 'a'), "x", false},
                                     {"", "x", false},
                                     {"bob", "", true},
                                     // 160 letters of two bytes each: characters count, not bytes.
                                     {[] {
                                          std::string s;
                                          for (int i = 0; i < 160; ++i) s += "đ";
                                          return s;
                                      }(),
                                      "x", true}};
    for (const Case& c : cases) {
        const std::size_t errors = rig.lines("ERROR - LENGTH STRING").size();
        scene->inputTo->setText(c.to);
        scene->inputContent->setText(c.content);
        scene->onClickSendMail();
        EXPECT_EQ(rig.lines("ERROR - LENGTH STRING").size() - errors, c.accepted ? 0u : 1u) << c.to.size();
    }
    EXPECT_EQ(rig.lines("bob ").size(), 1u) << "an empty text is accepted and logged";
    EXPECT_TRUE(rig.lines("send:").empty()) << "nothing goes to a server";
    scene->onClickExit();
    EXPECT_EQ(rig.lines("EXIT MAIL").size(), 1u);
}

}  // namespace

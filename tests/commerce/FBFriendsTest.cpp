// The friend invitations over the social-network stand-in (200 friends with Vietnamese names): pages of 40, the
// filter without marks or case, an invitation to the ticked friends of the page shown with its data, and the
// invited left out of the list for one day (on a manual clock) and back after it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/DB.h"
#include "app/session/FlowRig.h"
#include "commerce/friends/FBFriends.h"
#include "engine/services/Services.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"

namespace {

using namespace flowtest;

class FBFriendsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameApplication::setConnection(FlowRig::standInConnection());
        GameApplication::user().updateData(77, 250000, "lananh", 0);
        std::ifstream file(test_support::DevServer::fixturesPath("demo") + "/social/invitable_friends.json");
        rig.social->available = true;
        rig.social->init(nullptr);
        rig.social->signInWithReadPermissions({"public_profile"}, nullptr);
        rig.social->graphAnswers[FBFriends::PATH] = std::string(std::istreambuf_iterator<char>(file), {});
        DB::getInstance().setClock([this] { return now; });
    }
    void TearDown() override { DB::getInstance().setClock({}); }

    FBFriends& open() {
        engine::Node& root = engine::Node::create("Root");
        FBFriends& panel = FBFriends::make(root);
        rig.engine.frames(1);
        return panel;
    }
    static std::vector<std::string> names(const std::vector<FBFriends::Friend>& friends) {
        std::vector<std::string> out;
        for (const auto& f : friends) out.push_back(f->name);
        return out;
    }

    FlowRig rig;
    std::int64_t now = 1'797'580'800;  // 18 December 2026, 08:00
};

TEST_F(FBFriendsTest, FriendsShowFortyToAPage) {
    FBFriends& panel = open();
    ASSERT_EQ(panel.FBFriendList.size(), 200u);
    // 200 friends: five full pages and an empty sixth, as 40 make two.
    EXPECT_EQ(panel.totalP, 6);
    EXPECT_EQ(panel.currentPageView->text(), "1/6");
    EXPECT_TRUE(panel.PageFucntions->activeSelf());
    EXPECT_EQ(panel.shown().size(), 40u);
    EXPECT_EQ(panel.shown().front(), panel.FBFriendList[0]);
    panel.nextPage();
    EXPECT_EQ(panel.shown().front(), panel.FBFriendList[40]);
    for (int i = 0; i < 9; ++i) panel.nextPage();
    EXPECT_EQ(panel.currentP, 6);
    EXPECT_TRUE(panel.shown().empty());
    for (int i = 0; i < 9; ++i) panel.previousPage();
    EXPECT_EQ(panel.currentP, 1);
    // Fewer than 40 matching: one page, no page buttons.
    panel.filter("ngo");
    EXPECT_EQ(panel.totalP, 1);
    EXPECT_FALSE(panel.PageFucntions->activeSelf());
}

TEST_F(FBFriendsTest, TheFilterMatchesAWordsStartOrWithABlankAnywhereWithoutMarksOrCase) {
    struct Case {
        std::string name, typed;
        bool matches;
    };
    const std::vector<Case> cases = {{"Nguyễn Văn A", "ng", true},
                                     {"Hoàng Long", "ng", false},
                                     {"Hoàng Long", "ng l", true},
                                     {"Nguyễn Văn A", "NGUYEN", true},
                                     {"Nguyễn Văn A", "nguyễn", true},
                                     {"Đặng Thu Hà", "dang", true},
                                     {"Đặng Thu Hà", "ha", true},
                                     {"Đặng Thu Hà", "thu h", true},
                                     {"Đặng Thu Hà", "u h", true},
                                     {"Đặng Thu Hà", "hu", false},
                                     {"Lê Anh", "", true},
                                     {"Lê Anh", "le anh ", false}};
    for (const Case& c : cases)
        EXPECT_EQ(FBFriendItem("1", c.name, "").matches(c.typed), c.matches) << c.name << " / " << c.typed;

    FBFriends& panel = open();
    panel.filterInput->setText("");
    panel.filter("ng");
    for (const auto& f : panel.FBFriendList) EXPECT_EQ(f->isPassFilter, f->matches("ng")) << f->name;
    EXPECT_FALSE(panel.shown().empty());
    for (const auto& f : panel.shown()) EXPECT_TRUE(f->matches("ng")) << f->name;
    panel.filter("");
    EXPECT_EQ(panel.totalP, 6);
}

TEST_F(FBFriendsTest, AnInvitationGoesToTheTickedFriendsOfThePageAndHidesThemForADay) {
    FBFriends& panel = open();
    panel.selectAllFriends(true);
    panel.FBFriendList[41]->isSelected = false;  // one unticked on page 2
    panel.nextPage();
    const std::vector<FBFriends::Friend> page = panel.shown();
    panel.inviteFriend();
    std::vector<std::string> to;
    for (const auto& f : page)
        if (f->isSelected) to.push_back(f->id);
    ASSERT_EQ(to.size(), 39u);
    std::string expected =
        "appRequest Cùng chơi Ferro Club với mình nhé!: Ferro Club đánh bài đổi thưởng cực hấp dẫn, hot "
        "nhất hiện nay! -> ";
    for (std::size_t i = 0; i < to.size(); ++i) expected += (i ? "," : "") + to[i];
    expected += R"( data {"from":77})";
    EXPECT_EQ(rig.social->calls.back(), expected);
    // The invited leave the list and the page at once.
    EXPECT_EQ(panel.FBFriendList.size(), 161u);
    EXPECT_EQ(names(panel.shown()), std::vector<std::string>{page[1]->name});

    // The next list leaves them out; a day later they are back.
    engine::Node* first = &panel.node();
    first->destroy();
    now += 23 * 3600;
    EXPECT_EQ(open().FBFriendList.size(), 161u);
    EXPECT_NE(rig.social->calls.back().find("excluded_ids="), std::string::npos);
    now += 3600 + 60;
    EXPECT_EQ(open().FBFriendList.size(), 200u);

    // A cancelled request stores and removes nothing.
    FBFriends& again = open();
    rig.social->appRequestAnswer = R"({"cancelled":true})";
    again.inviteFriend();
    EXPECT_EQ(again.FBFriendList.size(), 200u);
    EXPECT_TRUE(DB::getInstance().getInvitedFriends().empty());
}

}  // namespace

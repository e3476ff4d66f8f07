// The leaderboards against devserver's web host: the podium of the hero board's third tab and the medal rows of
// every other board, the picture each row asks for by its hint, the podium's prizes, and a slow board's late
// reply that must not replace the board chosen after it.
#include <gtest/gtest.h>

#include "LayoutProbe.h"

#include <fstream>
#include <iterator>

#include "SocialRig.h"
#include "app/Utils.h"
#include "commerce/board/LeaderBoard.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"

namespace {

using namespace socialtest;

class LeaderBoardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string web = s.server.webHost();
        GameApplication::boot.url_caothu_ngay = web + "/CTThang.aspx?period=day&gid=";
        GameApplication::boot.url_caothu_tuan = web + "/CTThang.aspx?period=week&gid=";
        GameApplication::boot.url_caothu_thang = web + "/CTThang.aspx?gid=";
        GameApplication::boot.url_dungsi_tuan = web + "/DungSi.aspx?period=week";
        GameApplication::boot.url_dungsi_homqua = web + "/DungSi.aspx?period=yesterday";
        GameApplication::boot.url_dungsi_thang = web + "/DungSi.aspx?period=month";
        GameApplication::boot.avatar_build = web + "/images/avatar_%avaNO%.png";
        LeaderBoard::presents = "iPhone;Gold";
    }
    void TearDown() override {
        for (std::string* url : {&GameApplication::boot.url_caothu_ngay, &GameApplication::boot.url_caothu_tuan,
                                 &GameApplication::boot.url_caothu_thang, &GameApplication::boot.url_dungsi_tuan,
                                 &GameApplication::boot.url_dungsi_homqua, &GameApplication::boot.url_dungsi_thang,
                                 &GameApplication::boot.avatar_build, &LeaderBoard::presents})
            url->clear();
    }

    LeaderBoard& boardOf(STabsScene& hub) {
        auto* board = dynamic_cast<LeaderBoard*>(hub.panel("leaderBoard"));
        if (!board) throw std::runtime_error("no leaderboard");
        return *board;
    }
    // Waits for the board to hold rows, and for the overlay of its request to close.
    bool loaded(LeaderBoard& board) {
        return s.rig.runUntil([&] { return board.ListView->count() > 0 && !FlowRig::overlayShown(); });
    }
    static std::string text(engine::Node& parent, const std::string& path) {
        return parent.findChild(path)->get<engine::Text>()->text();
    }

    SocialRig s{std::string(FERRO_SOURCE_DIR) + "/tests/commerce/scenarios/community.json", "demo"};
};

TEST_F(LeaderBoardTest, TheHeroBoardsThirdTabPutsTheFirstThreeOnThePodium) {
    STabsScene& hub = s.open(STabType::HEROBOARD, LeaderBoard::PODIUM_TAB);
    LeaderBoard& board = boardOf(hub);
    ASSERT_TRUE(loaded(board));
    ASSERT_TRUE(board.TOP3->activeSelf());
    const auto& rows = board.ListView->data();
    ASSERT_EQ(rows.size(), 9u) << "twelve players: three on the podium, the others listed from place 4";
    EXPECT_EQ(rows.front().rank, 4);
    // The podium's places carry the board's first three names and the prizes, the first prize again for the third.
    const char* prizes[] = {"iPhone", "Gold", "iPhone"};
    for (int place = 1; place <= 3; ++place) {
        engine::Node& group = *board.TOP3->findChild("Top" + std::to_string(place));
        EXPECT_EQ(text(group, "Present"), prizes[place - 1]) << place;
        EXPECT_FALSE(text(group, "Name").empty()) << place;
    }
    // The players' square pictures show as circles on the podium and in the rows, as the user's own does.
    s.rig.engine.frames(1);
    EXPECT_EQ(layout_probe::squarePictures(board.node()), std::vector<std::string>{});
    engine::Node* fourth = board.ListView->rowNode(0);
    ASSERT_TRUE(fourth);
    EXPECT_FALSE(fourth->findChild("ImageRank")->activeSelf());
    EXPECT_EQ(text(*fourth, "rannk"), "4");

    // Another tab of the same hub has no podium: its first three wear medals in the list.
    hub.selectTab(0);
    ASSERT_TRUE(s.rig.runUntil([&] { return !board.TOP3->activeSelf() && board.ListView->count() == 12; }));
}

TEST_F(LeaderBoardTest, TheFirstThreeRowsWearMedalsAndTheRestTheirPlace) {
    STabsScene& hub = s.open(STabType::LEADERBOARD, 0);
    LeaderBoard& board = boardOf(hub);
    ASSERT_TRUE(loaded(board));
    EXPECT_FALSE(board.TOP3->activeSelf());
    ASSERT_EQ(board.ListView->count(), 12u);
    for (int i = 0; i < 5; ++i) {
        engine::Node* row = board.ListView->rowNode(static_cast<std::size_t>(i));
        ASSERT_TRUE(row) << i;
        const bool medal = i < 3;
        engine::Node* rankImage = row->findChild("ImageRank");
        EXPECT_EQ(rankImage->activeSelf(), medal) << i;
        EXPECT_EQ(row->findChild("rannk")->activeSelf(), !medal) << i;
        if (medal) {
            EXPECT_EQ(rankImage->get<engine::Image>()->sprite(), "medal_" + std::to_string(i + 1));
        }
        EXPECT_EQ(row->findChild("playerName")->get<engine::Text>()->colour() == LeaderBoard::MEDAL_TEXT, medal) << i;
        EXPECT_EQ(row->findChild("point")->get<engine::Text>()->colour() == LeaderBoard::MEDAL_TEXT, medal) << i;
    }
    // A name with markup of its own shows as typed.
    const auto& marked = board.ListView->data()[7].item;
    EXPECT_EQ(marked.name, "<color=#ff0000>vua</color> bài");
    board.ListView->scrollTo(7);
    s.rig.engine.frames(2);
    engine::Node* row = board.ListView->rowNode(7);
    ASSERT_TRUE(row);
    EXPECT_EQ(text(*row, "playerName"), engine::Markup::escape(marked.name));
}

TEST_F(LeaderBoardTest, ALateReplyForAnotherBoardLeavesTheShownOneAlone) {
    STabsScene& hub = s.open(STabType::LEADERBOARD, 0);
    LeaderBoard& board = boardOf(hub);
    ASSERT_TRUE(loaded(board));
    hub.selectTab(1);  // the week's board: devserver answers it slowly
    hub.selectTab(2);  // the month's
    ASSERT_TRUE(
        s.rig.runUntil([&] { return !s.rig.lines("leaderboard: a late reply for another board is dropped").empty(); }));
    EXPECT_EQ(board.requested(), GameApplication::boot.url_caothu_thang + "8005");
    ASSERT_FALSE(board.ListView->data().empty());
    std::ifstream file(test_support::DevServer::fixturesPath("demo") + "/boards/month.json");
    JSONNode month = JSONNode::parse(std::string(std::istreambuf_iterator<char>(file), {})).node();
    EXPECT_EQ(board.ListView->data()[0].item.name, month.items()[0].getString("N"));
}

TEST(LeaderBoardItemsTest, EachRowAsksForThePictureItsHintNames) {
    GameApplication::boot.avatar_build = "http://pics/avatar_%avaNO%.png";
    struct Case {
        const char* row;
        std::string picture;
    };
    const std::vector<Case> cases = {
        {R"({"Av":5,"N":"fb.12345","Url":"fb.999999"})", Utils::buildAvatar(5)},
        {R"({"Av":0,"N":"fb.12345","Url":"7"})", Utils::buildFBAvatar("12345")},
        {R"({"Av":0,"N":"An","Url":"fb.7654321"})", Utils::buildFBAvatar("7654321")},
        {R"({"Av":0,"N":"An","Url":"123456"})", Utils::buildFBAvatar("123456")},
        {R"({"Av":0,"N":"An","Url":"7"})", Utils::buildAvatar(7)},
        {R"({"Av":0,"N":"An","Url":"31"})", Utils::buildAvatar(31)},
        {R"({"Av":0,"N":"Hùng","Url":"1234"})", Utils::buildAvatar("H%C3%B9ng", 0)},
        {R"({"Av":0,"N":"Hùng","Url":""})", Utils::buildAvatar("H%C3%B9ng", 0)},
        // A social id that is not all digits goes nowhere near the address: the numbered avatar stands in.
        {R"({"Av":0,"N":"fb.1/../x?y","Url":""})", Utils::buildAvatar(0)},
        {R"({"Av":0,"N":"a/b&c","Url":"zz"})", Utils::buildAvatar("a%2Fb%26c", 0)},
    };
    for (const Case& c : cases) {
        JSONNode entry = JSONNode::parse(c.row).node();
        EXPECT_EQ(LeaderBoardItems(entry).avatarAddress(), c.picture) << c.row;
    }
    GameApplication::boot.avatar_build.clear();
}

TEST(LeaderBoardItemsTest, APodiumPlacesPrizeIsItsPieceOrTheFirst) {
    struct Case {
        std::string presents;
        int index;
        std::string prize;
    };
    const std::vector<Case> cases = {{"", 0, "undefined"}, {"A;B", 0, "A"},     {"A;B", 1, "B"},  {"A;B", 2, "A"},
                                     {"A;;C", 1, ""},      {"solo", 2, "solo"}, {"A;B;C", 2, "C"}};
    for (const Case& c : cases) {
        LeaderBoard::presents = c.presents;
        EXPECT_EQ(LeaderBoard::getPresent(c.index), c.prize) << c.presents << " " << c.index;
    }
    LeaderBoard::presents.clear();
}

}  // namespace

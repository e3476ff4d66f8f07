// The daily bonus: the login-gift strip's day panels by the user's run of days, the wheel's sectors and turns (on
// a seeded random source), its rest angle, the tiers lit by the day's table, the VIP dial, the count-up of the
// result, and the spin button's request.
#include <gtest/gtest.h>

#include <set>

#include "SocialRig.h"
#include "commerce/bonus/DailyBonus.h"
#include "commerce/bonus/DailyBonusNew.h"
#include "commerce/bonus/ShowDailyBonus.h"
#include "engine/Random.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "session/User.h"

namespace {

using namespace socialtest;

// Reads the label from the button's child node named "Text" at the moment of the call, so a test
// can compare it before and after time advances. Neither lookup is checked, so the button must
// have that child with a Text widget on it.
std::string caption(const engine::Button& button) {
    return button.node().findChild("Text")->get<engine::Text>()->text();
}

// Builds a fresh strip for each value of User::od and checks all the panels both ways: a tint or a
// raise that is missing fails, and so does one too many.
TEST(DailyBonusTest, TheStripTintsTheDaysAheadAndRaisesToday) {
    FlowRig rig;
    DailyBonus::listDailyBonus = {{1000}, {2000}, {5000}, {10000}, {20000}};
    struct Case {
        // The run of days, counted from 1, while the panels below are indexed from 0. Panel k is
        // tinted when k >= od, and the raised panel is od - 1.
        int od;
        std::set<int> tinted;
        int raised;  // -1: none
    };
    // With od 3, panels 3 and 4 are still ahead and panel 2 is today's. A run of 6 is past the
    // fifth panel, so nothing is tinted and the last panel stays raised.
    const std::vector<Case> cases = {
        {0, {0, 1, 2, 3, 4}, -1}, {1, {1, 2, 3, 4}, 0}, {3, {3, 4}, 2}, {5, {}, 4}, {6, {}, 4}};
    for (const Case& c : cases) {
        // The day must be set before the strip is made and its frame is run, as the panels are
        // checked straight after that.
        User::od = c.od;
        engine::Node& root = engine::Node::create("Root " + std::to_string(c.od));
        ShowDailyBonus& strip = ShowDailyBonus::make(root);
        rig.engine.frames(1);
        EXPECT_EQ(strip.title->text(), "QUÀ ĐĂNG NHẬP");
        for (int k = 0; k < ShowDailyBonus::DAYS; ++k) {
            engine::Node& day = *strip.p_day[static_cast<std::size_t>(k)];
            EXPECT_EQ(day.get<engine::Image>()->colour() == ShowDailyBonus::AHEAD, c.tinted.count(k) > 0)
                << "od " << c.od << " day " << k;
            // No k equals -1, so for od 0 this demands that no panel has today's height.
            EXPECT_EQ(day.transform().localScale().y == ShowDailyBonus::TODAY.y, k == c.raised)
                << "od " << c.od << " day " << k;
        }
        EXPECT_EQ(strip.money[2]->text(), "5,000");
        root.destroy();
    }
    // Both values are static and outlive the test, so they are put back for the tests that follow.
    User::od = 0;
    DailyBonus::listDailyBonus.clear();
}

TEST(DailyBonusTest, TheGiftButtonAsksSaysSoAtOnceAndTheAnswerBringsTheBalance) {
    SocialRig s(std::string(FERRO_SOURCE_DIR) + "/tests/commerce/scenarios/community.json");
    s.open(STabType::PERSONAL, 0);
    User::od = 2;
    engine::Node& root = engine::Node::create("Root");
    ShowDailyBonus::make(root);
    s.rig.engine.frames(1);
    auto* receive = root.findChild(std::string(ShowDailyBonus::NAME) + "/Box/Receive")->get<engine::Button>();
    ASSERT_TRUE(FlowRig::click(engine::Ref<engine::Button>(receive)));
    // Read before any time is advanced, so the caption has to change in the press itself and not
    // on a reply.
    EXPECT_EQ(caption(*receive), "Đã gửi") << "the press shows at once that it was taken";
    s.rig.engine.advance(2.1);
    EXPECT_EQ(caption(*receive), "Nhận quà");
    ASSERT_TRUE(s.waitSent("dp", 1));
    // The request carries User::od as it is, the day counted from 1 and not the panel's index.
    EXPECT_EQ(s.sent("dp"), (std::vector<std::string>{R"({"evt":"dp","day":2})"}));
    // Balance requests may already have gone out by now, so the check after the answer counts from
    // this number.
    const std::size_t asked = s.sent("uag").size();
    FlowRig::inject(R"({"evt":"dp"})");
    EXPECT_TRUE(s.waitSent("uag", asked + 1)) << "the answer asks for the balance";
    User::od = 0;
    root.destroy();
}

TEST(DailyBonusTest, EachAmountLandsOnOneOfItsSectorsAfterFourToSixTurns) {
    struct Case {
        int gold;
        std::set<int> sectors;
    };
    // The sets share out sectors 0 to 15 with none used twice. An amount that is on no sector,
    // such as 7, gives -1.
    const std::vector<Case> cases = {{100, {2, 7, 12, 15}}, {500, {0, 3, 8, 13}}, {1000, {4, 9, 14}}, {2000, {10}},
                                     {5000, {5}},           {10000, {1, 6, 11}},  {7, {-1}}};
    for (const Case& c : cases) {
        std::set<int> landed, turns;
        // One plan is drawn per seed. The sets are compared for equality below, so the 60 draws
        // must reach each sector of the amount and each turn count, and nothing else. Fixed seeds
        // make the outcome repeatable.
        for (std::uint32_t seed = 1; seed <= 60; ++seed) {
            engine::Random::seed(seed);
            const DailyBonusNew::Spin s = DailyBonusNew::plan(c.gold);
            landed.insert(s.pos);
            turns.insert(s.turns);
            // A sector spans 22.5 degrees and the wheel stops at its middle. Sector 5 after 4
            // turns: 11.25 * 11 - 1440 = -1316.25.
            EXPECT_FLOAT_EQ(s.target, 11.25f * (2 * s.pos + 1) - 360.0f * s.turns);
            EXPECT_LT(s.target, 0);
            // The duration follows from a constant 400 degrees a second, so -1316.25 takes about
            // 3.29 seconds.
            EXPECT_FLOAT_EQ(s.seconds, -s.target / 400);
        }
        EXPECT_EQ(landed, c.sectors) << c.gold;
        EXPECT_EQ(turns, (std::set<int>{4, 5, 6})) << c.gold;
    }
    // The rest angle is the turn's remainder in [0, 360).
    for (const auto& [turned, rests] : std::vector<std::pair<float, float>>{
             {-1316.25f, 123.75f}, {-1676.25f, 123.75f}, {-2036.25f, 123.75f}, {-11.25f - 1440, 348.75f}, {720, 0}})
        EXPECT_FLOAT_EQ(DailyBonusNew::rest(turned), rests) << turned;
}

TEST(DailyBonusTest, TheTiersAndTheVipDialFollowTheDaysTable) {
    // Tier 0 is the highest. The tiers start at 100, 50, 20, 10 and 1 friends, and below 1 there
    // is no tier, shown as -1.
    for (const auto& [cf, tier] : std::vector<std::pair<int, int>>{{150, 0},
                                                                   {100, 0},
                                                                   {99, 1},
                                                                   {50, 1},
                                                                   {49, 2},
                                                                   {20, 2},
                                                                   {19, 3},
                                                                   {10, 3},
                                                                   {9, 4},
                                                                   {1, 4},
                                                                   {0, -1},
                                                                   {-3, -1}})
        EXPECT_EQ(DailyBonusNew::friendsTier(cf), tier) << cf;
    // Unlike the friends' tiers, this one has no "none": 0 and negative days fall into the last
    // tier, as day 1 does.
    for (const auto& [od, tier] :
         std::vector<std::pair<int, int>>{{9, 0}, {5, 0}, {4, 1}, {3, 2}, {2, 3}, {1, 4}, {0, 4}, {-1, 4}})
        EXPECT_EQ(DailyBonusNew::onlineTier(od), tier) << od;
    // Levels 4 and 5 share a position, as do 6 and 7. Levels below 4 or above 10 leave the dial at
    // 0.
    for (const auto& [vip, degrees] : std::vector<std::pair<int, float>>{
             {0, 0}, {3, 0}, {4, 60}, {5, 60}, {6, 120}, {7, 120}, {8, 180}, {9, 240}, {10, 300}, {11, 0}, {-1, 0}})
        EXPECT_EQ(DailyBonusNew::vipAngle(vip), degrees) << vip;

    SocialRig s(std::string(FERRO_SOURCE_DIR) + "/tests/commerce/scenarios/community.json");
    s.open(STabType::PERSONAL, 0);
    GameApplication::user().vip = 5;
    // The table has to be in place before the panel is made. Its lists run from the lowest tier
    // up, the reverse of the panels' order.
    DailyBonusNew::data = JSONNode::parse(R"({"CF":20,"OD":3,"ListCF":"1;10;20;50;100","ListF":"100;200;500;1000;2000",
                                              "ListO":"100;200;300;400;500","ListR":"1;2"})")
                              .node();
    engine::Node& root = engine::Node::create("Root");
    DailyBonusNew& wheel = DailyBonusNew::make(root);
    s.rig.engine.frames(1);
    EXPECT_FLOAT_EQ(wheel.vipview->node().transform().localEulerAngles().z, 60);
    EXPECT_FALSE(wheel.finish->activeSelf());
    // The tiers fill the panels from the last; 20 friends light the third from the top, 3 days the third too.
    auto text = [](engine::Node& panel, const char* child) {
        return panel.findChild(child)->get<engine::Text>()->text();
    };
    // Index 2 of five is the same from either end, so the checks on panels 0 and 4 below are what
    // pin the order.
    engine::Node& lit = *wheel.CViewLeft[2];
    EXPECT_EQ(text(lit, "Text"), "500 Gold");
    EXPECT_EQ(text(lit, "Text (1)"), "20 Bạn");
    EXPECT_EQ(lit.get<engine::Image>()->sprite(), wheel.sactive);
    EXPECT_EQ(lit.findChild("Text (1)")->get<engine::Text>()->colour(), DailyBonusNew::blue);
    EXPECT_EQ(wheel.CViewLeft[0]->get<engine::Image>()->sprite(), wheel.sdeactive);
    EXPECT_EQ(text(*wheel.CViewLeft[4], "Text (1)"), "1 Bạn");
    EXPECT_EQ(text(*wheel.CViewRight[0], "Text (1)"), "Ngày 5+");
    EXPECT_EQ(text(*wheel.CViewRight[4], "Text (1)"), "Ngày 1");
    EXPECT_EQ(wheel.CViewRight[2]->get<engine::Image>()->sprite(), wheel.sactive);

    // Every press of the spin button asks, and says on the button at once that it did; nothing else is sent.
    ASSERT_TRUE(FlowRig::click(wheel.spin));
    EXPECT_EQ(caption(*wheel.spin), "Đã gửi") << "the press shows at once that it was taken";
    ASSERT_TRUE(FlowRig::click(wheel.spin));
    s.rig.engine.advance(1.5);
    EXPECT_EQ(caption(*wheel.spin), "Đã gửi") << "for the whole moment after the second press";
    s.rig.engine.advance(0.6);
    EXPECT_EQ(caption(*wheel.spin), "QUAY");
    ASSERT_TRUE(s.waitSent("siamdaily", 2));
    // Comparing the whole list also catches a third request or a body with extra fields.
    EXPECT_EQ(s.sent("siamdaily"), (std::vector<std::string>{R"({"evt":"siamdaily"})", R"({"evt":"siamdaily"})"}));

    // A result: the wheel turns to 5000 and rests at its sector, then the parts count up one after another.
    engine::Random::seed(7);
    // The number of turns is random, so the spin to 5000 can last from about 3.29 to 5.09 seconds.
    // Planning it here and seeding again with 7 lets the real spin repeat the same draw, so its
    // length is known.
    const float seconds = DailyBonusNew::plan(5000).seconds;
    engine::Random::seed(7);
    // The wheel's, friends' and online parts, the VIP level, then the total: 5000 + 2000 + 300 =
    // 7300.
    wheel.result(5000, 2000, 300, 3, 7300);
    s.rig.engine.advance(seconds + 0.1);
    // The middle of sector 5, 11.25 * 11, which is the same whatever the number of whole turns.
    EXPECT_FLOAT_EQ(wheel.wheel->node().transform().localEulerAngles().z, 123.75f);
    ASSERT_TRUE(wheel.finish->activeSelf());
    // The VIP level is there as soon as the result opens, while the amounts are still counting up.
    EXPECT_EQ(wheel.kqVip->text(), "3");
    EXPECT_EQ(wheel.kqBanbe->text(), "0") << "the friends' part waits for the wheel's";
    s.rig.engine.advance(1.0);
    EXPECT_EQ(wheel.kqQuay->text(), "5,000");
    s.rig.engine.advance(3.0);
    EXPECT_EQ(wheel.kqBanbe->text(), "2,000");
    EXPECT_EQ(wheel.kqOnline->text(), "300");
    EXPECT_EQ(wheel.kq->text(), "7,300");
    EXPECT_TRUE(s.waitSent("uag", 1)) << "the balance is asked for again";
    // The server's answer to a spin asks for the balance too.
    FlowRig::inject(R"({"evt":"siamdaily"})");
    EXPECT_TRUE(s.waitSent("uag", 2));
    // Closing drops the table and the panel.
    engine::Ref<engine::Node> panel(&wheel.node());
    ASSERT_TRUE(FlowRig::click(wheel.close));
    s.rig.engine.frames(1);
    // The Ref turns false once its node is gone, which a plain reference such as wheel could not
    // tell. From here on wheel must not be used.
    EXPECT_FALSE(panel);
    EXPECT_FALSE(DailyBonusNew::data);
    root.destroy();
}

}  // namespace

// Mau Binh tables against devserver (binh.json): four seats with the jackpot, submissions from other seats and a
// showdown with a sweep, a fouled hand, a special hand and an entry for no seat; the automatic declaration 91 s
// after a deal the user never submits; a rejoin in the middle of an arrangement.
#include <gtest/gtest.h>

#include "app/session/SessionFlow.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "games/maubinh/BinhSeat.h"
#include "games/maubinh/BinhTestSupport.h"
#include "games/maubinh/JackPotBinh.h"
#include "session/routing/ServiceTransportPacketProcessor.h"
#include "support/DevServer.h"
#include "table/seats/CharacterScript.h"
#include "table/seats/OtherPlayer.h"
#include "table/seats/ThisPlayer.h"

namespace {

using binh_test::MAU_BINH;

// Plays Mau Binh hands against a scripted server, and each test signs in under a different user
// name. A test opens the table, pumps packets until thirteen cards are in the user's hand, and
// only then moves the clock, because the reads depend on the time passed since the deal or the
// finish. The fixture's helpers turn widgets and card positions into strings or booleans that the
// expectations compare. What the client sends is read back from the server's record.
class MauBinhTable : public binh_test::BinhTest {
  protected:
    // Gives "" both for a seat without a badge image and for a badge that is hidden, so an empty
    // result does not tell the two apart. An active image must have a "Text" child, as its text is
    // read without a check.
    static std::string badge(const Player& seat) {
        auto* control = seat.viewControl.get();
        if (!control || !control->WinnerImage || !control->WinnerImage->activeSelf()) return "";
        return control->WinnerImage->findChild("Text")->get<engine::Text>()->plainText();
    }
    // Writes one mark per slot in the order of the list, with "_" for an empty one, so the string
    // also shows alignment: 5000 in ten slots reads "______5000".
    static std::string digits(const JackPotBinh& jackpot) {
        std::string out;
        for (const auto& slot : jackpot.number) out += slot->text().empty() ? "_" : slot->text();
        return out;
    }
    static bool fanned(const OtherPlayer& seat) {
        // A submitted hand lies spread: its last card is no longer on its first.
        const auto& list = seat.cardsInHandList;
        // The size is tested first because list[12] exists only in a full hand. The last card must
        // lie more than 1 unit lower, so a hand at one height counts as not spread.
        return list.size() == 13 &&
               list[12]->transform().worldPosition().y < list[0]->transform().worldPosition().y - 1;
    }
};

TEST_F(MauBinhTable, FourSeatsWithTheJackpotASweepAFoulAndASpecialHand) {
    test_support::DevServer server("binh.json");
    engine::Subscription shell = ServiceTransportPacketProcessor::rows(SessionFlow::serviceRows());
    signIn(server, "binh4", MAU_BINH);
    openTable();
    ASSERT_TRUE(pumpUntil([&] { return routed("\"evt\":\"jackpotG\"") > 0; }));
    JackPotBinh& jackpot = *scene().jackpot;
    EXPECT_EQ(digits(jackpot), "______5000") << "the service's amount";
    scene().updateMoneyJackpot(123456789);
    EXPECT_EQ(digits(jackpot), "_123456789");
    scene().updateMoneyJackpot(77);
    EXPECT_EQ(digits(jackpot), "________77") << "a shorter amount blanks the slots left of it";
    EXPECT_FALSE(jackpot.isRunJackPot) << "only the echo naming the user flips the switch";
    EXPECT_EQ(jackpot.bt_jackpot->node().get<engine::Image>()->sprite(), "sp_off");
    EXPECT_EQ(game()->thisPlayer->ag, 499000) << "the jackpot fee";
    ASSERT_TRUE(server.waitForRecord([&](const std::vector<std::string>&) {
        return !server.recordLinesWith({"service", "jackpot"}).empty();
    })) << "the scene asks for the amount";

    ASSERT_TRUE(pumpUntil([] { return Game::current()->thisPlayer->cards.size() == 13; }));
    advance(0.9);  // the deal's gate holds the rest
    // The spread checks below rely on the submissions of bao and ha having been routed by the time
    // the packet containing "nobody" has come through.
    ASSERT_TRUE(pumpUntil([&] { return routed("nobody") > 0; }));
    // The finish is on its way: held back while the hands spread.
    connection->lockProcessing();
    advance(1.2);
    // The cast gives null for a name whose seat is not an OtherPlayer, and callers dereference the
    // result at once, so it must not be used for the user's own seat.
    auto other = [](const char* name) { return dynamic_cast<OtherPlayer*>(game()->getPlayer(name).get()); };
    EXPECT_TRUE(fanned(*other("bao")));
    EXPECT_TRUE(fanned(*other("ha")));
    EXPECT_FALSE(fanned(*other("lan"))) << "reopened";
    connection->unLockProcessing();

    ASSERT_TRUE(pumpUntil([&] { return routed("\"evt\":\"finish\"") > 0; }));
    // t = 0: the fouled and the special hand whole (13 each), the two regular front rows; results of the whole
    // hands at once, with their badges.
    EXPECT_EQ(cardViews(), 26 + 6);
    EXPECT_EQ(badge(*other("ha")), "Mậu Binh 6 Đôi");
    EXPECT_EQ(badge(*other("lan")), "Binh Lủng");
    EXPECT_EQ(other("lan")->ag, 814000);
    EXPECT_EQ(BinhSeats::of(other("lan"))->itemResult.note, "Binh lủng");
    EXPECT_EQ(BinhSeats::of(other("ha"))->itemResult.note, "Mậu Binh 6 Đôi");
    // The steps from here add up from the finish: 1.6, 4.6, 7.6, 10.1 and 13.6 s. Changing one of
    // them shifts the moment of each later check.
    advance(1.6);
    EXPECT_EQ(amounts(), (std::vector<std::string>{"-1,000", "+1,000"})) << "only the regular pair";
    advance(3);  // 4.6
    EXPECT_EQ(amounts(), (std::vector<std::string>{"-1,000", "+1,000"}));
    advance(3);  // 7.6: bao wins the third row too
    EXPECT_EQ(amounts(), (std::vector<std::string>{"-4,000", "+4,000"}));
    const auto names = rowNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "Thua sập hầm"), names.end());
    // The item on bao's seat holds the result from the user's side: -3, the figure in the user's
    // own note, while bao's note gives the same sweep as +3.
    EXPECT_EQ(BinhSeats::of(other("bao"))->itemResult.max, -3);
    EXPECT_EQ(BinhSeats::user(*game())->itemResult.note, "Thua sập hầm bao(-3)");
    EXPECT_EQ(BinhSeats::of(other("bao"))->itemResult.note, "Tứ quý chi 3(+3),Thắng sập hầm binh4(+3)");
    advance(2.5);  // 10.1
    // Compared as a whole list, so the order of the rows counts too. The four amounts cancel out:
    // -6,000 + 9,000 - 9,000 + 6,000 = 0.
    EXPECT_EQ(popupRows(), (std::vector<std::string>{"lan|-6,000|Binh lủng", "ha|9,000|Mậu Binh 6 Đôi",
                                                     "binh4|-9,000|Thua sập hầm bao(-3)",
                                                     "bao|6,000|Tứ quý chi 3(+3),Thắng sập hầm binh4(+3)"}));
    EXPECT_EQ(badge(*other("ha")), "");
    // The jackpot win after the showdown: bao's gold rises.
    advance(3.5);
    ASSERT_TRUE(pumpUntil([&] { return other("bao")->ag == 2458000; }));
}

TEST_F(MauBinhTable, TheHandGoesAsItLiesWhenTheTimeRunsOut) {
    test_support::DevServer server("binh.json");
    signIn(server, "binhauto", MAU_BINH);
    openTable();
    ASSERT_TRUE(pumpUntil([] {
        return Game::current() && Game::current()->thisPlayer && Game::current()->thisPlayer->cards.size() == 13;
    }));
    // 90.5 s stops just short of the limit and the 0.6 s step below passes it at 91.1 s, which
    // pins the declaration between the two.
    advance(90.5);
    EXPECT_TRUE(server.recordLinesWith({"fsc"}).empty()) << "not before 91 s";
    EXPECT_EQ(BinhFunctionComponent::getText(panel().binhTime), "0") << "its last second";
    advance(0.6);
    EXPECT_EQ(BinhFunctionComponent::getText(panel().binhTime), "") << "the countdown has run out";
    ASSERT_TRUE(server.waitForRecord([&](const std::vector<std::string>&) {
        // The codes must appear in exactly this order, the one the rejoin test expects of its
        // hand: nothing was rearranged before the declaration.
        return !server.recordLinesWith({"fsc", "4, 43, 25, 8, 34, 23, 49, 28, 11, 24, 37, 19, 45"}).empty();
    }));
    advance(120);
    EXPECT_EQ(server.recordLinesWith({"fsc"}).size(), 1u) << "once";
}

TEST_F(MauBinhTable, ARejoinRebuildsTheHandAndTheTimeLeft) {
    test_support::DevServer server("binh.json");
    signIn(server, "binhrj", MAU_BINH);
    openTable();
    ASSERT_TRUE(pumpUntil([] {
        return Game::current() && Game::current()->thisPlayer && Game::current()->thisPlayer->cards.size() == 13;
    }));
    const std::vector<int> hand = {4, 43, 25, 8, 34, 23, 49, 28, 11, 24, 37, 19, 45};
    EXPECT_EQ(handCodes(), hand);
    BinhUser& me = *BinhSeats::user(*game());
    // Checks each card against the place the seat itself computes for that index, and only across
    // the table, so the hand is in its rows without fixed coordinates written here.
    for (int i = 0; i < 13; ++i) {
        const auto& view = me.cards[static_cast<std::size_t>(i)]->rectTransform();
        ASSERT_TRUE(view);
        EXPECT_NEAR(view->transform().anchoredPosition().x, me.getInHandCardsPosBinh(i).x, 0.01) << i;
    }
    EXPECT_TRUE(scene().isMovable);
    EXPECT_EQ(BinhFunctionComponent::getText(panel().btnSoBai), "So Bài");
    EXPECT_EQ(panel().getTextBinh(), "1.Đôi\n2.Thú\n3.Cù Lũ");
    frames(1);
    // One frame after the rejoin the countdown already shows 59. The declaration then falls
    // between 60.5 and 61.1 s of further time, against 91 s for a fresh deal.
    EXPECT_EQ(BinhFunctionComponent::getText(panel().binhTime), "59");
    auto* lan = dynamic_cast<OtherPlayer*>(game()->getPlayer("lan").get());
    EXPECT_EQ(lan->cardsInHandList.size(), 13u);
    // The automatic declaration follows the time that is left.
    advance(60.5);
    EXPECT_TRUE(server.recordLinesWith({"fsc"}).empty());
    advance(0.6);
    EXPECT_TRUE(server.waitForRecord(
        [&](const std::vector<std::string>&) { return !server.recordLinesWith({"fsc"}).empty(); }));
}

}  // namespace

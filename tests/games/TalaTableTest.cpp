// The Ta La table, headless on the manual clock, with the messages a test gives it: the worked examples (the send
// rule, the cost of eats at a stake of 1,000, the lay turn and its sends, the rebuild records), the stock count of
// a deal and of each rebuild, the range a dragged hand card keeps; and, against devserver (tala-drop.json), a
// connection that drops after the user's discards and meld and a rejoin that brings them back in their rows.
#include <gtest/gtest.h>

#include "app/dialogs/SDialog.h"
#include "app/session/SessionFlow.h"
#include "games/TalaTestSupport.h"
#include "table/rules/CardUtils.h"

namespace {

using tala_test::TA_LA;
using tala_test::TalaTest;

std::string withData(const std::string& evt, const std::string& data, const std::string& more = "") {
    return R"({"evt":")" + evt + R"(",)" + more + R"("data":")" + [&] {
        std::string out;
        for (char c : data) out += c == '"' ? std::string("\\\"") : std::string(1, c);
        return out;
    }() + R"("})";
}

std::string seatRecord(const std::string& name, const std::string& extra = "") {
    return R"({"N":")" + name + R"(","AG":500000,"OV":0,"VIP":1,"isStart":true,"IK":0,"Av":0,"FId":0,"Url":"")" +
           extra + "}";
}

// A table record of these seats at stake 1,000.
std::string tableRecord(const std::vector<std::string>& seats, const std::string& extra = "") {
    std::string list;
    for (const auto& s : seats) list += (list.empty() ? "" : ",") + s;
    return R"({"N":"Bàn 8","M":1000,"Id":8,"T":0,"AG":10,"V":0,"ArrP":[)" + list + "]" + extra + "}";
}

class TalaTableTest : public TalaTest {
  protected:
    // Four seats at stake 1,000: hoa (the host), the user "me", lan, minh, in that order (lan right, minh top,
    // hoa left); the user's ten cards dealt, the user first.
    void dealtTable(const std::string& hand = "[1,2,3,4,5,6,7,8,9,10]") {
        offlineTable(TA_LA, "me");
        openTable();
        inject(withData("stable",
                        tableRecord({seatRecord("hoa"), seatRecord("me"), seatRecord("lan"), seatRecord("minh")})));
        inject(R"({"evt":"lc","Arr":)" + hand + R"(,"NName":"me"})");
        advance(1.5);
    }
    static std::string dc(const std::string& n, int code, const std::string& nn) {
        return R"({"evt":"dc","C":)" + std::to_string(code) + R"(,"A":0,"N":")" + n + R"(","NN":")" + nn + R"("})";
    }
    static std::string named(const std::string& evt, const std::string& n, const std::string& rest) {
        return R"({"evt":")" + evt + R"(","N":")" + n + R"(",)" + rest + "}";
    }
};

// MeldSeating::try_guibai: a laid meld takes a card when the two make a four of a kind or a run, ace low.
TEST_F(TalaTableTest, ASentCardFitsAMeldWhenTheyMakeAFourOfAKindOrARun) {
    struct Case {
        std::vector<int> meld;
        int card;
        bool fits;
        const char* about;
    };
    const Case cases[] = {
        {{5, 6, 7}, 8, true, "8 of spades above 5 6 7"},
        {{5, 6, 7}, 4, true, "4 below"},
        {{5, 6, 7}, 9, false, "a gap"},
        {{5, 6, 7}, 21, false, "the 8 of another suit"},
        {{40, 41, 42}, 43, true, "A 2 3 of hearts take the 4"},
        {{11, 12, 13}, 1, false, "no run from the king to the ace"},
        {{20, 33, 46}, 7, true, "the fourth seven"},
        {{20, 33, 46}, 8, false, "a set takes its rank only"},
        {{20, 33, 46, 7}, 21, false, "four of a kind take nothing"},
    };
    for (const Case& c : cases) {
        CardList meld;
        for (int code : c.meld) meld.push_back(CardView::make(Card::decode_tala(code)));
        EXPECT_EQ(MeldSeating::try_guibai(Card::decode_tala(c.card), meld), c.fits) << c.about;
    }
}

TEST_F(TalaTableTest, SendsLandAtTheRightEndOfTheFirstMeldThatTakesThem) {
    dealtTable();
    inject(named("hc", "lan", R"("Arr":[31,32,33])"));
    inject(named("hc", "lan", R"("Arr":[47,21,8])"));  // three eights
    inject(named("hc", "hoa", R"("Arr":[18,19,20])"));
    // 9 and 8 of diamonds: the 9 fits only after the 8 (second pass); the 8 would fit the eights too, and goes to the
    // meld laid first. 4 of clubs fits hoa's run below its lowest card, and lands at its right end all the same.
    inject(named("gc", "minh", R"("Arr":[{"N":"lan","Arr":[35,34]},{"N":"hoa","Arr":[17]}])"));
    advance(0.5);
    EXPECT_EQ(melds(*other("lan")), "[31 32 33 34 35] [47 21 8]");
    EXPECT_EQ(melds(*other("hoa")), "[18 19 20 17]");
    const auto& run = meld("lan").listphomha[0];
    const engine::Vec2 p = meld("lan").getVitriHaPhom(1);
    EXPECT_NEAR(run[4]->rectTransform()->transform().localPosition().x, p.x + 4 * 30, 0.01) << "the 9 rightmost";
    EXPECT_GT(run[4]->rectTransform()->siblingIndex(), run[3]->rectTransform()->siblingIndex());
    // A card that fits no meld stays where it came from, out of every meld.
    inject(named("gc", "minh", R"("Arr":[{"N":"lan","Arr":[52]}])"));
    advance(0.5);
    EXPECT_EQ(melds(*other("lan")), "[31 32 33 34 35] [47 21 8]");
    // A receiver who is not seated: the send is skipped, the table stays.
    inject(named("gc", "minh", R"("Arr":[{"N":"nobody","Arr":[36]}])"));
    EXPECT_EQ(melds(*other("lan")), "[31 32 33 34 35] [47 21 8]");
}

TEST_F(TalaTableTest, EatsCostOneStakePerCardEatenThenFourOnceTheTableShowsThreeDiscardsASeat) {
    dealtTable();
    struct Step {
        std::vector<std::string> messages;
        Gold::Amount lanPays;  // what lan has lost in all, once the eat is made
    };
    const Step steps[] = {
        {{dc("me", 1, "lan"), dc("lan", 14, "minh"), named("ac", "minh", R"("C":14)")}, 1000},
        {{dc("minh", 15, "hoa"), dc("hoa", 16, "me"), dc("me", 2, "lan"), dc("lan", 17, "minh"),
          named("ac", "minh", R"("C":17)")},
         1000 + 2000},
        // Twelve discards on the table once the eaten card has left it: four stakes, whatever the eater ate before.
        {{dc("minh", 18, "hoa"), dc("hoa", 19, "me"), dc("me", 3, "lan"), dc("lan", 20, "minh"), dc("minh", 21, "hoa"),
          dc("hoa", 22, "me"), dc("me", 4, "lan"), dc("lan", 23, "minh"), dc("lan", 24, "minh"),
          named("ac", "minh", R"("C":24)")},
         1000 + 2000 + 4000},
    };
    for (const Step& s : steps) {
        for (const auto& m : s.messages) inject(m);
        EXPECT_EQ(other("lan")->ag, 500000 - s.lanPays);
        advance(0.6);
        EXPECT_EQ(other("minh")->ag, 500000 + s.lanPays);
    }
    EXPECT_EQ(codes(meld("minh").baidaan_tala), "14 17 24");
    // An eat of a card the discarder does not hold changes nothing.
    inject(named("ac", "hoa", R"("C":52)"));
    EXPECT_EQ(codes(meld("hoa").baidaan_tala), "");
    EXPECT_EQ(other("hoa")->ag, 500000);
}

// The gold an eat moves is counted on both seats' labels to its end, also when the eater discards while it counts
// (a discard stops the eater's turn ring).
TEST_F(TalaTableTest, AnEatersGoldReachesItsAmountWhenItDiscardsSoonAfter) {
    dealtTable();
    connection->setOnConnecting(true);  // no server: the table waits for it rather than give up on it
    inject(dc("me", 1, "lan"));
    inject(dc("lan", 14, "minh"));
    inject(named("ac", "minh", R"("C":14)"));
    advance(Player::CHIP_FLIGHT_SECONDS + Player::GOLD_COUNT_SECONDS / 2);
    inject(dc("minh", 15, "hoa"));
    advance(Player::GOLD_COUNT_SECONDS);
    EXPECT_EQ(other("minh")->viewControl->ag->plainText(), "$501,000");
    EXPECT_EQ(other("lan")->viewControl->ag->plainText(), "$499,000");
}

TEST_F(TalaTableTest, TheLayTurnAndItsSends) {
    test_support::DevServer server("tala.json");
    signIn(server, "tlrig", TA_LA);
    openTable();
    ASSERT_TRUE(pumpUntil([] { return game() && game()->players.size() == 4; }));
    inject(R"({"evt":"lc","Arr":[9,7,8,1,14,27,4,5,40,13],"NName":"lan"})");
    advance(1.5);
    EXPECT_EQ(stock(), "15");
    EXPECT_EQ(buttons(), "x") << "another seat's turn";
    for (int i = 0; i < 11; ++i) inject(named("bc", "lan", R"("C":0)"));
    inject(dc("lan", 22, "tlrig"));
    EXPECT_EQ(stock(), "4");
    EXPECT_TRUE(marks());
    EXPECT_NEAR(ringSeconds(me()), 25, 1);
    inject(named("bc", "tlrig", R"("C":11)"));
    EXPECT_EQ(stock(), "3");
    EXPECT_TRUE(tala().giaidoanhabai()) << "3 cards left for 4 seats";
    EXPECT_EQ(buttons(), "xdl");
    EXPECT_NEAR(ringSeconds(me()), 50, 2);

    // Several cards chosen; the meld goes sorted; with nothing chosen, the automatic lay.
    ASSERT_TRUE(tapCode(9) && tapCode(7) && tapCode(8));
    ASSERT_TRUE(click(me().fbtn_1));
    ASSERT_TRUE(waitForSends(server, 1));
    EXPECT_EQ(tableSends(server).back(), R"({"evt":"hc", "Arr":[ [ 7, 8, 9 ] ]})");
    inject(named("hc", "tlrig", R"("Arr":[7,8,9])"));
    EXPECT_EQ(buttons(), "xdls");
    ASSERT_TRUE(click(me().fbtn_1));
    ASSERT_TRUE(click(me().fbtn_4));
    ASSERT_TRUE(waitForSends(server, 3));
    const auto sends = tableSends(server);
    EXPECT_EQ(std::vector<std::string>(sends.end() - 2, sends.end()),
              (std::vector<std::string>{R"({"evt":"autod"})", R"({"evt":"autoa"})"}));
    // A discard is one card: with two chosen the notice asks for one and nothing goes; with one, it goes alone (with
    // a meld laid, no automatic lay first).
    ASSERT_TRUE(tapCode(5) && tapCode(4));
    ASSERT_TRUE(click(me().fbtn_2));
    frames(2);
    EXPECT_EQ(tableSends(server).size(), 3u);
    EXPECT_EQ(noticeText(), MeldSeating::TALA_ONE_CARD);
    ASSERT_TRUE(tapCode(4) && click(me().fbtn_2));
    ASSERT_TRUE(waitForSends(server, 4));
    EXPECT_EQ(tableSends(server).back(), R"({"evt":"dc", "C":[ 5 ]})");
    EXPECT_EQ(tableSends(server).size(), 4u);
    // The arrange button flips the order: suit first, then rank first again.
    ASSERT_TRUE(click(me().fbtn_3));
    EXPECT_EQ(hand(), "1 4 5* 11 13 14 27 40");
    ASSERT_TRUE(click(me().fbtn_3));
    EXPECT_EQ(hand(), "1 14 27 40 4 5* 11 13");
}

TEST_F(TalaTableTest, RebuildsCountTheStockAndShowEatenCards) {
    struct Case {
        const char* about;
        std::vector<std::string> messages;
        int stock;
    };
    const std::string mine = seatRecord("me", R"(,"Arr":[12,105,30],"ArrD":[26,37],"ArrH":[[3,4,6]])");
    const std::string lan = seatRecord("lan", R"(,"Arr":[0,0,0,0,0,0,0,0,21],"ArrD":[12,39,44],"ArrH":[])");
    const std::string minh = seatRecord("minh", R"(,"Arr":[0,0,0,0,0,0],"ArrD":[11],"ArrH":[[5,6,7],[20,33,46]])");
    const std::string hoa = seatRecord("hoa", R"(,"Arr":[0,0,0,0,0,0,0,0,0],"ArrD":[],"ArrH":[])");
    const std::string tu = seatRecord("tu", R"(,"Arr":[0,0,0,0,0,0,0,0,0],"ArrD":[],"ArrH":[])");
    const Case cases[] = {
        {"a deal at four seats",
         {withData("stable", tableRecord({seatRecord("hoa"), seatRecord("me"), seatRecord("lan"), seatRecord("minh")})),
          R"({"evt":"lc","Arr":[1,2,3,4,5,6,7,8,9,10],"NName":"me"})"},
         15},
        {"a deal at two",
         {withData("stable", tableRecord({seatRecord("lan"), seatRecord("me")})),
          R"({"evt":"lc","Arr":[1,2,3,4,5,6,7,8,9,10],"NName":"me"})"},
         7},
        // 13 x 4 less the hands, discards and melds: lan 9 + 3, minh 6 + 1 + 6, hoa 9, the user's 3 + 2 + 3.
        {"a rejoin",
         {withData("rjtable", tableRecord({hoa, mine, lan, minh}, R"(,"CN":"lan","CT":12)"))},
         52 - 12 - 13 - 9 - 8},
        // The seat list holds the watching user too: 13 x (5 - 1), less the four playing seats'.
        {"a watched table", {withData("vtable", tableRecord({hoa, lan, minh, tu}))}, 52 - 12 - 13 - 9 - 9},
    };
    for (const Case& c : cases) {
        offlineTable(TA_LA, "me");
        openTable();
        for (const auto& m : c.messages) inject(m);
        frames(2);
        EXPECT_EQ(tala().sobai, c.stock) << c.about;
        EXPECT_EQ(stock(), std::to_string(c.stock)) << c.about;
        EXPECT_EQ(codes(meld("lan").baidaan_tala), std::string(c.messages.size() == 1 ? "21" : "")) << c.about;
    }
    // The rejoin's own seat: 12, 5 eaten, 30 in the hand; its discards and meld in their rows.
    offlineTable(TA_LA, "me");
    openTable();
    inject(withData("rjtable", tableRecord({hoa, mine, lan, minh}, R"(,"CN":"me","CT":12)")));
    advance(0.2);
    EXPECT_EQ(hand(), "12 5+ 30");
    EXPECT_EQ(codes(meldMe().baidaan_tala), "5+");
    EXPECT_EQ(codes(meldMe().baidadanh_tala), "26 37");
    EXPECT_EQ(melds(me()), "[3 4 6]");
    EXPECT_EQ(meldMe().baidadanh_tala[1]->rectTransform()->transform().localPosition().x, 350);
    EXPECT_EQ(meldMe().listphomha[0][0]->rectTransform()->transform().localPosition().y, -110) << "meld row 1";
    EXPECT_EQ(melds(*other("minh")), "[5 6 7] [20 33 46]");
    // The top seat's melds start below its plate, its gold in view: at this height the first at 129, not 150.
    EXPECT_EQ(meld("minh").listphomha[1][0]->rectTransform()->transform().localPosition().y, 129 - 60);
    EXPECT_TRUE(myTurn()) << "the user's own turn comes back whole";
    EXPECT_EQ(buttons(), "xd");
}

TEST_F(TalaTableTest, ADraggedCardKeepsItsPlaceWithinTwoThirdsOfASpacingOfItsSlot) {
    struct Case {
        const char* hand;
        int index;
        bool left, right;  // a limit on that side
    };
    const Case cases[] = {
        {"[1,2,3,4,5]", 0, false, true},
        {"[1,2,3,4,5]", 2, true, true},
        {"[1,2,3,4,5]", 4, true, false},
        {"[1]", 0, false, true},
    };
    for (const Case& c : cases) {
        dealtTable(c.hand);
        const auto& card = *me().cards[static_cast<std::size_t>(c.index)];
        const float x = me().getInHandCardsPos(card);
        const float d = 2 * me().getMarginCard() / 3;
        const engine::Vec2 range = tala().getCardPosRange(card);
        EXPECT_NEAR(range.x, c.left ? x - d : 0, 0.01) << c.hand << " card " << c.index;
        EXPECT_NEAR(range.y, c.right ? x + d : 0, 0.01) << c.hand << " card " << c.index;
        EXPECT_EQ(tala().getLeftSideCard(card) != nullptr, c.left);
        EXPECT_EQ(tala().getRightSideCard(card) != nullptr, c.index + 1 < static_cast<int>(me().cards.size()));
    }
}

class TalaRejoinTest : public TalaTest {
  protected:
    void SetUp() override {
        TalaTest::SetUp();
        savedPort = ServerClient::defaultPort;
    }
    void TearDown() override {
        ServerClient::defaultPort = savedPort;
        if (GameApplication::connection()) GameApplication::connection()->ignoreAllEvents();
        TalaTest::TearDown();
    }
    static SDialog* dialog() { return SuperScene::instance() ? SuperScene::instance()->dialogInstance.get() : nullptr; }
    int savedPort = 0;
};

TEST_F(TalaRejoinTest, TheUsersDiscardsAndMeldComeBackInTheirRowsAndTakeASend) {
    test_support::DevServer server("tala-drop.json");
    SessionFlow flow;
    ServerClient::defaultPort = server.gamePort();
    signIn(server, "tldrop", TA_LA);
    GameApplication::user().loginInfo = loginFor("tldrop", TA_LA);
    GameScene& table = openTable();
    const auto first = connection;
    ASSERT_TRUE(pumpUntil([] { return game() && game()->thisPlayer && me().cards.size() == 10 && myTurn(); }));
    advance(1.2);
    ASSERT_TRUE(tapCode(26) && click(me().fbtn_2));
    ASSERT_TRUE(pumpUntil([] { return discards("hoa") == "19" && marks(); }));
    EXPECT_EQ(stock(), "3");
    advance(0.5);
    ASSERT_TRUE(tap(meld("hoa").baidadanh_tala.back()));
    ASSERT_TRUE(pumpUntil([] { return me().findCardByCode(19) != nullptr; }));
    EXPECT_EQ(buttons(), "xdl") << "the lay turn";
    ASSERT_TRUE(tapCode(3) && tapCode(4) && tapCode(5) && click(me().fbtn_1));
    ASSERT_TRUE(pumpUntil([] { return meldMe().listphomha.size() == 1; }));
    advance(0.5);  // the hand closes up
    ASSERT_TRUE(tapCode(37) && click(me().fbtn_2));
    ASSERT_TRUE(pumpUntil([] { return meldMe().baidadanh_tala.size() == 2; }));
    const std::string heldBefore = hand();

    // The line drops; the lost-connection dialog's OK signs in again, and the rejoin rebuilds the table.
    ASSERT_TRUE(pumpUntil([&] { return !first->isConnected(); }));
    ASSERT_TRUE(pumpUntil([] { return dialog() && dialog()->isShown(); }, 4000));
    ASSERT_TRUE(engine::testing::click(dialog()->positive->node()));
    ASSERT_TRUE(
        pumpUntil([&] { return GameApplication::connection() && GameApplication::connection() != first; }, 4000));
    connection = GameApplication::connection();
    ASSERT_TRUE(pumpUntil(
        [&] {
            // The rebuilt hand comes in the server's order.
            if (!game() || !game()->thisPlayer || hand() != "20 33 48 51 19+ 28") return false;
            connection->lockProcessing();
            return true;
        },
        4000));
    EXPECT_EQ(GameApplication::gameScene(), &table) << "the table scene stayed";
    EXPECT_EQ(hand(), "20 33 48 51 19+ 28");
    EXPECT_EQ(heldBefore, "28 20 33 48 51 19+") << "the same cards, in the order the server keeps";
    EXPECT_EQ(codes(meldMe().baidadanh_tala), "26 37");
    EXPECT_EQ(melds(me()), "[3 4 5]");
    advance(0.2);
    const auto& d = meldMe().baidadanh_tala;
    EXPECT_EQ(d[0]->rectTransform()->transform().localPosition().x, 308);
    EXPECT_EQ(d[1]->rectTransform()->transform().localPosition().x, 350);
    EXPECT_EQ(d[1]->rectTransform()->transform().localPosition().y, -110);
    EXPECT_EQ(meldMe().listphomha[0][0]->rectTransform()->transform().localPosition().x, -25);
    EXPECT_EQ(meldMe().listphomha[0][0]->rectTransform()->transform().localPosition().y, -110) << "meld row 1, not 2";
    EXPECT_EQ(melds(*other("hoa")), "[44 45 46]");
    EXPECT_TRUE(tala().giaidoanhabai()) << "a stock of 3 for 4 seats is the lay phase";
    EXPECT_TRUE(other("lan")->viewControl->countingDown()) << "lan's turn, with what is left of it";
    connection->unLockProcessing();

    // lan draws and sends the 6 of spades onto the user's rebuilt meld.
    ASSERT_TRUE(pumpUntil([] { return melds(me()) == "[3 4 5 6]"; }));
    EXPECT_EQ(stock(), "2");
    advance(0.5);
    EXPECT_NEAR(meldMe().listphomha[0][3]->rectTransform()->transform().localPosition().x, -25 + 90, 0.01);
}

}  // namespace

// What a seat shows over time: the turn ring's fill and the look of the seat whose turn it is, the count-down of a
// turn already running when the table was rebuilt, the chat bubble's lines and their 5 s, emoticons over a seat
// and items thrown from one seat to another, the gold a finish leaves on a seat with or without a view, a gold
// count that runs on when the ring stops or the seat moves, and the gold-change label that rises clear of the result
// badge.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "base/Gold.h"
#include "base/MessageLog.h"
#include "engine/Draw.h"
#include "engine/Engine.h"
#include "engine/FramePacer.h"
#include "engine/SceneChanges.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/widgets/SpriteClip.h"
#include "games/xocdia/XocDiaSeat.h"
#include "json/JSONNode.h"
#include "table/model/GameIds.h"
#include "table/seats/SeatTestSupport.h"
#include "table/seats/widgets/PlayersChatAutoDismiss.h"

namespace {

using seat_test::SeatTest;

constexpr float CLOSE = 0.01f;

class SeatViewTest : public SeatTest {
  protected:
    static float panelSize(const Player& seat) { return seat.rectTransform->findChild("Panel")->transform().size().x; }
    static bool emoShown(const Player& seat) { return seat.viewControl->emo->node().activeSelf(); }
    static std::string emoSprite(const Player& seat) { return seat.viewControl->emo->sprite(); }
    engine::Node* flying() const { return scene->cardLayer->findChild("FlyEmoItem"); }
    // Runs `steps` fixed steps. Each that changes anything that draws must draw something else than the step
    // before it drew (no change that is not shown) and is told to `changed`; returns how many changed.
    int stepsThatChange(int steps, const std::function<void()>& changed = {}) {
        int changing = 0;
        for (int i = 0; i < steps; ++i) {
            const std::uint64_t changes = engine::SceneChanges::count();
            const engine::DrawList shown = engine->headless()->lastDrawList();
            advance(engine::Time::FIXED_DELTA);
            if (engine::SceneChanges::count() == changes) continue;
            ++changing;
            EXPECT_NE(engine->headless()->lastDrawList(), shown) << "step " << i << " changed what it did not show";
            if (changed) changed();
        }
        return changing;
    }
};

// The ring fills linearly over the turn and shows empty at once when it is full; the user's seat grows for its
// turn, another seat keeps its size.
TEST_F(SeatViewTest, TheTurnRingFillsOverTheTurnAndEmptiesWhenFull) {
    seated(GAME_ID_TIENLEN);
    auto lan = other("lan");
    lan->countDown(20);
    me().countDown(20);
    EXPECT_FLOAT_EQ(ringFill(*lan), 0);
    advance(5);
    EXPECT_NEAR(ringFill(*lan), 0.25f, CLOSE) << "a quarter of the turn after 5 s";
    EXPECT_NEAR(ringFill(me()), 0.25f, CLOSE);
    EXPECT_FLOAT_EQ(panelSize(me()), Player::PANEL_ATTRACTIVE) << "the user's seat is enlarged for its turn";
    EXPECT_FLOAT_EQ(me().viewControl->info->transform().anchoredPosition().y, Player::INFO_ATTRACTIVE_Y);
    EXPECT_FLOAT_EQ(panelSize(*lan), Player::PANEL_NORMAL) << "another seat keeps its size";
    advance(10);
    EXPECT_NEAR(ringFill(*lan), 0.75f, CLOSE);
    advance(5.05);
    EXPECT_FLOAT_EQ(ringFill(*lan), 0) << "full, the ring shows empty at once";
    EXPECT_FALSE(lan->viewControl->countingDown());

    // A pass stops the ring where it is and empties it.
    lan->countDown(20);
    advance(3);
    lan->stopCountDown();
    EXPECT_FLOAT_EQ(ringFill(*lan), 0);
    advance(3);
    EXPECT_FLOAT_EQ(ringFill(*lan), 0);
}

// Paced as a window paces ambient decorations, a running ring is set only in the frames whose draw shows it: the
// frames in between change nothing that draws. A short turn's ring, whose edge runs fast round its rim, is shown
// twenty times a second; a 15 s turn's, whose edge moves a few pixels in a tenth of a second, ten times. It still
// fills over the turn and empties at its end.
TEST_F(SeatViewTest, ARunningRingChangesOnlyTheFramesThatShowItAtThePaceItsEdgeNeeds) {
    const struct {
        float seconds;
        int least, most;  // frames that change in two seconds
    } cases[] = {{4, 38, 42}, {15, 19, 21}};
    seated(GAME_ID_TIENLEN);
    auto lan = other("lan");
    engine->setAmbientStep(engine::FramePacer::AMBIENT_SECONDS);
    ASSERT_NE(engine->headless(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        lan->countDown(c.seconds);
        advance(1);                                 // the seats have settled from their coming
        const int changing = stepsThatChange(100);  // two seconds
        EXPECT_GE(changing, c.least);
        EXPECT_LE(changing, c.most);
        EXPECT_NEAR(ringFill(*lan), 3 / c.seconds, 0.02f);
        advance(c.seconds - 2.95f);
        EXPECT_FLOAT_EQ(ringFill(*lan), 0) << "full, it shows empty at once";
    }
}

// A turn already running when the table was rebuilt: the ring starts part-filled with the seconds left of 20
// and runs to full in those seconds; 20 s or more left start from empty and take what is left (a ring that fills
// before the server's turn ends would tell the user the turn is over); no time left runs a whole turn.
TEST_F(SeatViewTest, ARejoinsCountDownStartsWithTheTimeThatIsLeft) {
    seated(GAME_ID_TIENLEN);
    auto lan = other("lan");
    struct Case {
        int seconds;
        float start, duration;
    };
    const Case cases[] = {{5, 0.75f, 5}, {10, 0.5f, 10}, {19, 0.05f, 19}, {1, 0.95f, 1},
                          {0, 0, 20},    {20, 0, 20},    {25, 0, 25},     {-3, 0, 20}};
    for (const auto& c : cases) {
        lan->countDownWithRemaining(c.seconds);
        EXPECT_NEAR(ringFill(*lan), c.start, CLOSE) << c.seconds;
        advance(c.duration / 2);
        EXPECT_NEAR(ringFill(*lan), (c.start + 1) / 2, CLOSE) << c.seconds << " s left, halfway";
        advance(c.duration / 2 + 0.05);
        EXPECT_FLOAT_EQ(ringFill(*lan), 0) << c.seconds << " s left, at the end";
    }
    // The ring's own range: an amount outside 0..1 starts from empty.
    lan->viewControl->countDownByRemaining(1.5f, 10);
    EXPECT_FLOAT_EQ(ringFill(*lan), 0);
    lan->viewControl->countDownByRemaining(0.25f, 15);
    advance(7.5);
    EXPECT_NEAR(ringFill(*lan), 0.625f, CLOSE);
}

// Each line lives 5 s from its arrival; the bubble hides 5 s after its last line and shows again with the next.
// The bubble stands at the seat's chat place, on the chat layer, and stays on the screen.
TEST_F(SeatViewTest, ChatLinesGoFiveSecondsAfterTheyCameAndTheBubbleAfterTheLast) {
    seated(GAME_ID_TIENLEN);
    auto lan = other("lan");
    lan->chat("Chào cả bàn", "", "", "lan", true);
    EXPECT_EQ(MessageLog::instance().messagesList().back(), " # lan: Chào cả bàn");
    ASSERT_TRUE(bubbleShown(*lan));
    engine::Node& bubble = *lan->viewControl->chatTransform;
    EXPECT_EQ(bubble.parent(), engine::Node::find(CharacterScript::CHATS_LAYER));
    EXPECT_EQ(bubble.transform().anchoredPosition(), PlayersChatAutoDismiss::onScreen(bubble, lan->getChatsPos()));
    advance(3);
    lan->chat("Nhanh lên nào", "", "", "lan", false);
    EXPECT_EQ(bubbleText(*lan), "Chào cả bàn|Nhanh lên nào");
    advance(2.05);
    EXPECT_EQ(bubbleText(*lan), "Nhanh lên nào") << "the first line went at 5 s";
    EXPECT_TRUE(bubbleShown(*lan));
    advance(2.9);
    EXPECT_TRUE(bubbleShown(*lan));
    advance(0.1);
    EXPECT_FALSE(bubbleShown(*lan)) << "the bubble went 5 s after its last line";
    lan->chat("Ván nữa nhé", "", "", "lan", false);
    EXPECT_TRUE(bubbleShown(*lan));
    EXPECT_EQ(bubbleText(*lan), "Ván nữa nhé");
    EXPECT_EQ(MessageLog::instance().messagesList().back(), " # lan: Chào cả bàn") << "logged only when asked";

    // A seat near the top edge keeps its bubble below the edge.
    for (const auto& seat : game()->players) {
        if (seat == game()->thisPlayer) continue;
        seat->chat("Một dòng", "", "", seat->name, false);
        const engine::Transform& t = seat->viewControl->chatTransform->transform();
        const float top = t.anchoredPosition().y + (1 - t.pivot().y) * t.size().y;
        EXPECT_LE(top, engine::Engine::screenSize().y / 2 + CLOSE) << seat->name;
    }
}

// Lines from outside of any length stay inside the bubble: they wrap to its width, each takes at most its rows,
// and the bubble keeps its last lines, so it never grows past the screen; a long name stays on its plate.
TEST_F(SeatViewTest, ChatLinesOfAnyLengthWrapInsideTheBubbleAndNamesStayOnTheirPlates) {
    seated(GAME_ID_TIENLEN);
    auto lan = other("lan");
    std::string words;
    while (words.size() < 3000) words += "chào cả bàn ";
    std::string rows;
    for (int i = 0; i < 500; ++i) rows += "dòng\n";
    const std::vector<std::string> lines = {std::string(3000, 'x'), words, rows, std::string(1'000'000, 'y'), "ok"};
    const float inner = PlayersChatAutoDismiss::WIDTH - 2 * PlayersChatAutoDismiss::PADDING;
    for (const auto& line : lines) {
        lan->chat(line, "", "", "lan", false);
        engine::Node& bubble = *lan->viewControl->chatTransform;
        for (const auto& item : bubble.children()) {
            if (item->destroyRequested()) continue;
            const auto* text = item->getInChildren<engine::Text>(true);
            ASSERT_NE(text, nullptr);
            EXPECT_LE(text->preferredWidth(), inner + CLOSE) << line.substr(0, 20);
            EXPECT_LE(text->preferredHeight(), item->transform().size().y + CLOSE) << line.substr(0, 20);
        }
        EXPECT_LE(bubble.transform().size().y, engine::Engine::screenSize().y) << line.substr(0, 20);
        EXPECT_EQ(bubble.transform().size().x, PlayersChatAutoDismiss::WIDTH);
    }
    EXPECT_EQ(lan->viewControl->chatTransform->children().size() -
                  std::count_if(lan->viewControl->chatTransform->children().begin(),
                                lan->viewControl->chatTransform->children().end(),
                                [](const auto& c) { return c->destroyRequested(); }),
              PlayersChatAutoDismiss::MAX_LINES);

    ASSERT_TRUE(lan->text_name);
    for (const std::string& name : {std::string(300, 'N'), words}) {
        lan->text_name->setText(name);
        EXPECT_LE(lan->text_name->preferredWidth(), lan->text_name->node().transform().size().x + CLOSE);
        EXPECT_LE(lan->text_name->preferredHeight(), 2 * lan->text_name->node().transform().size().y);
    }
}

// "*e1".."*e12" play that emoticon over the seat for 3.5 s; any other number after "*e" (0, 13, a negative one)
// and any thrown item past "*f5" show the content as a chat line instead, and write nothing to the message log.
TEST_F(SeatViewTest, EmoticonsShowOverTheSeatAndOtherNumbersFallThroughToTheBubble) {
    seated(GAME_ID_TIENLEN);
    auto lan = other("lan");
    lan->chat("", "*e5", "", "lan", true);
    ASSERT_TRUE(emoShown(*lan));
    EXPECT_EQ(emoSprite(*lan), "emo_5_0");
    EXPECT_FALSE(bubbleShown(*lan));
    advance(0.3);
    EXPECT_EQ(emoSprite(*lan), "emo_5_2") << "the emoticon is animated";
    advance(3.25);
    EXPECT_FALSE(emoShown(*lan)) << "gone after 3.5 s";

    const std::size_t logged = MessageLog::instance().messagesList().size();
    for (const char* type : {"*e0", "*e13", "*e-1", "*ex", "*f6", "*f-1"}) {
        advance(5.1);
        lan->chat("hi", type, "minh", "lan", true);
        EXPECT_FALSE(emoShown(*lan)) << type;
        EXPECT_EQ(bubbleText(*lan), "hi") << type;
        EXPECT_FALSE(flying()) << type;
    }
    EXPECT_EQ(MessageLog::instance().messagesList().size(), logged);
}

// A thrown item leaves from the thrower's seat on the card layer, flies to the target in 0.5 s, then lands there
// (the landing animation over the target for 3.5 s); a throw between seats that are not both at the table shows
// nothing.
TEST_F(SeatViewTest, AThrownItemFliesFromTheThrowerAndLandsOnTheTarget) {
    seated(GAME_ID_TIENLEN);
    auto lan = other("lan"), minh = other("minh");
    const engine::Vec2 from = lan->seatPosition(), to = minh->seatPosition();
    lan->chat("", "*f4", "minh", "lan", false);
    engine::Node* item = flying();
    ASSERT_TRUE(item);
    EXPECT_EQ(lan->viewControl->flyEmo.get(), item);
    EXPECT_EQ(item->get<engine::Image>()->sprite(), "emofly_4");
    EXPECT_FLOAT_EQ(item->transform().localPosition().x, from.x);
    EXPECT_FLOAT_EQ(item->transform().localPosition().y, from.y);
    advance(CharacterScript::FLY_SECONDS / 2);
    ASSERT_TRUE(flying()) << "in flight";
    EXPECT_NEAR(item->transform().localPosition().x, (from.x + to.x) / 2, 1);
    EXPECT_NEAR(item->transform().localPosition().y, (from.y + to.y) / 2, 1);
    EXPECT_FALSE(emoShown(*minh));
    advance(CharacterScript::FLY_SECONDS / 2 + 0.02);
    EXPECT_FALSE(flying()) << "gone once it landed";
    ASSERT_TRUE(emoShown(*minh));
    EXPECT_EQ(emoSprite(*minh).rfind("emoplayer_4_", 0), 0u) << emoSprite(*minh);
    EXPECT_FALSE(emoShown(*lan));
    advance(CharacterScript::EMO_SECONDS + 0.05);
    EXPECT_FALSE(emoShown(*minh));

    lan->chat("", "*f1", "nobody", "lan", false);
    lan->chat("", "*f1", "minh", "nobody", false);
    EXPECT_FALSE(flying());
    EXPECT_FALSE(bubbleShown(*lan));
}

// A finish gives every seat its new gold, whether or not the seat has a view to count it on.
TEST_F(SeatViewTest, AFinishLeavesTheNewGoldOnASeatWithOrWithoutAView) {
    const JSONNode none = JSONNode::array();
    struct Finish {
        const char* name;
        int table;  // the seats' table: a family's own finish is played by the seats its table makes
        std::function<void(Player&, int, int)> finish;
    };
    const std::vector<Finish> finishes = {
        {"TienLen", GAME_ID_TIENLEN, [&](Player& p, int ag, int w) { p.finishTienLen(0, ag, w, 0, none); }},
        {"Dummy", GameType::DUMMY, [&](Player& p, int ag, int w) { p.finishDummy(0, ag, 0, w, none); }},
        {"Tala", GameType::TALA, [&](Player& p, int ag, int w) { p.finishTala(0, ag, 0, w, none); }},
        {"Poker", GAME_ID_POKER, [&](Player& p, int ag, int w) { p.finishPoker(0, ag, w, none, none); }},
        {"XiTo", GAME_ID_XITO, [&](Player& p, int ag, int w) { p.finishXiTo(ag, w, none); }},
        {"Lieng", GAME_ID_LIENG, [&](Player& p, int ag, int w) { p.finishLieng(ag, w, none); }},
        {"9K", GAME_ID_9K, [&](Player& p, int ag, int w) { p.finish9K(ag, w, none, 0); }},
        {"Binh", GAME_ID_BINH, [&](Player& p, int ag, int w) { p.finishBinh(0, ag, w, none); }},
        {"XocDia", GameType::XOCDIA, [&](Player& p, int ag, int w) { XocDiaSeats::of(&p)->finishXocDia(0, w, ag); }},
    };
    for (bool withViews : {false, true}) {
        int table = 0;
        int gold = 1000;
        for (const auto& [name, seats, finish] : finishes) {
            if (seats != table) {
                table = seats;
                if (withViews) {
                    seated(table, {"lan"});
                } else {
                    auto g = offlineTable(table, "me");
                    g->addPlayer("me", 500000, 0, 1, true, 0, "", "");
                    g->addPlayer("lan", 400000, 0, 0, true, 0, "", "");
                }
            }
            for (Player* seat : {static_cast<Player*>(&me()), game()->getPlayer("lan").get()})
                for (int change : {250, -125, 0}) {
                    ASSERT_EQ(seat->rectTransform != nullptr, withViews);
                    gold += 1000;
                    finish(*seat, gold, change);
                    EXPECT_EQ(seat->ag, gold) << name << " " << seat->name << " " << change;
                }
        }
        if (!withViews) continue;
        // With a view the label counts to the new gold.
        advance(Player::GOLD_COUNT_SECONDS + 0.05);
        EXPECT_EQ(me().ag, 52000);
        EXPECT_EQ(me().viewControl->ag->text(), "$52,000");
    }
}

// What stops one animation of a seat stops that one alone: a gold count under way reaches its amount when the
// seat's ring is stopped or started again, or the seat is moved; a running ring goes on when the seat is moved.
TEST_F(SeatViewTest, StoppingTheRingOrMovingTheSeatLeavesTheGoldCountToReachItsAmount) {
    struct Case {
        const char* name;
        std::function<void(Player&)> meanwhile;
        bool ringRuns;  // the ring started before still runs after it
    };
    const Case cases[] = {
        {"the ring stopped", [](Player& p) { p.stopCountDown(); }, false},
        {"a new ring", [](Player& p) { p.countDown(20); }, true},
        {"the seat moved",
         [](Player& p) {
             p.updatePostion({100, 40}, true);
         },
         true},
        {"the seat put in place",
         [](Player& p) {
             p.updatePostion({100, 40}, false);
         },
         true},
    };
    for (const Case& c : cases) {
        seated(GAME_ID_TIENLEN, {"lan"});
        for (Player* seat : {static_cast<Player*>(&me()), game()->getPlayer("lan").get()}) {
            const std::string what = std::string(c.name) + " at " + seat->name;
            seat->countDown(20);
            advance(2);
            seat->minus_gold_effect(seat->ag - 30000, -30000);
            advance(Player::GOLD_COUNT_SECONDS / 2);
            const std::string halfway = seat->viewControl->ag->text();
            c.meanwhile(*seat);
            const float fill = ringFill(*seat);
            advance(Player::GOLD_COUNT_SECONDS);
            EXPECT_NE(halfway, seat->viewControl->ag->text()) << what << ": the count went on";
            EXPECT_EQ(seat->viewControl->ag->text(), "$" + Utils::formatNumber(seat->ag)) << what;
            EXPECT_EQ(seat->viewControl->countingDown(), c.ringRuns) << what;
            if (c.ringRuns) {
                EXPECT_GT(ringFill(*seat), fill) << what << ": the ring fills on";
            }
        }
    }
}

// A finish's gold-change label rises under the seat's result badge, never over it, at every seat: a gain under the
// winner badge, a loss under the hand badge, a Mau Binh gain and a fouled Mau Binh loss under theirs.
TEST_F(SeatViewTest, TheGoldChangeLabelRisesClearOfTheResultBadge) {
    const JSONNode none = JSONNode::array();
    struct Case {
        const char* name;
        int table;  // the seats' table: the Mau Binh finish is played by the seats its table makes
        std::function<void(Player&, int ag, int winnings)> finish;
        int winnings;
    };
    const Case cases[] = {
        {"gain", GAME_ID_TIENLEN, [](Player& p, int ag, int w) { p.finishEffect("Chiến Thắng", ag, w); }, 24000},
        {"loss", GAME_ID_TIENLEN, [](Player& p, int ag, int w) { p.finishEffect("Thùng", ag, w); }, -24000},
        {"Binh gain", GAME_ID_BINH, [&](Player& p, int ag, int w) { p.finishBinh(0, ag, w, none); }, 24000},
        {"Binh fouled", GAME_ID_BINH, [&](Player& p, int ag, int w) { p.finishBinh(-1, ag, w, none); }, -24000},
    };
    for (const Case& c : cases) {
        seated(c.table);
        std::vector<Player*> seats;
        for (const auto& p : game()->players) seats.push_back(p.get());
        for (Player* seat : seats) c.finish(*seat, Gold::sum(seat->ag, c.winnings), c.winnings);
        int together = 0;
        for (double t = 0; t < 6.5; t += 0.1) {
            advance(0.1);
            const engine::DrawList& drawn = engine->lastDrawList();
            for (Player* seat : seats) {
                const engine::DrawItem* badge = nullptr;
                const engine::DrawItem* label = nullptr;
                for (const auto* item : drawn.ofNode(seat->viewControl->WinnerImage->id()))
                    if (item->kind == engine::DrawItem::Kind::Sprite) badge = item;
                for (const auto* item : drawn.ofNode(seat->text_winning->node().id()))
                    if (item->kind == engine::DrawItem::Kind::Text) label = item;
                if (!badge || !label) continue;
                ++together;
                const engine::Rect both = label->rect.intersect(badge->rect);
                EXPECT_TRUE(both.w <= 0 || both.h <= 0)
                    << c.name << " at " << seat->name << ", " << t << " s: the label's lower edge at "
                    << label->rect.y + label->rect.h << ", the badge's upper edge at " << badge->rect.y;
            }
        }
        EXPECT_GT(together, 0) << c.name << ": label and badge were never shown together";
    }
}

}  // namespace

// A VIP seat's decorations turn and pulse for ever, but are set only at their own paces, from the time
// itself: between two showings nothing of them changes, so those frames draw nothing. A seat that is not VIP
// leaves its hidden decorations alone.
TEST_F(SeatViewTest, VipDecorationsTurnAtTheirSpeedsSetOnlyAsOftenAsTheyAreShown) {
    auto g = seated(GAME_ID_TIENLEN);
    g->addPlayer("rich", 5'000'000, 0, 7, true, 0, "", "");
    g->updateAllPlayersViewPosition(false);
    frames(1);
    auto rich = other("rich"), lan = other("lan");
    ASSERT_TRUE(rich->checkVIP());
    ASSERT_FALSE(lan->checkVIP());
    const CharacterScript& view = *rich->viewControl;
    ASSERT_TRUE(view.bg && view.bg1 && view.bg2);
    ASSERT_TRUE(view.bg->node().activeSelf());
    auto angle = [](const engine::Ref<engine::Image>& image) { return image->node().transform().localEulerAngles().z; };
    const float raysFrom = angle(view.bg), sparklesFrom = angle(view.bg2);
    const float hiddenFrom = angle(lan->viewControl->bg);

    int raysSet = 0, glowSet = 0;
    float rays = raysFrom, glow = view.bg1->node().transform().localScale().x;
    for (int i = 0; i < 100; ++i) {  // two seconds of fixed steps
        advance(engine::Time::FIXED_DELTA);
        raysSet += angle(view.bg) != rays;
        glowSet += view.bg1->node().transform().localScale().x != glow;
        rays = angle(view.bg), glow = view.bg1->node().transform().localScale().x;
    }
    // Each at its own pace: the rays a degree a picture (five a second), the glow ten times a second.
    EXPECT_GE(raysSet, 9);
    EXPECT_LE(raysSet, 11) << "the slow turn is set five times a second";
    EXPECT_GE(glowSet, 19);
    EXPECT_LE(glowSet, 21);
    EXPECT_NEAR(angle(view.bg) - raysFrom, 2 * CharacterScript::RAYS_DEGREES_PER_SECOND, 0.5);
    EXPECT_NEAR(angle(view.bg2) - sparklesFrom, 2 * CharacterScript::SPARKLES_DEGREES_PER_SECOND, 0.5);
    EXPECT_EQ(angle(lan->viewControl->bg), hiddenFrom) << "hidden decorations are not turned";

    // Paced as a window paces them, they change only in the frames whose draw shows them: in the others nothing
    // that draws changes at all, so those frames walk nothing.
    engine->setAmbientStep(engine::FramePacer::AMBIENT_SECONDS);
    ASSERT_NE(engine->headless(), nullptr);
    raysSet = 0;
    const int changing = stepsThatChange(100, [&] {
        raysSet += angle(view.bg) != rays;
        rays = angle(view.bg);
    });
    EXPECT_GE(changing, 19);
    EXPECT_LE(changing, 21);
    EXPECT_GE(raysSet, 9);
    EXPECT_LE(raysSet, 11) << "of the frames that change anything, every other one turns the rays";
}

// A resting table with a VIP seat, paced as a window paces it, wakes for its decorations' showings: a frame for
// each, not a frame every fixed step. The decorations still turn at their speeds.
TEST_F(SeatViewTest, ARestingVipTableWakesOnlyForItsDecorationsShowings) {
    auto g = seated(GAME_ID_TIENLEN);
    g->addPlayer("rich", 5'000'000, 0, 7, true, 0, "", "");
    g->updateAllPlayersViewPosition(false);
    advance(1);  // settled from their coming
    const CharacterScript& view = *other("rich")->viewControl;
    ASSERT_TRUE(view.bg && view.bg->node().activeSelf());
    engine::FramePacer pacer(*engine);
    for (int i = 0; i < 20; ++i) pacer.frame();
    const float raysFrom = view.bg->node().transform().localEulerAngles().z;
    const std::uint64_t framesFrom = pacer.frames(), shownFrom = pacer.changedFrames();
    const double start = engine->clock().seconds();
    while (engine->clock().seconds() < start + 2) pacer.frame();
    const auto run = pacer.frames() - framesFrom, shown = pacer.changedFrames() - shownFrom;
    EXPECT_GE(shown, 18u);
    EXPECT_LE(shown, 22u) << "the glow and the sparkles ten times a second";
    EXPECT_LE(run, shown + 2) << "frames run in two seconds";
    // Within a showing's turn (a degree), as the two readings fall between showings.
    EXPECT_NEAR(view.bg->node().transform().localEulerAngles().z - raysFrom,
                2 * CharacterScript::RAYS_DEGREES_PER_SECOND, 1.001);

    // A short turn's ring, whose edge needs twenty pictures a second, is shown that often once the turn's look
    // has settled, and fills.
    auto lan = other("lan");
    lan->countDown(4);
    const double ringStart = engine->clock().seconds();
    while (engine->clock().seconds() < ringStart + 1) pacer.frame();
    const std::uint64_t ringFrames = pacer.frames(), ringShown = pacer.changedFrames();
    while (engine->clock().seconds() < ringStart + 2) pacer.frame();
    EXPECT_NEAR(static_cast<double>(pacer.changedFrames() - ringShown), 20, 2);
    EXPECT_LE(pacer.frames() - ringFrames, pacer.changedFrames() - ringShown + 2);
    EXPECT_NEAR(ringFill(*lan), 0.5f, 0.05f);
}

// Seats that sit down at different times turn their decorations together: in every frame each VIP seat shows the
// rays, the sparkles and the glow at the same angle and scale as the others (so that one turned copy serves all).
TEST_F(SeatViewTest, VipSeatsThatCameAtDifferentTimesTurnTheirDecorationsInStep) {
    auto g = seated(GAME_ID_TIENLEN, {"lan"});
    g->addPlayer("rich", 5'000'000, 0, 7, true, 0, "", "");
    g->updateAllPlayersViewPosition(false);
    advance(0.77);
    g->addPlayer("richer", 9'000'000, 0, 7, true, 0, "", "");
    g->updateAllPlayersViewPosition(false);
    frames(1);
    auto first = other("rich"), second = other("richer");
    ASSERT_TRUE(first->checkVIP() && second->checkVIP());
    const CharacterScript &a = *first->viewControl, &b = *second->viewControl;
    auto transform = [](const engine::Ref<engine::Image>& image) -> engine::Transform& {
        return image->node().transform();
    };
    for (bool paced : {false, true}) {
        if (paced) engine->setAmbientStep(engine::FramePacer::AMBIENT_SECONDS);
        float rays = transform(a.bg).localEulerAngles().z, glow = transform(a.bg1).localScale().x;
        int turned = 0, pulsed = 0;
        for (int i = 0; i < 60; ++i) {
            advance(engine::Time::FIXED_DELTA);
            SCOPED_TRACE(std::string(paced ? "paced" : "unpaced") + ", step " + std::to_string(i));
            EXPECT_EQ(transform(a.bg).localEulerAngles().z, transform(b.bg).localEulerAngles().z);
            EXPECT_EQ(transform(a.bg2).localEulerAngles().z, transform(b.bg2).localEulerAngles().z);
            EXPECT_EQ(transform(a.bg1).localScale().x, transform(b.bg1).localScale().x);
            turned += transform(a.bg).localEulerAngles().z != rays;
            pulsed += transform(a.bg1).localScale().x != glow;
            rays = transform(a.bg).localEulerAngles().z, glow = transform(a.bg1).localScale().x;
        }
        // Not a vacuous match: in the 1.2 s the rays turn at their pace (five times a second), the glow at its own.
        EXPECT_GE(turned, 5);
        EXPECT_GE(pulsed, 11);
    }
}

// At a table with VIP seats and a running turn ring, paced as a window paces them, a showing walks only the
// decorations and the ring again: each list presented is what a walk of the whole table gives, and in two seconds
// of showings the table itself is not walked again.
TEST_F(SeatViewTest, AShowingOfTheDecorationsAndTheRingWalksOnlyThemAndShowsWhatAWholeWalkGives) {
    auto g = seated(GAME_ID_TIENLEN);
    g->addPlayer("rich", 5'000'000, 0, 7, true, 0, "", "");
    g->addPlayer("richer", 9'000'000, 0, 7, true, 0, "", "");
    g->updateAllPlayersViewPosition(false);
    engine->setAmbientStep(engine::FramePacer::AMBIENT_SECONDS);
    ASSERT_TRUE(other("rich")->checkVIP());
    other("lan")->countDown(15);
    advance(1);  // the seats have settled from their coming
    const std::uint64_t whole = engine->wholeWalks(), again = engine->decorationWalks();
    int shown = 0;
    for (int i = 0; i < 100; ++i) {
        const std::uint64_t presented = engine->headless()->framesPresented();
        advance(engine::Time::FIXED_DELTA);
        if (engine->headless()->framesPresented() == presented) continue;
        ++shown;
        engine::DrawList walked;
        walked.screen = engine::Engine::screenSize();
        engine::DrawWalker walker(walked, engine->backend().textMeasurer(), walked.screen);
        for (auto& root : engine->roots()) walker.walk(*root);
        EXPECT_EQ(engine->lastDrawList(), walked) << "step " << i;
    }
    EXPECT_GE(shown, 19);
    EXPECT_EQ(engine->wholeWalks(), whole);
    EXPECT_GE(engine->decorationWalks() - again, static_cast<std::uint64_t>(shown));
}

// What players send each other through the server: a chat line or a thrown item is drawn for the seat the server
// relays it for, whatever name the sender wrote, and shown literally; a kick is the server's to refuse.
#include <gtest/gtest.h>

#include <string>

#include "app/dialogs/SDialog.h"
#include "base/MessageLog.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "session/routing/TableMessageRouter.h"
#include "support/DevServer.h"
#include "table/TableTestSupport.h"
#include "table/control/GameSceneControl.h"
#include "table/model/GameIds.h"
#include "table/scene/GameNotification.h"

namespace {

using table_test::TIEN_LEN;

class TableChatTest : public table_test::TableTest {};

float distance(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

TEST_F(TableChatTest, ChatAndThrownItemsComeFromTheSeatTheServerNames) {
    test_support::DevServer server("tables.json");
    signIn(server, "chatter", TIEN_LEN);
    GameScene& scene = openTable();
    ASSERT_TRUE(nextPacket());  // stable: lan, chatter, minh
    auto g = game();
    auto me = g->getPlayer("chatter"), lan = g->getPlayer("lan"), minh = g->getPlayer("minh");
    ASSERT_TRUE(me && lan && minh);
    frames(30);  // the seats have reached their places

    // The client writes someone else's name; the server relays the line for the seat that sent it.
    connection->sendChatInGame("lan", "Xin chào <b>cả bàn</b>", "", "");
    ASSERT_TRUE(nextPacket());
    ASSERT_TRUE(bubbleShown(*me));
    EXPECT_EQ(bubbleText(*me), "Xin chào <b>cả bàn</b>") << "shown as written, not as markup";
    EXPECT_FALSE(bubbleShown(*lan));
    EXPECT_EQ(MessageLog::instance().messagesList().back(), " # chatter: Xin chào <b>cả bàn</b>")
        << "as the seat writes it";
    engine->advance(4.9, engine::Time::FIXED_DELTA);
    EXPECT_TRUE(bubbleShown(*me));
    engine->advance(0.2, engine::Time::FIXED_DELTA);
    EXPECT_FALSE(bubbleShown(*me)) << "the bubble goes 5 s after its line";

    connection->sendChatInGame("lan", "", "*f2", "minh");
    ASSERT_TRUE(nextPacket());
    engine::Node* flying = scene.cardLayer->findChild("FlyEmoItem");
    ASSERT_TRUE(flying);
    EXPECT_EQ(flying->get<engine::Image>()->sprite(), "emofly_2");
    const auto at = flying->transform().worldPosition();
    EXPECT_LT(distance(at, me->rectTransform->transform().worldPosition()),
              distance(at, lan->rectTransform->transform().worldPosition()))
        << "the item leaves from the sender's seat";
    engine->advance(CharacterScript::FLY_SECONDS / 2, engine::Time::FIXED_DELTA);
    ASSERT_TRUE(scene.cardLayer->findChild("FlyEmoItem")) << "in flight";
    EXPECT_GT(distance(flying->transform().worldPosition(), me->rectTransform->transform().worldPosition()), 1);
    engine->advance(CharacterScript::FLY_SECONDS / 2 + 0.05, engine::Time::FIXED_DELTA);
    EXPECT_FALSE(scene.cardLayer->findChild("FlyEmoItem")) << "gone once it landed";
    ASSERT_TRUE(minh->viewControl->emo->node().activeSelf()) << "and lands on its target";
    EXPECT_EQ(minh->viewControl->emo->sprite().rfind("emoplayer_2_", 0), 0u) << minh->viewControl->emo->sprite();
}

TEST_F(TableChatTest, AKickIsGatedByTheInterfaceAndRefusedByTheServer) {
    test_support::DevServer server("tables.json");
    signIn(server, "kicker", TIEN_LEN);
    GameScene& scene = openTable();
    ASSERT_TRUE(nextPacket());  // stable: lan hosts
    auto g = game();
    EXPECT_EQ(g->requestKick("minh"), Game::Kick::NotHost);
    EXPECT_EQ(scene.dialogInstance->content->text(), "Bạn phải là người chủ bàn mới được kick người chơi cùng.");
    frames(5);
    EXPECT_TRUE(recorded(server, {R"("evt":"ktable")"}).empty()) << "the interface sends nothing";

    // A client that asks all the same (its view of the host was out of date) is answered with a notice.
    connection->sendKickPlayer("minh");
    ASSERT_TRUE(nextPacket());
    GameNotification& notice = *scene.controllerControl->gameNotification;
    EXPECT_TRUE(notice.isShowing());
    EXPECT_EQ(notice.content->text(), " ^ Chỉ chủ bàn mới được mời người chơi ra khỏi bàn.");
    EXPECT_TRUE(g->getPlayer("minh")) << "the player stays";
    engine->advance(4.1, engine::Time::FIXED_DELTA);
    EXPECT_FALSE(notice.isShowing());
}

}  // namespace

namespace {

struct Table {
    const char* name;
    int gameId;
};
void PrintTo(const Table& table, std::ostream* out) {
    *out << table.name;
}

const Table TABLES[] = {
    {"TienLen", GAME_ID_TIENLEN}, {"Sam", GAME_ID_SAM},     {"MauBinh", GAME_ID_BINH},  {"Poker", GAME_ID_POKER},
    {"Lieng", GAME_ID_LIENG},     {"NineK", GAME_ID_9K},    {"XiTo", GAME_ID_XITO},     {"Tala", GameType::TALA},
    {"XocDia", GameType::XOCDIA}, {"Chan", GameType::CHAN}, {"Dummy", GameType::DUMMY},
};

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class OwnChatLine : public table_test::TableTest, public ::testing::WithParamInterface<Table> {};

// The user's own chat line, said before the hand (the ready button over the user's seat where the table offers
// one), is read in full: its bubble meets neither that button nor the user's picture.
TEST_P(OwnChatLine, StandsClearOfTheReadyButtonAndTheSeat) {
    const int id = GetParam().gameId;
    offlineTable(id, "me");
    GameScene& scene = openTable();
    TableMessageRouter::inject(
        id, JSONNode::object()
                .add("evt", "stable")
                .add("data", R"({"N":"B","M":1000,"Id":3,"T":0,"AG":10,"V":0,"ArrP":[{"N":"lan","AG":400000,)"
                             R"("isStart":true},{"N":"me","AG":500000,"isStart":false},{"N":"minh","AG":300000,)"
                             R"("isStart":true}]})")
                .toChannelText());
    engine->advance(1, engine::Time::FIXED_DELTA);  // the seats have reached their places
    auto me = game()->thisPlayer;
    ASSERT_TRUE(me && me->viewControl && me->image_avatar);
    TableMessageRouter::inject(id, R"({"evt":"chattable","Name":"me","Data":"Đợi mình chút nhé, mình vào ngay"})");
    frames(2);
    ASSERT_TRUE(bubbleShown(*me));
    const engine::Rect bubble = me->viewControl->chatTransform->transform().screenRect();
    EXPECT_FALSE(overlap(bubble, me->image_avatar->node().transform().screenRect())) << "the bubble covers the picture";
    engine::Button* ready = scene.controllerControl->btn_start.get();
    if (ready && ready->node().activeInHierarchy()) {
        EXPECT_FALSE(overlap(bubble, ready->node().transform().screenRect())) << "the bubble meets the ready button";
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, OwnChatLine, ::testing::ValuesIn(TABLES),
                         [](const ::testing::TestParamInfo<Table>& info) { return std::string(info.param.name); });

}  // namespace

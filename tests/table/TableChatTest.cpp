// What players send each other through the server: a chat line or a thrown item is drawn for the seat the server
// relays it for, whatever name the sender wrote, and shown literally; a kick is the server's to refuse.
#include <gtest/gtest.h>

#include <string>

#include "app/dialogs/SDialog.h"
#include "base/MessageLog.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "support/DevServer.h"
#include "table/TableTestSupport.h"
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
    EXPECT_EQ(MessageLog::instance().messagesList().back(), " # chatter: Xin chào <b>cả bàn</b>") << "as the seat writes it";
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

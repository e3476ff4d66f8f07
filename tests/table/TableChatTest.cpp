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
    ASSERT_TRUE(me->viewControl->chatBubble->node().activeSelf());
    EXPECT_EQ(me->viewControl->chatText->plainText(), "Xin chào <b>cả bàn</b>") << "shown as written, not as markup";
    EXPECT_FALSE(lan->viewControl->chatBubble->node().activeSelf());
    EXPECT_EQ(MessageLog::instance().messagesList().back(), "chatter: Xin chào <b>cả bàn</b>");
    engine->advance(3.1, engine::Time::FIXED_DELTA);
    EXPECT_FALSE(me->viewControl->chatBubble->node().activeSelf()) << "the bubble goes after 3 s";

    connection->sendChatInGame("lan", "", "*f2", "minh");
    ASSERT_TRUE(nextPacket());
    engine::Node* flying = scene.effectLayer->findChild("emofly");
    ASSERT_TRUE(flying);
    EXPECT_EQ(flying->get<engine::Image>()->sprite(), "emofly_2");
    const auto at = flying->transform().worldPosition();
    EXPECT_LT(distance(at, me->rectTransform->transform().worldPosition()),
              distance(at, lan->rectTransform->transform().worldPosition()))
        << "the item leaves from the sender's seat";
    engine->advance(GameScene::THROW_SECONDS + 0.05, engine::Time::FIXED_DELTA);
    EXPECT_LT(distance(flying->transform().worldPosition(), minh->rectTransform->transform().worldPosition()), 1)
        << "and lands on its target";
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

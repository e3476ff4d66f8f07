// From the sign-in form to the lobby against devserver: the login response makes the connection the
// application's and chooses the game, the login data and the room list move the user from the login scene to the
// home scene, and the home screen's game choice, answered with a room list, moves on to the lobby. A refused
// sign-in shows why, and closing that dialog outside the login scene goes back to it.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>

#include "FlowRig.h"
#include "app/dialogs/Toast.h"
#include "app/session/SessionPacketHandlers.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "lobby/home/HomeScene.h"
#include "lobby/login/LoginScene.h"
#include "protocol/packets/SessionPackets.h"
#include "session/routing/PacketRouter.h"

namespace {

using namespace flowtest;
namespace proto = game::io::protocol;

TEST(SignInFlowTest, SignInMovesFromTheLoginSceneToTheHomeSceneAndOnToTheLobby) {
    test_support::DevServer server(test_support::DevServer::scenarioPath("signin.json"));
    FlowRig rig(&server);
    rig.open(GameApplication::LOGINSCENE);
    auto* login = dynamic_cast<LoginScene*>(SuperScene::instance());
    ASSERT_TRUE(login);
    // This server has no boot documents: the chain stops at once and leaves the form to the user.
    ASSERT_TRUE(rig.runUntil([] { return !FlowRig::overlayShown(); }));
    engine::testing::typeText(login->text_acc->node(), "lananh", false);
    engine::testing::typeText(login->text_pass->node(), "secret-pw", false);
    // With no game list and no server list the sign-in is refused with the network message, nothing reaches the
    // game server, and the configuration is asked for again.
    const std::size_t asked = server.httpRecordLines().size();
    ASSERT_TRUE(FlowRig::click(*FlowRig::button("LoginPanel/LoginButton")));
    EXPECT_EQ(FlowRig::dialogText(), Strings::instance()->common_network_error());
    EXPECT_FALSE(login->attemptPath());
    ASSERT_TRUE(rig.runUntil([&] { return server.httpRecordLines().size() > asked; })) << "the chain is asked again";
    rig.engine.frames(10);
    EXPECT_TRUE(recorded(server, {"LoginRequestPacket"}).empty());
    FlowRig::dialog()->dismiss();
    rig.engine.frames(1);

    // The home grid offers what the operator's list would have: the sign-in goes.
    OperatorGame::games = {8005, 8004};
    ASSERT_TRUE(FlowRig::click(*FlowRig::button("LoginPanel/LoginButton")));
    // The waiting overlay shows at once (looked at before any frame runs: on a loaded machine the sign-in's answers
    // may all be handled within the frames that wait for the connect, and close it again).
    EXPECT_TRUE(FlowRig::overlayShown());
    // The connect runs on a worker: the screen goes on drawing meanwhile.
    ASSERT_TRUE(rig.runUntil([&] { return login->connection() && login->connection()->isConnected(); }));
    std::shared_ptr<ServerClient> signedIn = login->connection();
    ASSERT_TRUE(signedIn);

    ASSERT_TRUE(rig.runUntil([] { return SuperScene::instance() && SuperScene::instance()->isHomeScene(); }));
    EXPECT_EQ(GameApplication::user().id, 1001);
    EXPECT_EQ(GameApplication::user().ag, 500000);
    EXPECT_EQ(GameApplication::connection(), signedIn) << "the login response makes it the application's";
    EXPECT_TRUE(signedIn->isConnected());
    EXPECT_FALSE(FlowRig::overlayShown()) << "the room list closes the sign-in's waiting overlay";
    EXPECT_EQ(DB::getInstance().getLoginStatus(), 0) << "set by the login data, cleared by the room list";
    auto stored = DB::getInstance().getStoredUserLoginInfo();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, "lananh");
    EXPECT_EQ(stored->password, "secret-pw");

    // The home screen's game choice; its room list opens the lobby.
    ASSERT_TRUE(FlowRig::click(*FlowRig::button("GameScroll/Content/Game8005")));
    ASSERT_TRUE(rig.runUntil([] { return engine::Scenes::current() == GameApplication::LOBBYSCENE; }));
    // The stake ladder comes in the room list's wake and may be handled a few frames after the lobby opens.
    EXPECT_TRUE(rig.runUntil([] { return !GameApplication::stakeList.empty(); }));
    EXPECT_EQ(GameApplication::stakeList, (std::vector<int>{100, 500, 1000}));
    ASSERT_EQ(GameApplication::connection()->roomList.size(), 2u);
    EXPECT_TRUE(GameApplication::connection()->roomList[1].isFree);

    std::vector<std::string> scenes;
    for (const auto& line : rig.lines(" scene: ")) scenes.push_back(line.substr(line.find(" scene: ") + 8));
    EXPECT_EQ(scenes, (std::vector<std::string>{GameApplication::LOGINSCENE, GameApplication::HOMESCENE,
                                                GameApplication::LOBBYSCENE}));
    EXPECT_EQ(rig.lines("step 1").size(), 1u);
    EXPECT_EQ(rig.lines("step 4").size(), 1u);

    // What devserver received, in order: the sign-in, the game choice, the referrer, the gift query and the home
    // screen's game choice. The sign-in document never reaches the client's log.
    ASSERT_TRUE(server.waitForRecord([](const auto& lines) {
        int choices = 0;
        for (const auto& l : lines) choices += l.find("selectG") != std::string::npos;
        return choices == 2;
    }));
    std::vector<std::string> received;
    for (const auto& line : server.recordLines()) {
        if (line.find("LoginRequestPacket") != std::string::npos) received.push_back("LoginRequestPacket");
        for (const char* evt : {"\\\"selectG\\\"", "\\\"ref\\\"", "\"evt\":7"})
            if (line.find(evt) != std::string::npos) received.push_back(evt);
    }
    EXPECT_EQ(received, (std::vector<std::string>{"LoginRequestPacket", "\\\"selectG\\\"", "\\\"ref\\\"", "\"evt\":7",
                                                  "\\\"selectG\\\""}))
        << "record:\n"
        << [&] {
               std::string all;
               for (const auto& l : server.recordLines()) all += l + "\n";
               return all;
           }();
    EXPECT_EQ(rig.lines("secret-pw").size(), 0u);
    EXPECT_EQ(rig.lines("test-sign-id").size(), 0u);

    // For a reader of the test's output: where the client went and what the server received.
    std::cout << "client log, scene changes and routing:\n";
    for (const auto& line : rig.log.all())
        if (line.find(" scene: ") != std::string::npos || line.find("step ") != std::string::npos ||
            line.find("ServiceTransportPacket: {") != std::string::npos)
            std::cout << "  " << line << "\n";
    std::cout << "devserver record:\n";
    for (const auto& line : server.recordLines()) std::cout << "  " << line << "\n";
}

// The texts of a refused sign-in, by code and message, on a login response handed to the class-id table as the
// connection hands a received one.
TEST(SignInFlowTest, ARefusedSignInShowsTheServersMessageOrTheTextOfItsCode) {
    FlowRig rig;
    rig.open(GameApplication::LOGINSCENE);
    const Strings& t = *Strings::instance();
    struct Case {
        proto::Enums::ResponseStatus status;
        int pid, code;
        std::string message, shown;
    };
    const std::vector<Case> cases = {
        {proto::Enums::ResponseStatus::FAILED, 0, -1, "", t.common_login_error_1()},
        {proto::Enums::ResponseStatus::FAILED, 0, -2, "", t.common_login_error_2()},
        {proto::Enums::ResponseStatus::FAILED, 0, -3, "", t.common_login_error_3()},
        {proto::Enums::ResponseStatus::DENIED, 0, -4, "", t.common_login_error_4()},
        {proto::Enums::ResponseStatus::FAILED, 0, -5, "", t.common_login_error_5()},
        {proto::Enums::ResponseStatus::FAILED, 0, -6, "", t.common_login_error_6()},
        {proto::Enums::ResponseStatus::FAILED, 0, 0, "", t.common_sign_error()},
        {proto::Enums::ResponseStatus::FAILED, 0, -7, "", t.common_sign_error()},
        {proto::Enums::ResponseStatus::FAILED, 0, -3, "Tài khoản <b>bị khóa</b>", "Tài khoản &lt;b>bị khóa&lt;/b>"},
        // OK with no player id is refused too.
        {proto::Enums::ResponseStatus::OK, 0, 0, "", t.common_sign_error()},
    };
    auto connection = ServerClient::create();
    for (const auto& c : cases) {
        SuperScene::instance()->showWaittingDialog("…");
        proto::LoginResponsePacket packet("lan", c.pid, c.status, c.code, c.message, {});
        PacketRouter::dispatch(*connection, packet);
        EXPECT_FALSE(FlowRig::overlayShown()) << c.code;
        EXPECT_EQ(FlowRig::dialogText(), c.shown) << c.code << " " << c.message;
        EXPECT_EQ(GameApplication::connection(), nullptr) << "a refusal leaves the application's connection";
        // Closing it in the login scene loads nothing.
        FlowRig::dialog()->dismiss();
        rig.engine.frames(1);
        EXPECT_EQ(engine::Scenes::current(), GameApplication::LOGINSCENE);
    }
}

TEST(SignInFlowTest, ClosingARefusalOutsideTheLoginSceneGoesBackToIt) {
    FlowRig rig;
    GameApplication::setConnection(FlowRig::standInConnection());
    rig.open(GameApplication::HOMESCENE);
    ASSERT_TRUE(SuperScene::instance()->isHomeScene());
    proto::LoginResponsePacket packet("lan", 0, proto::Enums::ResponseStatus::FAILED, -3, "", {});
    PacketRouter::dispatch(*GameApplication::connection(), packet);
    ASSERT_TRUE(FlowRig::dialogShown());
    FlowRig::dialog()->dismiss();
    rig.engine.frames(2);
    EXPECT_EQ(engine::Scenes::current(), GameApplication::LOGINSCENE);
}

// Against devserver: a refused account gets its text; the social network is signed out of; the connection stays
// open for the next try.
TEST(SignInFlowTest, TheServersRefusalReachesTheLoginScene) {
    test_support::DevServer server(test_support::DevServer::scenarioPath("demo.json"));
    FlowRig rig(&server);
    rig.open(GameApplication::LOGINSCENE);
    rig.social->signInWithReadPermissions({"public_profile"}, nullptr);
    ASSERT_TRUE(rig.social->isSignedIn());
    auto* login = dynamic_cast<LoginScene*>(SuperScene::instance());
    ASSERT_TRUE(login);
    OperatorGame::games = {8005};  // what the operator's list would have: this server has no boot documents
    login->attemptLogin("wrongpass", "secret-pw", false);
    EXPECT_TRUE(FlowRig::overlayShown());
    ASSERT_TRUE(rig.runUntil([] { return FlowRig::dialogShown(); }));
    EXPECT_EQ(FlowRig::dialogText(), Strings::instance()->common_login_error_3());
    EXPECT_FALSE(FlowRig::overlayShown());
    EXPECT_FALSE(rig.social->isSignedIn());
    EXPECT_TRUE(login->connection()->isConnected());
    EXPECT_FALSE(GameApplication::isClicklogin) << "any packet ends the sign-in click";
}

// Sign-ins that fail at the socket, against devserver: whatever the server does (reset, a frame of no known class,
// half a frame, silence), before or after it read the sign-in, the attempt ends on the form with the network
// message, once both attempts have had their time, and the form takes the next one.
TEST(SignInFlowTest, ASignInThatFailsAtTheSocketEndsWithTheNetworkMessage) {
    struct Case {
        const char* about;
        const char* steps;
    };
    const Case cases[] = {
        {"reset after the sign-in", R"([{"expect": "LoginRequestPacket"}, {"close": true}])"},
        {"reset at once", R"([{"close": true}])"},
        {"a frame of no known class",
         R"([{"expect": "LoginRequestPacket"}, {"raw": "00 00 00 09 FE 00 00 00 01"}, {"hang": true}])"},
        {"garbage at once", R"([{"raw": "FF FF FF FF FF FF FF FF"}, {"hang": true}])"},
        {"half a frame",
         R"([{"expect": "LoginRequestPacket"}, {"raw": "00 00 00 40 0B 00 03 6C 61"}, {"hang": true}])"},
        {"silence", R"([{"expect": "LoginRequestPacket"}, {"hang": true}])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.about);
        shelltest::TempFolder folder;
        const auto path = folder.path() / "faults.json";
        std::ofstream(path) << R"({"timeout_ms": 5000, "ping": false, "steps": )" << c.steps << "}";
        test_support::DevServer server(path.string());
        FlowRig rig(&server);
        rig.open(GameApplication::LOGINSCENE);
        auto* login = dynamic_cast<LoginScene*>(SuperScene::instance());
        ASSERT_TRUE(login);
        ASSERT_TRUE(rig.runUntil([] { return !FlowRig::overlayShown(); }));
        OperatorGame::games = {8005};
        // The configuration chain of this server (it has no boot documents) toasts the same text first.
        const std::string toastLine = "Toast: " + Strings::instance()->common_network_error();
        const std::size_t toasted = rig.lines(toastLine).size();
        login->attemptLogin("lananh", "secret-pw", false);
        ASSERT_TRUE(FlowRig::overlayShown());
        auto toastShown = [&] {
            Toast* toast = FlowRig::scene() ? FlowRig::scene()->toastInstance.get() : nullptr;
            return toast && toast->isShown() && rig.lines(toastLine).size() > toasted;
        };
        ASSERT_TRUE(rig.runUntil([&] { return toastShown() || FlowRig::dialogShown(); }, 20000))
            << "the attempt never ended";
        EXPECT_TRUE(toastShown()) << "dialog: " << FlowRig::dialogText();
        EXPECT_FALSE(FlowRig::overlayShown());
        EXPECT_FALSE(FlowRig::dialogShown()) << FlowRig::dialogText();
        EXPECT_EQ(engine::Scenes::current(), GameApplication::LOGINSCENE);
        EXPECT_EQ(rig.lines("secret-pw").size(), 0u);
    }
}

}  // namespace

// The client in a real X window: its own Xvfb, build/ferro-club on the showcase, a click through xdotool and
// captures of the window through ImageMagick's import; and the road of `make run` against devserver's demo, driven
// by clicks and keys as a person would drive it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "KeyringSession.h"  // test_support::onPath
#include "e2e/Processes.h"
#include "support/DevServer.h"

namespace {

namespace fs = std::filesystem;

// Where the showcase's behaviour puts "Đã đánh!": centred, 80 units below the middle, 420 x 64 units, pulsing
// up to 1.15 times that.
constexpr float LABEL_Y = -80, LABEL_W = 420 * 1.15f, LABEL_H = 64 * 1.15f;
// PlayButton: anchored bottom-right at (-150, 130), 210 x 64 units.
constexpr float PLAY_X = -150, PLAY_Y = 130;

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "import"})
            if (!test_support::onPath(tool)) GTEST_SKIP() << tool << " missing (scripts/install-deps installs it)";
        std::string pattern = (fs::temp_directory_path() / "ferro-window-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        for (const char* sub : {"config", "cache", "data"}) fs::create_directories(folder / sub);
    }
    void TearDown() override {
        client.reset();
        x.reset();
        std::error_code ignored;
        if (!folder.empty()) fs::remove_all(folder, ignored);
    }

    // The client keeps its files in the test's folder and plays sound nowhere.
    std::vector<std::string> environment() const {
        return x->environment({"HOME=" + folder.string(), "XDG_CONFIG_HOME=" + (folder / "config").string(),
                               "XDG_CACHE_HOME=" + (folder / "cache").string(),
                               "XDG_DATA_HOME=" + (folder / "data").string(), "SDL_AUDIODRIVER=dummy"});
    }
    std::string log() const {
        std::ifstream in(folder / "client.log");
        return {std::istreambuf_iterator<char>(in), {}};
    }
    e2e::RunResult tool(const std::vector<std::string>& argv) const { return e2e::run(argv, environment(), 10000); }
    // The client's window by its title (empty when it does not show within 10 s).
    std::string findWindow() const {
        std::string window;
        e2e::pollUntil(
            [&] {
                auto found = tool({"xdotool", "search", "--name", "^Ferro Club$"});
                if (found.status == 0) window = found.output.substr(0, found.output.find('\n'));
                return !window.empty();
            },
            10000);
        return window;
    }
    std::optional<e2e::Picture> capture(const std::string& window) const {
        fs::path shot = folder / "shot.ppm";
        auto r = tool({"import", "-silent", "-window", window, "-depth", "8", "ppm:" + shot.string()});
        if (r.status != 0) return std::nullopt;
        return e2e::readPpm(shot);
    }
    // Captures until the window shows a drawn picture (not the blank window before the first frame) twice in a row.
    std::optional<e2e::Picture> settled(const std::string& window) const {
        std::optional<e2e::Picture> last, now;
        auto done = [&] { return now && last && *now == *last && e2e::distinctColours(*now) > 64; };
        e2e::pollUntil(
            [&] {
                last = std::exchange(now, capture(window));
                return done();
            },
            10000);
        if (done()) return now;
        return std::nullopt;
    }

    fs::path folder;
    std::unique_ptr<e2e::XServer> x;
    std::unique_ptr<e2e::Process> client;
};

TEST_F(WindowTest, TheShowcaseOpensAWindowAndAClickOnPlayChangesThePicture) {
    x = std::make_unique<e2e::XServer>();
    ASSERT_TRUE(x->ready()) << x->error();
    client = std::make_unique<e2e::Process>(
        std::vector<std::string>{std::string(FERRO_BIN_DIR) + "/ferro-club", "--scene", "showcase"}, environment(),
        folder / "client.log");
    ASSERT_TRUE(client->started());

    // The start-up line names the window's size and how frames are paced.
    const std::regex line(R"(\[info\] Window (\d+)x(\d+) "Ferro Club", renderer \S+( with vsync|, 60 fps limiter))");
    std::smatch m;
    std::string text;
    ASSERT_TRUE(e2e::pollUntil(
        [&] {
            text = log();
            return std::regex_search(text, m, line) || client->exited();
        },
        10000))
        << text;
    ASSERT_FALSE(client->exited()) << text;
    const int width = std::stoi(m[1]), height = std::stoi(m[2]);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);

    // The window goes by its title, at the size the log named.
    const std::string window = findWindow();
    ASSERT_FALSE(window.empty());
    auto geometry = tool({"xdotool", "getwindowgeometry", "--shell", window});
    EXPECT_NE(geometry.output.find("WIDTH=" + std::to_string(width) + "\n"), std::string::npos) << geometry.output;
    EXPECT_NE(geometry.output.find("HEIGHT=" + std::to_string(height) + "\n"), std::string::npos) << geometry.output;

    // The pointer rests on PlayButton first, so that a hovered look is part of the picture before the click.
    const float scale = width / 1280.0f;
    const int playX = static_cast<int>((1280 + PLAY_X) * scale), playY = static_cast<int>(height - PLAY_Y * scale);
    auto moved = tool({"xdotool", "mousemove", "--window", window, std::to_string(playX), std::to_string(playY)});
    ASSERT_EQ(moved.status, 0) << moved.output;
    auto still = settled(window);
    ASSERT_TRUE(still) << "the still showcase never gave the same drawn picture twice";
    EXPECT_EQ(still->width, width);
    EXPECT_EQ(still->height, height);

    auto clicked = tool({"xdotool", "click", "--window", window, "1"});
    ASSERT_EQ(clicked.status, 0) << clicked.output;
    // The played label appears where the behaviour puts it.
    const int boxW = static_cast<int>(LABEL_W * scale), boxH = static_cast<int>(LABEL_H * scale);
    const int boxX = width / 2 - boxW / 2, boxY = static_cast<int>(height / 2 - LABEL_Y * scale) - boxH / 2;
    std::size_t inBox = 0, outside = 0;
    ASSERT_TRUE(e2e::pollUntil(
        [&] {
            auto now = capture(window);
            if (!now || now->width != width || now->height != height) return false;
            inBox = outside = 0;
            for (int y = 0; y < height; ++y)
                for (int px = 0; px < width; ++px) {
                    if (now->at(px, y) == still->at(px, y)) continue;
                    bool in = px >= boxX && px < boxX + boxW && y >= boxY && y < boxY + boxH;
                    ++(in ? inBox : outside);
                }
            return inBox > 400;
        },
        10000))
        << inBox << " pixels changed in the label's box, " << outside << " elsewhere";

    // Asked to end, the client ends cleanly.
    EXPECT_EQ(client->stop(), 0) << log();
}

// Where the road's controls stand on a 1280 x 720 window (the layouts' places, from the top-left corner). The
// home grid's tiles go row by row in two rows, 160 apart, the first column's centre at x 416, the rows' at y 259
// and 449; its seventh column lies past the grid's right edge (x 1271) until the grid is dragged.
struct Point {
    int x, y;
};
constexpr Point ACCOUNT_FIELD{934, 202}, PASSWORD_FIELD{934, 292}, TIEN_LEN_TILE{486, 259}, FIRST_ROOM_TAB{400, 132},
    FIRST_TABLE{270, 265}, LOBBY_CHAT{750, 670}, CHAT_FIELD{520, 668};

// The road of `make run` up to the home screen: the client against devserver's demo, signed in with the
// keyboard as a person does it.
class DemoWindowTest : public WindowTest {
  protected:
    // `clientSettings` go to the client as --set options, before devserver's.
    void signIn(const std::vector<std::string>& clientSettings = {}) {
        x = std::make_unique<e2e::XServer>();
        ASSERT_TRUE(x->ready()) << x->error();
        std::vector<std::string> argv{std::string(FERRO_BIN_DIR) + "/ferro-club"};
        for (const auto& setting : clientSettings) {
            argv.push_back("--set");
            argv.push_back(setting);
        }
        for (const auto& setting : server.settingOverrides()) {
            argv.push_back("--set");
            argv.push_back(setting);
        }
        client = std::make_unique<e2e::Process>(argv, environment(), folder / "client.log");
        ASSERT_TRUE(client->started());
        // The configuration chain has filled the payment switches by the time the form is the user's.
        ASSERT_TRUE(seen("PaymentManager.card_enable")) << log();
        window = findWindow();
        ASSERT_FALSE(window.empty());
        // A click into each field and its text typed at once after it, with no pause (as a password manager or a
        // fast typist does), then Enter: the form's own key. The waiting overlay of the chain may still be
        // closing, so the whole is repeated until the sign-in starts (a click the overlay takes leaves no field to
        // type into).
        auto clickAndType = [&](Point p, const std::string& text) {
            return tool({"xdotool", "mousemove", "--window", window, std::to_string(p.x), std::to_string(p.y), "click",
                         "--window", window, "1", "type", "--window", window, "--delay", "5", text})
                .status;
        };
        ASSERT_TRUE(e2e::pollUntil(
            [&] {
                EXPECT_EQ(clickAndType(ACCOUNT_FIELD, "demo01"), 0);
                EXPECT_EQ(clickAndType(PASSWORD_FIELD, "secret-pw"), 0);
                tool({"xdotool", "key", "--window", window, "Return"});
                return e2e::pollUntil([&] { return log().find("sign-in: game 8005") != std::string::npos; }, 1500);
            },
            10000))
            << log();
        ASSERT_TRUE(seen("scene: " + std::string("HomeScene"))) << log();
        ASSERT_TRUE(server.waitForRecord([](const auto& lines) {
            for (const auto& l : lines)
                if (l.find("LoginRequestPacket") != std::string::npos && l.find("demo01") != std::string::npos)
                    return true;
            return false;
        }));
        // Both texts arrived whole: the first key after each click kept its letter.
        const auto signIns = server.recordLinesWith({"LoginRequestPacket"});
        ASSERT_FALSE(signIns.empty());
        EXPECT_NE(signIns.back().find("secret-pw"), std::string::npos) << "a key typed right after the click was lost";
    }
    bool seen(const std::string& part, int limitMs = 15000) const {
        return e2e::pollUntil([&] { return log().find(part) != std::string::npos || client->exited(); }, limitMs) &&
               !client->exited();
    }
    void clickAt(Point p) const {
        EXPECT_EQ(tool({"xdotool", "mousemove", "--window", window, std::to_string(p.x), std::to_string(p.y)}).status,
                  0);
        EXPECT_EQ(tool({"xdotool", "click", "--window", window, "1"}).status, 0);
    }

    // Clicks at `p` until the log shows `part` (a click the screen was not ready for yet is made again).
    bool clickUntilLogged(Point p, const std::string& part) const {
        return e2e::pollUntil(
            [&] {
                clickAt(p);
                return e2e::pollUntil([&] { return log().find(part) != std::string::npos; }, 1000);
            },
            10000);
    }

    // The demo as `make run` plays it; a fixture whose test plays a whole hand may have the bots answer at once
    // (devserver's --quick-tables): the hand's road is the same, without a person's pace.
    explicit DemoWindowTest(std::vector<std::string> serverArgs = {})
        : server(test_support::DevServer::Options{"demo.json", FERRO_WEB_DIR, false, std::move(serverArgs)}) {}

    test_support::DevServer server;
    std::string window;
};

TEST_F(DemoWindowTest, TheRoadSignsInWithTheKeyboardEntersAGameAndJoinsATableWhereAHandIsDealt) {
    ASSERT_NO_FATAL_FAILURE(signIn());

    ASSERT_TRUE(e2e::pollUntil(
        [&] {
            clickAt(TIEN_LEN_TILE);
            return e2e::pollUntil([&] { return log().find("Click Game Icon: 8005") != std::string::npos; }, 1000);
        },
        10000))
        << log();
    ASSERT_TRUE(seen("scene: LobbyScene")) << log();
    ASSERT_TRUE(clickUntilLogged(FIRST_ROOM_TAB, "TableSnapshotListPacket")) << log();
    // The first slot of the first page.
    ASSERT_TRUE(clickUntilLogged(FIRST_TABLE, "scene: GameScene")) << log();
    ASSERT_TRUE(server.waitForRecord([](const auto& lines) {
        for (const auto& l : lines)
            if (l.find("JoinRequestPacket") != std::string::npos && l.find("\"seat\":255") != std::string::npos)
                return true;
        return false;
    }));
    // At the table devserver's bots sit down and the hand is dealt.
    EXPECT_TRUE(seen(R"(GameTransportPacket: {"evt":"stable")")) << log();
    EXPECT_TRUE(seen(R"(GameTransportPacket: {"evt":"lc","Arr":[)")) << log();
    EXPECT_EQ(log().find("secret-pw"), std::string::npos) << "the password never reaches the log";
    EXPECT_EQ(client->stop(), 0) << log();
}

// The chat room of `make run`: from the lobby's chat button, a private line typed and sent with Enter goes to
// devserver, whose demo answers it on the private channel; the answer arrives at the room.
TEST_F(WindowTest, TheLobbysChatButtonOpensTheChatRoomWhereAPrivateLineGoesOutAndItsAnswerArrives) {
    test_support::DevServer server("demo.json", FERRO_WEB_DIR);
    x = std::make_unique<e2e::XServer>();
    ASSERT_TRUE(x->ready()) << x->error();
    std::vector<std::string> argv{std::string(FERRO_BIN_DIR) + "/ferro-club"};
    for (const auto& setting : server.settingOverrides()) {
        argv.push_back("--set");
        argv.push_back(setting);
    }
    client = std::make_unique<e2e::Process>(argv, environment(), folder / "client.log");
    ASSERT_TRUE(client->started());
    auto seen = [&](const std::string& part, int limitMs = 15000) {
        return e2e::pollUntil([&] { return log().find(part) != std::string::npos || client->exited(); }, limitMs) &&
               !client->exited();
    };
    ASSERT_TRUE(seen("PaymentManager.card_enable")) << log();
    const std::string window = findWindow();
    ASSERT_FALSE(window.empty());
    auto clickAt = [&](Point p) {
        EXPECT_EQ(tool({"xdotool", "mousemove", "--window", window, std::to_string(p.x), std::to_string(p.y)}).status,
                  0);
        EXPECT_EQ(tool({"xdotool", "click", "--window", window, "1"}).status, 0);
    };
    ASSERT_TRUE(e2e::pollUntil(
        [&] {
            clickAt(ACCOUNT_FIELD);
            tool({"xdotool", "type", "--window", window, "--delay", "5", "demo01"});
            tool({"xdotool", "key", "--window", window, "Tab"});
            tool({"xdotool", "type", "--window", window, "--delay", "5", "secret-pw"});
            tool({"xdotool", "key", "--window", window, "Return"});
            return e2e::pollUntil([&] { return log().find("sign-in: game 8005") != std::string::npos; }, 1500);
        },
        10000))
        << log();
    ASSERT_TRUE(seen("scene: HomeScene")) << log();
    ASSERT_TRUE(e2e::pollUntil(
        [&] {
            clickAt(TIEN_LEN_TILE);
            return e2e::pollUntil([&] { return log().find("Click Game Icon: 8005") != std::string::npos; }, 1000);
        },
        10000))
        << log();
    ASSERT_TRUE(seen("scene: LobbyScene")) << log();
    ASSERT_TRUE(e2e::pollUntil(
        [&] {
            clickAt(LOBBY_CHAT);
            return e2e::pollUntil([&] { return log().find("scene: TabsScene") != std::string::npos; }, 1000);
        },
        10000))
        << log();
    ASSERT_TRUE(e2e::pollUntil(
        [&] {
            clickAt(CHAT_FIELD);
            tool({"xdotool", "type", "--window", window, "--delay", "5", "@ThuHa chao ban"});
            tool({"xdotool", "key", "--window", window, "Return"});
            return server.waitForRecord(
                [](const auto& lines) {
                    for (const auto& l : lines)
                        if (l.find(R"("evt":16,"T":4)") != std::string::npos &&
                            l.find(R"("NN":"ThuHa","D":"chao ban")") != std::string::npos)
                            return true;
                    return false;
                },
                1500);
        },
        10000))
        << log();
    EXPECT_TRUE(seen(R"(ServiceTransportPacket: {"evt":"16","T":4,"N":"Thu Hà#2")")) << log();
    EXPECT_EQ(client->stop(), 0) << log();
}

}  // namespace

namespace {

// The slot machine's preview: its spin button stands in the bar below the reels, the reels in the middle.
constexpr Point SLOT_SPIN{1030, 658};
constexpr int REELS_LEFT = 290, REELS_RIGHT = 990, REELS_TOP = 110, REELS_BOTTOM = 540;

TEST_F(WindowTest, ASpinOfTheSlotMachineRunsItsReelsInTheWindow) {
    x = std::make_unique<e2e::XServer>();
    ASSERT_TRUE(x->ready()) << x->error();
    client = std::make_unique<e2e::Process>(
        std::vector<std::string>{std::string(FERRO_BIN_DIR) + "/ferro-club", "--scene", "preview-slots"}, environment(),
        folder / "client.log");
    ASSERT_TRUE(client->started());
    const std::string window = findWindow();
    ASSERT_FALSE(window.empty()) << log();
    auto still = settled(window);
    ASSERT_TRUE(still) << "the machine never gave the same drawn picture twice";
    ASSERT_EQ(still->width, 1280);

    ASSERT_EQ(
        tool({"xdotool", "mousemove", "--window", window, std::to_string(SLOT_SPIN.x), std::to_string(SLOT_SPIN.y)})
            .status,
        0);
    ASSERT_EQ(tool({"xdotool", "click", "--window", window, "1"}).status, 0);
    // The preview answers the request; the reels run, so most of their window changes.
    std::size_t changed = 0;
    ASSERT_TRUE(e2e::pollUntil(
        [&] {
            auto now = capture(window);
            if (!now || now->width != still->width) return false;
            changed = 0;
            for (int y = REELS_TOP; y < REELS_BOTTOM; ++y)
                for (int px = REELS_LEFT; px < REELS_RIGHT; ++px) changed += now->at(px, y) == still->at(px, y) ? 0 : 1;
            return changed > (REELS_RIGHT - REELS_LEFT) * (REELS_BOTTOM - REELS_TOP) / 3;
        },
        10000))
        << changed << " pixels of the reels changed";
    EXPECT_EQ(client->stop(), 0) << log();
}

}  // namespace

// The football tile, the first match's home-win odds, the bet dialog's amount and OK (the places on 1280 x 720).
constexpr Point FOOTBALL_TILE{896, 449}, FIRST_HOME_WIN{815, 273}, BET_AMOUNT{640, 462}, BET_OK{640, 600};

TEST_F(DemoWindowTest, AFootballBetIsPlacedWithTheMouseAndTheKeyboard) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_TRUE(e2e::pollUntil(
        [&] {
            clickAt(FOOTBALL_TILE);
            return e2e::pollUntil([&] { return log().find("scene: TabsScene") != std::string::npos; }, 1000);
        },
        10000))
        << log();
    // Once the list has come from the demo's web host, the first match's odds open the bet dialog.
    ASSERT_TRUE(e2e::pollUntil(
        [&] {
            clickAt(FIRST_HOME_WIN);
            return e2e::pollUntil([&] { return log().find("football bet dialog: match 501") != std::string::npos; },
                                  1000);
        },
        10000))
        << log();
    clickAt(BET_AMOUNT);
    tool({"xdotool", "type", "--window", window, "--delay", "5", "1000"});
    clickAt(BET_OK);
    ASSERT_TRUE(server.waitForRecord(
        [](const auto& lines) {
            for (const auto& l : lines)
                if (l.find(R"(\"evt\":\"fb\", \"AG\":1000, \"Bet\":1, \"ID\":501)") != std::string::npos) return true;
            return false;
        },
        10000))
        << log();
    // devserver takes it, and the client says so.
    EXPECT_TRUE(seen("Toast: Đặt cược thành công!")) << log();
    EXPECT_EQ(client->stop(), 0) << log();
}

// The home grid dragged to its end (180 units to the left) shows its seventh column, Lieng over 9K; at their
// tables the betting buttons' middle one checks or calls.
constexpr Point GRID_DRAG_FROM{1100, 354}, GRID_DRAG_TO{700, 354}, LIENG_TILE{1196, 259}, NINEK_TILE{1196, 449},
    CHECK_OR_CALL{950, 668};
// The grid's two rows of tiles span some 900 x 350 pixels: moved 180 units, most of them change; a tile's hover look
// changes a few thousand.
constexpr std::size_t GRID_MOVED_PIXELS = 100000;

class BettingWindowTest : public DemoWindowTest {
  protected:
    BettingWindowTest() : DemoWindowTest({"--quick-tables"}) {}

    // From the home grid to the game's first table, where the user checks or calls at every turn of one hand
    // until devserver settles it.
    void playAHand(Point tile, int gameId) {
        ASSERT_NO_FATAL_FAILURE(signIn());
        const std::string entered = "Click Game Icon: " + std::to_string(gameId);
        // The tile is clicked only once the grid has moved: a drag taken before the home screen's grid is laid out
        // moves nothing, and a click then lands on the tile that stands there before the grid moves (at 9K's
        // place, the roulette's). The grid moved when most of its picture changed, not a tile's hover look.
        const auto home = settled(window);
        ASSERT_TRUE(home) << "the home screen never stood still";
        ASSERT_TRUE(e2e::pollUntil(
            [&] {
                tool({"xdotool",
                      "mousemove",
                      "--window",
                      window,
                      std::to_string(GRID_DRAG_FROM.x),
                      std::to_string(GRID_DRAG_FROM.y),
                      "mousedown",
                      "1",
                      "mousemove",
                      "--window",
                      window,
                      "900",
                      std::to_string(GRID_DRAG_FROM.y),
                      "mousemove",
                      "--window",
                      window,
                      std::to_string(GRID_DRAG_TO.x),
                      std::to_string(GRID_DRAG_TO.y),
                      "mouseup",
                      "1"});
                const bool moved = e2e::pollUntil(
                    [&] {
                        auto now = capture(window);
                        return now && now->width == home->width && now->height == home->height &&
                               e2e::differingPixels(*now, *home) > GRID_MOVED_PIXELS;
                    },
                    1000);
                if (!moved) return false;
                clickAt(tile);
                return e2e::pollUntil([&] { return log().find(entered) != std::string::npos; }, 1000);
            },
            10000))
            << log();
        ASSERT_TRUE(seen("scene: LobbyScene")) << log();
        ASSERT_TRUE(clickUntilLogged(FIRST_ROOM_TAB, "TableSnapshotListPacket")) << log();
        ASSERT_TRUE(clickUntilLogged(FIRST_TABLE, "scene: GameScene")) << log();
        ASSERT_TRUE(seen(R"(GameTransportPacket: {"evt":"lc")")) << log();
        // One click at each of the user's turns (the user's seat is "demo"), once its buttons show; the buttons
        // stay until devserver's answer comes, so a second click would be a second request.
        auto count = [](const std::string& text, const std::string& part) {
            std::size_t n = 0;
            for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
            return n;
        };
        const std::string myTurn = " demo counting down", call = R"(send: {"evt":"bt"})",
                          finish = R"(GameTransportPacket: {"evt":"finish")";
        ASSERT_TRUE(e2e::pollUntil(
            [&] {
                const std::string text = log();
                if (text.find(finish) != std::string::npos) return true;
                const std::size_t calls = count(text, call);
                if (count(text, myTurn) > calls) {
                    clickAt(CHECK_OR_CALL);
                    e2e::pollUntil([&] { return count(log(), call) > calls; }, 1500);
                }
                return false;
            },
            60000))
            << log();
        EXPECT_GE(count(log(), call), 1u) << "the user checked or called: " << log();
        for (const auto& refused : server.recordLinesWith({"demo_refused"})) ADD_FAILURE() << refused;
        EXPECT_EQ(client->stop(), 0) << log();
    }
};

TEST_F(BettingWindowTest, TheLiengTileOpensItsTableWhereAHandIsPlayedToTheFinish) {
    playAHand(LIENG_TILE, 8010);
}

TEST_F(BettingWindowTest, TheNineKTileOpensItsTableWhereAHandIsPlayedToTheFinish) {
    playAHand(NINEK_TILE, 8020);
}

// Where the top-up road's controls stand on a 1280 x 720 window (from the top-left corner): the home bar's
// "Nạp Gold", the top-up screen's card way, the card form's serial and PIN fields and its top-up button.
constexpr Point NAP_GOLD{1050, 48}, CARD_WAY{172, 284}, SERIAL_FIELD{510, 190}, PIN_FIELD{860, 190},
    CARD_TOP_UP{1140, 190};

TEST_F(DemoWindowTest, NapGoldOpensTheTopUpScreenWhoseCardFormTopsUpThroughTheCardPage) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_TRUE(e2e::pollUntil(
        [&] {
            clickAt(NAP_GOLD);
            return e2e::pollUntil([&] { return log().find("scene: PaymentScene") != std::string::npos; }, 1500);
        },
        10000))
        << log();
    // The configuration's ways: the card way chosen, a card typed in and topped up.
    ASSERT_TRUE(seen("size ====> ")) << log();
    clickAt(CARD_WAY);
    clickAt(SERIAL_FIELD);
    tool({"xdotool", "type", "--window", window, "--delay", "5", "10009876543"});
    clickAt(PIN_FIELD);
    tool({"xdotool", "type", "--window", window, "--delay", "5", "7123&type=x#"});
    clickAt(CARD_TOP_UP);
    ASSERT_TRUE(seen(" result: 0")) << log();
    ASSERT_TRUE(server.waitForHttpRecord([](const auto& lines) {
        for (const auto& l : lines)
            if (l.find("/card.php") != std::string::npos && l.find(R"("ma":"7123&type=x#")") != std::string::npos &&
                l.find(R"("so":"10009876543")") != std::string::npos)
                return true;
        return false;
    })) << "the PIN arrives whole";
    // The balance is asked for again, and neither the PIN nor the serial reaches the log.
    EXPECT_TRUE(seen(R"(send: {"evt":"uag"})")) << log();
    for (const char* secret : {"7123&type=x#", "7123%26type", "10009876543"})
        EXPECT_EQ(log().find(secret), std::string::npos) << secret;
    EXPECT_EQ(client->stop(), 0) << log();
}

// The roulette's places on a 1280 x 720 window: the home grid's tile, the number 17 on the board under the
// whole-table camera and under the board's, the spin button and the way out.
constexpr Point ROULETTE_TILE{1216, 449}, CELL_17_WHOLE{811, 308}, CELL_17_BOARD{715, 285}, SPIN{1200, 662},
    LEAVE{1200, 36};

TEST_F(DemoWindowTest, TheRouletteTileOpensTheTableWhereARoundIsPlayedAndLeft) {
    // The camera's moves, the ball's run and the result's show at six times their pace: the road is the same, in a
    // sixth of the time (the waits for the camera below are half of what they were at the real pace).
    ASSERT_NO_FATAL_FAILURE(signIn({"clock_rate=6"}));
    auto record = [&](const std::string& part) {
        return server.waitForRecord(
            [&](const auto& lines) {
                for (const auto& l : lines)
                    if (l.find(part) != std::string::npos) return true;
                return false;
            },
            25000);
    };
    ASSERT_TRUE(e2e::pollUntil(
        [&] {
            clickAt(ROULETTE_TILE);
            return e2e::pollUntil([&] { return log().find("Click Game Icon: ") != std::string::npos; }, 1000);
        },
        10000))
        << log();
    ASSERT_TRUE(seen("Click Game Icon: 9006")) << log();
    ASSERT_TRUE(seen("scene: Roulette")) << log();

    // The first click brings the camera to the board; then a chip on 17, and the spin.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    clickAt(CELL_17_WHOLE);
    std::this_thread::sleep_for(std::chrono::milliseconds(750));
    clickAt(CELL_17_BOARD);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    clickAt(SPIN);
    ASSERT_TRUE(record("\"evt\":\"rlm\"")) << log();
    ASSERT_TRUE(record("\"Num\":\"17;\"")) << log();
    // devserver draws, the ball runs and stops, the result shows and the table reports the end of the show.
    ASSERT_TRUE(record("\"evt\":\"frl\"")) << log();
    ASSERT_TRUE(record(R"(\"evt\":\"frl\",\"AG\")")) << log();
    clickAt(LEAVE);
    ASSERT_TRUE(seen("scene: HomeScene", 5000)) << log();
    EXPECT_EQ(client->stop(), 0) << log();
}

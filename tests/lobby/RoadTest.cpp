// The road to a table against devserver's demo: the boot chain's requests as the web host records them, the
// sign-in form, the home grid and the game entry, the lobby's rooms and paged tables, the join, create and
// join-by-number requests, the update dialog of each mode, the remembered sign-in and the sign-in's IPv6 retry.
#include <gtest/gtest.h>

#include <set>

#include <rapidjson/document.h>

#include "app/DB.h"
#include "app/dialogs/Toast.h"
#include "app/session/FlowRig.h"
#include "base/StateReset.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Slider.h"
#include "json/JSONNode.h"
#include "lobby/home/GameListControl.h"
#include "lobby/home/HomeScene.h"
#include "lobby/login/BootConfig.h"
#include "lobby/login/LoginScene.h"
#include "lobby/rooms/JoinTableDialog.h"
#include "lobby/rooms/LobbyScene.h"
#include "lobby/rooms/NewTableOptions.h"
#include "lobby/tables/PagedTableScreen.h"

namespace {

using namespace flowtest;

// Query and form stay lists of pairs instead of maps, so a test can compare the order in which the
// fields went out and would notice a repeated one.
struct Request {
    std::string method, path;
    std::vector<std::pair<std::string, std::string>> query, form;
};

// The web host's record, one entry a request, its query and form fields in the order they came.
std::vector<Request> requests(const test_support::DevServer& server) {
    // The whole record is read again on each call and nothing is remembered between calls. A test
    // that waits for one more request therefore takes the size first and waits until it grows.
    std::vector<Request> out;
    for (const auto& line : server.httpRecordLines()) {
        rapidjson::Document d;
        d.Parse(line.c_str());
        // A line that is not a JSON object is passed over, so an index into the result counts
        // parsed requests, not lines of the record.
        if (d.HasParseError() || !d.IsObject()) continue;
        auto pairs = [&](const char* key) {
            std::vector<std::pair<std::string, std::string>> kv;
            // A request without this part gives an empty list. The values must be JSON strings,
            // since GetString accepts nothing else.
            if (d.HasMember(key) && d[key].IsObject())
                for (auto& m : d[key].GetObject()) kv.emplace_back(m.name.GetString(), m.value.GetString());
            return kv;
        };
        // Method and path are read without a check: each recorded object has to carry both.
        out.push_back({d["method"].GetString(), d["path"].GetString(), pairs("query"), pairs("form")});
    }
    return out;
}

// The names alone, still in order, for forms whose values are checked one by one or not at all.
std::vector<std::string> keys(const std::vector<std::pair<std::string, std::string>>& kv) {
    std::vector<std::string> k;
    for (const auto& p : kv) k.push_back(p.first);
    return k;
}

// Null once another scene has taken over, so after a sign-in this no longer finds the form. It is
// looked up on each call because the current scene changes during a test.
LoginScene* loginScene() {
    return dynamic_cast<LoginScene*>(SuperScene::instance());
}

// The path is relative to the current scene's root node. The result is null without a scene, so
// tests that use it at once rely on both the scene and the path being there.
engine::Node* at(const std::string& path) {
    return FlowRig::scene() ? FlowRig::scene()->node().findChild(path) : nullptr;
}

void dismissDialog() {
    if (SuperScene* scene = SuperScene::instance()) scene->dismissDialog();
}

// Counts over the server's whole record. The numbers the tests expect are totals since the server
// started, not since the previous step.
std::size_t count(const test_support::DevServer& server, const std::vector<std::string>& parts) {
    return recorded(server, parts).size();
}

// The demo's road up to its lobby: the chain, the form's sign-in, the home screen and a click on Tien Len.
class DemoRoad : public ::testing::Test {
  protected:
    // The server is declared before the rig because the rig is given its address: members are
    // built in this order and destroyed in reverse, so the server outlives the rig that talks to
    // it.
    test_support::DevServer server{"demo.json", "demo"};
    FlowRig rig{&server};

    // Googletest skips the test body when an ASSERT fails here, so the tests below can use
    // loginScene() without checking it first.
    void SetUp() override {
        GameApplication::osTextSource = [] { return std::string("Android OS 9 / API-28 (PKQ1)"); };
        rig.engine.advance(3.5);  // three whole seconds since start-up: the "?p=" suffix
        rig.open(GameApplication::LOGINSCENE);
        ASSERT_TRUE(loginScene());
        // Three recorded requests only show that the server was asked. The overlay must be gone
        // too before the test reads what the last answer filled in.
        ASSERT_TRUE(rig.runUntil([&] { return requests(server).size() >= 3 && !FlowRig::overlayShown(); }));
    }
    // The source is static and would otherwise feed the made-up OS text to tests that run later in
    // the same process.
    void TearDown() override { GameApplication::osTextSource = nullptr; }

    // Goes through the real input fields instead of calling the login directly, so what is typed
    // passes through the form on its way to the packet. It returns once the home scene is current;
    // pointers into the login scene should not be used after it.
    void signIn(const std::string& name) {
        engine::testing::typeText(loginScene()->text_acc->node(), name, false);
        // Enter in the password field submits the form, as its sign-in button does.
        engine::testing::typeText(loginScene()->text_pass->node(), "secret-pw", true);
        ASSERT_TRUE(rig.runUntil([] { return SuperScene::instance() && SuperScene::instance()->isHomeScene(); }));
    }
    void toLobby() {
        signIn("demo01");
        ASSERT_TRUE(FlowRig::click(*FlowRig::button("GameScroll/Content/Game8005")));
        ASSERT_TRUE(rig.runUntil([] { return engine::Scenes::current() == GameApplication::LOBBYSCENE; }));
        // The scene's name changes before its screen is necessarily complete; two more frames give
        // it time to build what the tests then press.
        rig.engine.frames(2);
    }
};

// The requests are checked by position, so the order of the chain is part of the test: links
// first, then the registration, then the update information, whose path needs the id the
// registration returned.
TEST_F(DemoRoad, TheChainAsksForItsThreeDocumentsAndFillsTheConfiguration) {
    auto r = requests(server);
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(r[0].method, "GET");
    EXPECT_EQ(r[0].path, "/config_links");
    EXPECT_EQ(r[0].query, (std::vector<std::pair<std::string, std::string>>{{"p", "3"}}));
    // A first start registers: the default form fields, in their order.
    EXPECT_EQ(r[1].method, "POST");
    EXPECT_EQ(r[1].path, "/dis/register");
    EXPECT_EQ(keys(r[1].form),
              (std::vector<std::string>{"bundleID", "version", "operatorID", "publisher", "os", "encode"}));
    // Checked as fatal before the fields are indexed below: a shorter form would be read past its
    // end.
    ASSERT_EQ(r[1].form.size(), 6u);
    EXPECT_EQ(r[1].form[2].second, "502");
    EXPECT_EQ(r[1].form[4].second, "lumo_android");
    EXPECT_EQ(r[1].form[5].second, "1");
    // The registered id and the device id in the pattern, the cleaned OS text, "0" for a base64 reply.
    EXPECT_EQ(r[2].method, "GET");
    EXPECT_EQ(r[2].path, "/dis/update/7/device-7/Android OS 9 _ API-28 PKQ10");
    EXPECT_EQ(DB::getInstance().getStoredDisID(), 7);
    EXPECT_EQ(DB::getInstance().getStoredVersion(), GameApplication::versionname);

    EXPECT_EQ(loginScene()->hotline->text(), "Hotline: 1900 0000");
    EXPECT_EQ(OperatorGame::games,
              (std::vector<int>{8005, 8012, 8004, 8006, 8003, 8008, 8010, 8007, 8013, 8021, 1003, 1004, 9006, 8020}));
    EXPECT_EQ(GameApplication::boot.timeLoginV4, 6.0f);
    EXPECT_EQ(GetIPConfig::getIpByGameId(8004), std::optional<std::string>("127.0.0.1"));
    EXPECT_EQ(GetIPConfig::getIpByGameId(8003), std::nullopt) << "no entry: the default server, not the last one";
    EXPECT_FALSE(FlowRig::dialogShown()) << "no remembered record: the form waits for the user";
}

// Two things are checked along one road: an account made only of digits must not lose its leading
// zero by passing through a number, and a game the update information disables must be missing
// from the home grid.
TEST_F(DemoRoad, AnAccountOfDigitsGoesOutWholeAndTheGridLeavesOutDisabledGames) {
    // An update information that disables 9K, read again before the sign-in.
    const std::string demoUpdateInfo = GameApplication::boot.url_dis_get_update_info;
    GameApplication::boot.url_dis_get_update_info = server.webHost() + "/dis/update-disabled/%dis_id%/%dev_id%";
    // The chain has already left its requests in the record, so the wait below compares with this
    // count, not with zero.
    const std::size_t before = requests(server).size();
    loginScene()->getUpdateInfo(7, true);
    ASSERT_TRUE(rig.runUntil([&] { return requests(server).size() > before && !FlowRig::overlayShown(); }));
    // Only the address goes back. The disabled list from the answer stays in force, which is what
    // the grid is checked against further down.
    GameApplication::boot.url_dis_get_update_info = demoUpdateInfo;
    signIn("0912345");
    // The login travels as JSON text inside a JSON string, so the record holds it with escaped
    // quotes. Matching the closing quote as well makes sure the account is the whole value and not
    // just the start of a longer one.
    EXPECT_EQ(count(server, {"LoginRequestPacket", "\\\"Username\\\":\\\"0912345\\\""}), 1u)
        << "the account as typed, not 912345";
    auto* grid = SuperScene::instance()->node().findChild("GameScroll")->get<GameListControl>();
    ASSERT_TRUE(grid);
    // The same order as the operator's fourteen games with the last one gone: disabling a game
    // removes its tile and does not rearrange the others.
    EXPECT_EQ(grid->shownGames(),
              (std::vector<int>{8005, 8012, 8004, 8006, 8003, 8008, 8010, 8007, 8013, 8021, 1003, 1004, 9006}))
        << "8020 is disabled by the update information";
}

TEST_F(DemoRoad, FromTheHomeGridThroughTheRoomsAndPagesToATable) {
    signIn("demo01");
    auto* grid = SuperScene::instance()->node().findChild("GameScroll")->get<GameListControl>();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->shownGames(),
              (std::vector<int>{8005, 8012, 8004, 8006, 8003, 8008, 8010, 8007, 8013, 8021, 1003, 1004, 9006, 8020}))
        << "the demo disables no game";
    // A game on the server already signed in to: only the game choice goes out, and a second entry waits. The
    // answers wait in the connection meanwhile: the room list ends the entry in whichever frame it comes.
    ASSERT_TRUE(GameApplication::connection());
    GameApplication::connection()->lockProcessing();
    ASSERT_TRUE(FlowRig::click(*FlowRig::button("GameScroll/Content/Game8005")));
    auto* home = dynamic_cast<HomeScene*>(SuperScene::instance());
    ASSERT_TRUE(home && home->enteringGame());
    // With 8005 still waiting for its answer, this second entry must be refused: one line in the
    // log, and no "selectG" for 8012 in the record below.
    home->loginToGame(8012);
    EXPECT_EQ(rig.lines("a game entry is under way").size(), 1u);
    // The held answers are handled only from here on; without this the wait for the lobby would
    // never end.
    GameApplication::connection()->unLockProcessing();
    ASSERT_TRUE(rig.runUntil([] { return engine::Scenes::current() == GameApplication::LOBBYSCENE; }));
    rig.engine.frames(2);
    // The single login packet is the one from the sign-in. Entering a game on the same server must
    // not add a second.
    EXPECT_EQ(count(server, {"LoginRequestPacket"}), 1u);
    EXPECT_EQ(count(server, {"selectG", "8005"}), 2u);
    EXPECT_EQ(count(server, {"selectG", "8012"}), 0u);

    // The rooms' tabs, then the first room's tables.
    auto* lobby = dynamic_cast<LobbyScene*>(SuperScene::instance());
    ASSERT_TRUE(lobby);
    EXPECT_EQ(at("Tabs/listRoom/Room0/Text")->get<engine::Text>()->text(), "Phòng thường");
    EXPECT_EQ(at("Tabs/listRoom/Room2/Text")->get<engine::Text>()->text(), "Phòng miễn phí");
    EXPECT_FALSE(lobby->showingTables());
    ASSERT_TRUE(FlowRig::click(*FlowRig::button("Tabs/listRoom/Room0")));
    auto* view = at("Tables/TableList")->get<ScreenList>();
    ASSERT_TRUE(view);
    // The tables come with the server's answer to the room choice, so the list fills some frames
    // after the click.
    ASSERT_TRUE(rig.runUntil([&] { return view->tableList.size() == 8; }));
    EXPECT_TRUE(lobby->showingTables());
    EXPECT_EQ(count(server, {"selectR"}), 1u);
    EXPECT_EQ(view->numberScreen, 2);
    bool fullIsDisabled = false;
    for (const auto& t : view->tableList)
        if (t.id == 104) fullIsDisabled = t.disable;
    EXPECT_TRUE(fullIsDisabled);

    // The next page slides in; its first slot is the last table of the list.
    rig.engine.frames(1);
    ASSERT_TRUE(FlowRig::click(*FlowRig::button("Tables/Next")));
    // Slightly more than the slide takes, so the shown page is the new one and no longer in motion
    // when its slots are read.
    rig.engine.advance(PagedTableScreen::SLIDE_TIME + 0.05);
    EXPECT_EQ(view->state().currentScreen, 1);
    engine::Node* page = view->shownPage();
    ASSERT_TRUE(page);
    // A reference into the list, good only as long as the list is not refilled; the checks below
    // read its stake and its id through it.
    const TableGame& last = view->tableList.back();
    engine::Node& slot = page->childAt(0);
    EXPECT_EQ(slot.findChild("stake")->get<engine::Text>()->text(), BaseUtils::formatCurrency(last.mark));
    // A slot may carry a separate button child or take the press itself, so the click falls back
    // to the slot.
    engine::Node* button = slot.findChild("Button");
    ASSERT_TRUE(engine::testing::click(button ? *button : slot));
    ASSERT_TRUE(server.waitForRecord([&](const auto&) {
        return count(server, {"JoinRequestPacket", "\"tableid\":" + std::to_string(last.id), "\"seat\":255"}) == 1;
    }));
    // That is the full table, greyed last: the server refuses it, and the toast says why.
    ASSERT_EQ(last.id, 104);
    ASSERT_TRUE(rig.runUntil([] {
        SuperScene* s = SuperScene::instance();
        return s && s->toastInstance && s->toastInstance->isShown();
    }));
    EXPECT_EQ(SuperScene::instance()->toastInstance->text->text(), Strings::instance()->error2());
    // A refused join must also take down the waiting overlay, or the click on the next table could
    // not get through.
    EXPECT_FALSE(FlowRig::overlayShown());
    // The table beside it is open: the demo's join response opens the table scene.
    engine::Node& open = view->shownPage()->childAt(1);
    engine::Node* openButton = open.findChild("Button");
    ASSERT_TRUE(engine::testing::click(openButton ? *openButton : open));
    ASSERT_TRUE(rig.runUntil([] { return engine::Scenes::current() == GameApplication::GAMESCENE; }));
}

// Each tile of the home grid shows its own game's picture ("logo_<key>"), no two tiles the same one.
TEST_F(DemoRoad, EveryTileOfTheHomeGridShowsItsOwnGamesPicture) {
    signIn("demo01");
    auto* grid = SuperScene::instance()->node().findChild("GameScroll")->get<GameListControl>();
    ASSERT_TRUE(grid);
    // A set drops repeats, so its size matches the number of tiles only when no two share a
    // picture: fourteen tiles with one picture used twice would give thirteen.
    std::set<std::string> pictures;
    for (int id : grid->shownGames()) {
        const engine::Button* tile = FlowRig::button("GameScroll/Content/Game" + std::to_string(id));
        ASSERT_TRUE(tile) << id;
        const std::string shown = tile->node().get<engine::Image>()->sprite();
        EXPECT_EQ(shown, "logo_" + std::string(GameCatalogue::find(id)->key)) << id;
        pictures.insert(shown);
    }
    EXPECT_EQ(pictures.size(), grid->shownGames().size());
}

TEST_F(DemoRoad, CreateATableAndJoinOneByNumber) {
    toLobby();
    // Join by number: up to seven digits join; more close the dialog; what is no table number stays.
    ASSERT_TRUE(FlowRig::click(*FlowRig::button("Footer/JoinTable")));
    auto* dialog = at("JoinTableDialog")->get<JoinTableDialog>();
    ASSERT_TRUE(dialog && dialog->node().activeSelf());
    // The one number that is really sent stands last, because the server's answer to it opens a
    // message dialog that would get in the way of further cases.
    struct Case {
        std::string typed;
        bool staysOpen;
    } cases[] = {{"0", true}, {"-5", true}, {"12345678", false}, {"", false}, {"1234567", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Shown afresh for each case, since the case before may have closed it.
        dialog->show();
        dialog->input->setText(c.typed);
        ASSERT_TRUE(FlowRig::click(*dialog->btnJoin));
        EXPECT_EQ(dialog->node().activeSelf(), c.staysOpen);
    }
    ASSERT_TRUE(server.waitForRecord([&](const auto&) {
        return count(server, {"JoinRequestPacket", "\"tableid\":1234567", "\"seat\":255"}) == 1;
    }));
    // One packet over all five cases: neither the inputs that keep the dialog open, "0" and "-5",
    // nor those that close it, eight digits and the empty text, send anything.
    EXPECT_EQ(count(server, {"JoinRequestPacket"}), 1u);
    // No such table: the server says so, and the lobby stays.
    ASSERT_TRUE(rig.runUntil([] { return FlowRig::dialogShown(); }));
    EXPECT_EQ(FlowRig::dialogText(), "Không có bàn số 1234567.");
    EXPECT_EQ(engine::Scenes::current(), GameApplication::LOBBYSCENE);
    dismissDialog();
    // The refusal leaves the number dialog open, as the last case expects, so it is hidden by hand
    // before the footer is used again.
    dialog->node().setActive(false);
    rig.engine.frames(2);

    ASSERT_TRUE(FlowRig::click(*FlowRig::button("Footer/NewTable")));
    // The button first asks the server for the stakes, and the panel opens only when they arrive.
    ASSERT_TRUE(server.waitForRecord([&](const auto&) { return count(server, {R"("evt":"pctable")"}) == 1; }));
    // The demo's own options open the panel; these replace them.
    auto* panel = at("NewTableOptions")->get<NewTableOptions>();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(rig.runUntil([&] { return panel->node().activeSelf(); }));
    // The "data" value is itself JSON text in a string, hence the escaped quotes. Three known
    // stakes make the steps and slider positions below predictable, whatever the demo sent.
    FlowRig::inject(R"({"evt":"pctable","data":"[{\"M\":100,\"D\":1},{\"M\":500,\"D\":2},{\"M\":1000,\"D\":0}]"})");
    rig.engine.frames(2);
    ASSERT_TRUE(panel->node().activeSelf());
    EXPECT_EQ(panel->stakeValues->text(), "100");
    panel->plus();
    EXPECT_EQ(panel->stakeValues->text(), "500");
    panel->minusCapacity();
    // The capacity left here is the one the packet must carry later, both as "seats" and as
    // "Player".
    EXPECT_EQ(panel->tvSelectedCap->text(), "3");

    // A stake the user may not take: a message, nothing sent.
    panel->slider->setValue(1.0f);
    EXPECT_EQ(panel->stakeValues->text(), "1K");
    ASSERT_TRUE(FlowRig::click(*panel->newTableBtn));
    EXPECT_EQ(FlowRig::dialogText(), Strings::instance()->dialog_common_tableoptions_error_not_enough_gold());
    // A packet sent by mistake would need a few frames to go out, so the count is taken only after
    // them.
    rig.engine.frames(5);
    EXPECT_EQ(count(server, {"CreateTableRequestPacket"}), 0u);
    dismissDialog();
    rig.engine.frames(2);

    // A position between the ends: of the three stakes it falls on the middle one, 500.
    panel->slider->setValue(0.4f);
    EXPECT_EQ(panel->stakeValues->text(), "500");
    ASSERT_TRUE(FlowRig::click(*panel->newTableBtn));
    ASSERT_TRUE(server.waitForRecord([&](const auto&) { return count(server, {"CreateTableRequestPacket"}) == 1; }));
    // The integers are recorded as four bytes, highest first: 00 00 1f 45 is 8005, 00 00 01 f4 is
    // 500 and 00 00 13 88 is 5000. The packet is matched in two pieces, which leaves out the
    // name's bytes between them.
    auto sent = recorded(server, {"CreateTableRequestPacket"});
    // The exact packet: game, seats, then the parameters in order (the name's serialised bytes aside).
    for (
        const char* part :
        {R"("seq":1,"gameid":8005,"seats":3,"parameters":[{"key":"gameId","type":1,"value":{"hex":"00 00 1f 45"})",
         R"({"key":"Mark","type":1,"value":{"hex":"00 00 01 f4"},"int":500},{"key":"AG","type":1,"value":{"hex":"00 00 13 88"},"int":5000},{"key":"Vip","type":1,"value":{"hex":"00 00 00 00"},"int":0},{"key":"Player","type":1,"value":{"hex":"00 00 00 03"},"int":3}],"invitees":[]})"})
        EXPECT_NE(sent[0].find(part), std::string::npos) << part << "\n" << sent[0];
    // The demo makes the table and seats the user there.
    ASSERT_TRUE(rig.runUntil([] { return engine::Scenes::current() == GameApplication::GAMESCENE; }));
}

// The rule is tested by itself, with no scene or server. A mode above the known ones, 9 here,
// behaves like 5, while -1 has no dialog and no action at all.
TEST(UpdateRuleTest, EachModeChoosesItsDialogAndButtons) {
    using Rule = BootConfig::UpdateRule;
    using A = Rule::Action;
    using D = Rule::Dialog;
    struct Case {
        int mode;
        D dialog;
        A positive, negative;
    } cases[] = {{-1, D::None, A::Nothing, A::Nothing},           {0, D::None, A::Nothing, A::Nothing},
                 {1, D::TwoButtons, A::OpenAndQuit, A::Continue}, {2, D::OneButton, A::OpenAndQuit, A::Nothing},
                 {3, D::OneButton, A::Continue, A::Nothing},      {4, D::OneButton, A::Quit, A::Nothing},
                 {5, D::TwoButtons, A::CloseOnly, A::Continue},   {9, D::TwoButtons, A::CloseOnly, A::Continue}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Rule rule;
        rule.mode = c.mode;
        EXPECT_EQ(rule.dialog(), c.dialog);
        EXPECT_EQ(rule.positive(), c.positive);
        EXPECT_EQ(rule.negative(), c.negative);
        // This is what separates -1 from 0: both show nothing, but only 0 lets the chain go on by
        // itself.
        EXPECT_EQ(rule.continuesAtOnce(), c.mode == 0);
    }
}

// The second argument of decode tells whether the reply is base64 (1) or plain text (0). Plain
// text is handed back as it came; whether it holds an object is for document() to decide.
TEST(BootDocumentTest, RepliesAreReadByTheChainsRules) {
    // Base64 broken into lines decodes; what is not base64 or not an object is refused.
    EXPECT_EQ(BootConfig::decode("eyJpZCI6\r\nIDd9\n", 1), std::optional<std::string>(R"({"id": 7})"));
    EXPECT_EQ(BootConfig::decode("{not base64}", 1), std::nullopt);
    EXPECT_EQ(BootConfig::decode(R"({"id":7})", 0), std::optional<std::string>(R"({"id":7})"));
    // An array is valid JSON but no document; the second text breaks off and does not parse. Both
    // are refused.
    EXPECT_FALSE(BootConfig::document("[1,2]", "test"));
    EXPECT_FALSE(BootConfig::document("{", "test"));

    JSONParseResult parsed = JSONNode::parse(R"({"a":"TRUE","b":"false","c":"x","d":"12x","e":"","n":5})");
    ASSERT_TRUE(parsed);
    // A reference into the parse result, which has to stay alive for as long as the document is
    // read.
    const JSONNode& doc = parsed.node();
    // A text counts as true unless it is empty or "false"; "x" is therefore true. A missing key
    // reads as false.
    EXPECT_TRUE(BootConfig::readBool(doc, "a"));
    EXPECT_FALSE(BootConfig::readBool(doc, "b"));
    EXPECT_TRUE(BootConfig::readBool(doc, "c"));
    EXPECT_FALSE(BootConfig::readBool(doc, "e"));
    EXPECT_FALSE(BootConfig::readBool(doc, "missing"));
    // The whole text must be a number: "12x" gives 0, not 12.
    EXPECT_EQ(BootConfig::readInt(doc, "d"), 0);
    EXPECT_EQ(BootConfig::readInt(doc, "n"), 5);
    // The slash becomes an underscore, since in the address it would start a new path segment, and
    // the brackets are dropped.
    EXPECT_EQ(BootConfig::cleanOsText("Android OS 9 / API-28 (PKQ1)"), "Android OS 9 _ API-28 PKQ1");
    // The last digit is the reverse of the encode flag: flag 0 appends "1", so "iOS 12" ends as
    // "iOS 121". With the flag at 1 a "0" is appended, as in the path the chain test expects.
    EXPECT_EQ(BootConfig::updateInfoAddress("h/%dis_id%/%dev_id%", 3, "dev", "iOS 12", 0), "h/3/dev/iOS 121");
}

TEST(BootDocumentTest, ASecondUpdateInformationReplacesTheServerListAndTheDisabledGames) {
    FlowRig rig;
    auto apply = [](const std::string& text) {
        JSONParseResult parsed = JSONNode::parse(text);
        ASSERT_TRUE(parsed);
        BootConfig::applyUpdateInfo(parsed.node());
    };
    // Both documents touch 8005 and 8004, so a merge would show: 8004 would keep its address "b"
    // and stay disabled.
    apply(R"({"status":true,"ip_list":[{"id":8005,"ip":"a"},{"id":8004,"ip":"b"}],"disablegames":"8004;8006"})");
    apply(R"({"status":true,"ip_list":[{"id":8005,"ip":"c"}],"disablegames":"8013"})");
    EXPECT_EQ(GetIPConfig::getIpByGameId(8005), std::optional<std::string>("c"));
    EXPECT_EQ(GetIPConfig::getIpByGameId(8004), std::nullopt);
    EXPECT_FALSE(OperatorGame::isDisabled(8004));
    EXPECT_TRUE(OperatorGame::isDisabled(8013));
    EXPECT_EQ(GameApplication::boot.timeLoginV4, 0.0f) << "no \"ipv4_to_v6\": no wait before the IPv6 attempt";
}

TEST(BootDocumentTest, WhatTheThreeDocumentsFilledGoesBackWithTheProcesssRecords) {
    FlowRig rig;
    auto parse = [](const std::string& text) {
        JSONParseResult parsed = JSONNode::parse(text);
        EXPECT_TRUE(parsed);
        // An ASSERT cannot be used in a lambda that returns a value, so a failed parse is reported
        // and an empty object lets the test run on.
        return parsed ? std::move(parsed.node()) : JSONNode::object();
    };
    BootConfig::applyLinks(parse(R"({"url_dis_register":"http://dis/reg","url_dis_get_update_info":"http://dis/up"})"));
    BootConfig::applyUpdateInfo(parse(R"({"status":true,"fanpageURL":"http://fan","avatar_build":"http://av/%avaNO%",
        "minvip":3,"mingold":5000,"urlop21":"http://c1","ipv4_to_v6":2.5,"ipv6_to_v4":1.5})"));
    BootConfig::applyConfig(parse(R"({"url_payment_config_encode":"http://pay/config"})"));
    // A reference to the live record, so the checks after the reset see the values that are there
    // then, not a copy from before.
    const BootAddresses& boot = GameApplication::boot;
    // Makes sure the documents did fill the record; otherwise the empty texts after the reset
    // would prove nothing.
    ASSERT_EQ(boot.url_paymentconfig, "http://pay/config");
    ASSERT_EQ(boot.timeLoginV4, 2.5f);
    StateReset::runAll();
    for (const std::string* text : {&boot.url_dis_register, &boot.url_dis_get_update_info, &boot.fanpageURL,
                                    &boot.avatar_build, &boot.bt_c_01, &boot.url_paymentconfig})
        EXPECT_EQ(*text, "");
    EXPECT_EQ(boot.minVip, 0);
    EXPECT_EQ(boot.minGold, 0);
    // The reset value differs from what an update information without "ipv4_to_v6" leaves, which
    // is 0 and means no wait.
    EXPECT_EQ(boot.timeLoginV4, 6.0f) << "the wait before the IPv6 attempt as a fresh run has it";
    EXPECT_EQ(boot.timeLoginV6, 6.0f);
}

// The same modes as in the rule test, now through the real scene. Only answers that keep the
// application running are pressed, so modes 1 and 3 are each tried with one button and mode 5 with
// both.
TEST_F(DemoRoad, EveryUpdateModeShowsItsDialogAndContinuesOrStops) {
    struct Case {
        int mode;
        bool dialog, twoButtons;
        bool pressPositive;  // else the negative button (when there is a dialog)
        bool continues;
    } cases[] = {{-1, false, false, false, false},
                 {1, true, true, false, true},
                 {3, true, false, true, true},
                 {5, true, true, true, false},
                 {5, true, true, false, true}};
    LoginScene* login = loginScene();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // The hotline serves as the marker: it is emptied here, and only a chain that goes on past
        // the update information fills it again.
        login->hotline->setText("");
        GameApplication::boot.url_dis_get_update_info =
            server.webHost() + "/dis/update-mode" + std::to_string(c.mode) + "/%dis_id%/%dev_id%";
        const std::size_t before = requests(server).size();
        login->getUpdateInfo(7, true);
        ASSERT_TRUE(rig.runUntil([&] { return requests(server).size() > before && !FlowRig::overlayShown(); }));
        rig.engine.frames(2);
        ASSERT_EQ(FlowRig::dialogShown(), c.dialog);
        if (c.dialog) {
            // A dialog may lack its cancel or negative button, so each is tested for null before
            // it is asked whether it shows.
            SDialog* d = FlowRig::dialog();
            EXPECT_FALSE(d->cancel && d->cancel->node().activeSelf()) << "no close button";
            EXPECT_EQ(d->negative && d->negative->node().activeSelf(), c.twoButtons);
            ASSERT_TRUE(FlowRig::click(c.pressPositive ? *d->positive : *d->negative));
            rig.engine.frames(2);
            EXPECT_FALSE(FlowRig::dialogShown());
        }
        EXPECT_EQ(login->hotline->text(), c.continues ? "Hotline: 1900 0000" : "");
    }
}

// Nothing is typed or clicked here: the home scene can only be reached by the sign-in the chain
// starts from the stored record.
TEST(RememberedSignInTest, TheChainEndsInTheRememberedSignIn) {
    test_support::DevServer server("demo.json", "demo");
    FlowRig rig(&server);
    LoginInfo remembered;
    remembered.name = "demo01";
    remembered.password = "secret-pw";
    remembered.gameID = 8005;
    // Record and status are both stored before the scene opens, because the chain starts with the
    // scene and looks for them at its end.
    DB::getInstance().storeUserLoginInfo(remembered);
    DB::getInstance().storeLoginStatus(1);
    rig.open(GameApplication::LOGINSCENE);
    ASSERT_TRUE(rig.runUntil([] { return SuperScene::instance() && SuperScene::instance()->isHomeScene(); }));
    EXPECT_EQ(count(server, {"LoginRequestPacket", "demo01"}), 1u);
    EXPECT_EQ(GameApplication::user().loginInfo.host, "127.0.0.1") << "the server list's address for the game";
}

// The rig has no server, so each case has to be decided by the form itself. The cases also fix the
// order of the checks: an empty name asks for all fields, and the password's length is judged only
// once the name and the repeat are in order.
TEST(SignInFormTest, TheFormsChecksComeBeforeAnythingIsSent) {
    FlowRig rig;
    rig.open(GameApplication::LOGINSCENE);
    LoginScene* login = loginScene();
    ASSERT_TRUE(login);
    ASSERT_TRUE(rig.runUntil([] { return !FlowRig::overlayShown(); }));
    const Strings& t = *Strings::instance();
    struct Case {
        std::string name, pass, repeat;
        bool registering;
        std::string message;
    } cases[] = {
        {"abcde", "secret-pw", "", false, t.common_login_error_3()},
        {"abcdef", "12345", "", false, t.common_login_error_3()},
        {"", "secret-pw", "secret-pw", true, t.loginscene_warning_fill_all_fields()},
        {"abcdef", "secret-pw", "secret-px", true, t.loginscene_warning_repeat_pass_doesnt_match()},
        {"abcde", "secret-pw", "secret-pw", true, t.loginscene_warning_name_too_short()},
        {"abcdef", "a", "a", true, LoginScene::PASSWORD_TOO_SHORT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + "/" + c.pass);
        // The message of the case before is closed first, or its text could be mistaken for this
        // one's.
        dismissDialog();
        rig.engine.frames(1);
        if (c.registering) {
            login->regAccount(c.name, c.pass, c.repeat);
        } else {
            login->text_acc->setText(c.name);
            login->text_pass->setText(c.pass);
            login->login();
        }
        EXPECT_EQ(FlowRig::dialogText(), c.message);
        // The message alone would not show that the form stopped there; no sign-in attempt may
        // have begun either.
        EXPECT_FALSE(login->attemptPath());
    }
}

TEST(SignInRetryTest, NoAnswerOverIpv4WithinTheLimitSignsInOverIpv6) {
    test_support::DevServer server("ipv6_retry.json");
    FlowRig rig(&server);
    rig.open(GameApplication::LOGINSCENE);
    LoginScene* login = loginScene();
    ASSERT_TRUE(login);
    ASSERT_TRUE(rig.runUntil([] { return !FlowRig::overlayShown(); }));
    // Set after the chain has ended, so that the chain cannot write over it, and kept short so the
    // limit passes quickly.
    GameApplication::boot.timeLoginV4 = 0.5f;
    OperatorGame::games = {8005};  // what the operator's list would have: this server has no boot documents
    login->attemptLogin("demo01", "secret-pw", false);
    // The first login must have reached the server before the clock moves, or the later total of
    // two would not show one attempt over each protocol.
    ASSERT_TRUE(server.waitForRecord([&](const auto&) { return count(server, {"LoginRequestPacket"}) == 1; }));
    // Kept here because the retry replaces the scene's connection, and the old one is examined at
    // the end.
    auto first = login->connection();
    ASSERT_TRUE(first && !first->usesIpv6());
    // Just past the limit of 0.5 seconds, which sets off the second attempt.
    rig.engine.advance(0.6);
    ASSERT_TRUE(rig.runUntil([] { return SuperScene::instance() && SuperScene::instance()->isHomeScene(); }));
    EXPECT_EQ(count(server, {"LoginRequestPacket"}), 2u);
    ASSERT_TRUE(GameApplication::connection());
    EXPECT_TRUE(GameApplication::connection()->usesIpv6());
    // The close completes on the network thread: it is seen once that thread has run.
    EXPECT_TRUE(rig.runUntil([&] { return !first->isConnected(); })) << "the silent IPv4 connection is closed";
    EXPECT_EQ(rig.lines("signing in over IPv6").size(), 1u);
}

}  // namespace

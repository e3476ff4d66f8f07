// The web pages of the tab hub: the view's insets on the worked example, each page's address handed to the URL
// opener once per panel start (the page is on devserver), the rules list with its back button, and the
// addresses a page refuses.
#include <gtest/gtest.h>

#include "app/WebPageHosts.h"
#include "app/records/PaymentManager.h"
#include "app/session/FlowRig.h"
#include "engine/services/Http.h"
#include "engine/services/Services.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Text.h"
#include "hub/STabsScene.h"
#include "lobby/web/News.h"
#include "lobby/web/RuleItem.h"
#include "lobby/web/Rules.h"
#include "lobby/web/WebPages.h"
#include "lobby/web/WebViewPanel_DieuKhoan.h"
#include "lobby/web/WebViewPanel_GioiThieuDungSi.h"

namespace {

using namespace flowtest;

// Both calls pass screen height, canvas height, edition, then the left, right and bottom margins
// in canvas units. The results are pixels, so the margins grow with the ratio of the two heights.
TEST(WebPagesTest, TheViewsInsetsFollowTheEditionsContentArea) {
    // 1920 pixels high on a canvas 720 units high, no bottom margin.
    engine::WebViewInsets sablon = WebViewPanel_DieuKhoan::insets(1920, 720, GameApp::Sablon, 30, 30, 0);
    EXPECT_EQ(sablon.top, 518);
    // The bottom margin passed is zero, so all 38 pixels come from the edition's own share of the
    // height, about 2 % of 1920.
    EXPECT_EQ(sablon.bottom, 38);
    // The sides are scaled by height too: 1920 / 720 pixels per unit x 30 units = 80.
    EXPECT_EQ(sablon.left, 80);
    EXPECT_EQ(sablon.right, 80);
    // Elsewhere 15 % and 30 units at the top, 5 % and the panel's margin at the bottom.
    engine::WebViewInsets other = WebViewPanel_DieuKhoan::insets(1080, 720, GameApp::GKR, 30, 45, 20);
    EXPECT_EQ(other.top, 207);    // 1080 x (0.15 + 30/720) = 207
    EXPECT_EQ(other.bottom, 84);  // 1080 x (0.05 + 20/720) = 84
    EXPECT_EQ(other.left, 45);    // 1080 x 30/720
    EXPECT_EQ(other.right, 67);   // 67.5, towards zero
}

TEST(WebPagesTest, TheNewsPageSitsInsideItsEditionsInsets) {
    struct Case {
        GameApp edition;
        float designWidth, width, height;
        int top, left, bottom, right;
    };
    // Expected values run top, left, bottom, right. In the first case the top is 14.4 + 120 =
    // 134.4, cut to 134, and the bottom is 25.6, cut to 25. At twice the size the top is 268.8,
    // cut to 268 and not 2 x 134, so the cut comes after the scaling.
    const std::vector<Case> cases = {
        // 720 x (0.02 + 120/720), 720 x 145/720, 1280 x 0.02 (the width scales the bottom), 1280 x 30/1280.
        {GameApp::Sablon, 1280, 1280, 720, 134, 145, 25, 30},
        // Twice the pixels on the same canvas: every margin doubles, truncated towards zero.
        {GameApp::Sablon, 1280, 2560, 1440, 268, 290, 51, 60},
        {GameApp::GKR, 1280, 1280, 720, 116, 145, 51, 30},
        {GameApp::Orvane, 1280, 1280, 960, 174, 145, 25, 30},
    };
    for (const Case& c : cases) {
        engine::WebViewInsets in = News::insets(News::Layout::of(c.edition), c.designWidth, c.width, c.height);
        // Comparing the four insets as one vector prints them together on a failure, with the
        // edition and screen size that produced them.
        EXPECT_EQ(std::vector<int>({in.top, in.left, in.bottom, in.right}),
                  std::vector<int>({c.top, c.left, c.bottom, c.right}))
            << static_cast<int>(c.edition) << " " << c.width << "x" << c.height;
    }
}

// The deployment's settings with a list of page hosts, while it lives.
class PageHostSettings {
  public:
    // The sources are closed off from the machine: the config directory does not exist inside the
    // fresh temporary folder, and the environment lookup finds nothing. What remains is the given
    // overrides, with the page host list added last. The folder member is already built when this
    // body runs, although it is declared further down.
    explicit PageHostSettings(const std::string& pageHosts, std::vector<std::string> more = {}) {
        engine::Settings::Sources sources;
        sources.configDir = folder.path() / "no-config";
        sources.env = [](const std::string&) { return std::optional<std::string>(); };
        sources.overrides = std::move(more);
        sources.overrides.push_back(std::string(WebPageHosts::SETTING) + "=" + pageHosts);
        GameApplication::loadSettings(engine::Settings::load(sources));
    }
    // Restores the defaults, not whatever was loaded before, so two of these objects should not
    // overlap: the end of one would take the settings from the other.
    ~PageHostSettings() { GameApplication::loadSettings(engine::Settings::defaults()); }
    // A copy would load nothing itself, yet its destructor would bring back the defaults while the
    // original was still in use.
    PageHostSettings(const PageHostSettings&) = delete;
    PageHostSettings& operator=(const PageHostSettings&) = delete;

  private:
    engine::servicetest::TempDir folder;
};

// Pages open only on the hosts the settings name: the web-service and page hosts, and the list of page hosts
// (the fan page's, the store's). Whatever a document from outside names elsewhere stays closed, and the log says
// which host was refused.
TEST(WebPagesTest, PagesOpenOnlyOnTheHostsTheSettingsName) {
    test_support::LineRecorder log;
    // The console callback holds a reference to the local log, so it has to be removed before the
    // test returns.
    Debug::setConsole([&](Debug::Level, std::string_view line, const engine::Node*) { log.add(std::string(line)); });
    // The list has stray spaces and mixed case on purpose: the cases below expect both to be
    // ignored. An entry with a port matches on that port, so store.example opens on 8443 and not
    // on the https default. The two other settings add their own hosts, one written with scheme
    // and port and one as a bare name.
    PageHostSettings pages(" fans.example , Store.Example:8443",
                           {"web_host=http://127.0.0.1:9", "rules_host=rules.example"});
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://fans.example/page", true},
        {"HTTPS://FANS.EXAMPLE/page?x=1", true},
        {"https://store.example:8443/app", true},
        {"http://rules.example/a.html", true},
        {"http://127.0.0.1:9/download", true},
        {"https://store.example/app", false},  // not on the port named
        {"https://fans.example.evil/page", false},
        {"https://evil.example/fans.example", false},
        {"https://fans.example@evil.example/", false},  // a user part: the host is evil.example
        {"https://evil.example/?next=https://fans.example", false},
        {"https://fans.example /page", false},
        {"ftp://fans.example/page", false},
        {"http://127.0.0.1:10/", false},
    };
    engine::Engine engine;
    auto opener = std::make_shared<engine::RecordingUrlOpener>();
    // The recording opener keeps the addresses it is handed, so the test can compare them and no
    // browser starts.
    engine::Services::current().urlOpener = opener;
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        EXPECT_EQ(WebPages::open(c.url), c.opens) << c.url;
        if (c.opens) expected.push_back(c.url);
    }
    // The lists match in content and order, which also proves that no refused address reached the
    // opener.
    EXPECT_EQ(opener->opened, expected);
    // Several cases name evil.example as their real host: with fans.example in the path, after a
    // user part, and in the query. The line carries the host without any of these.
    EXPECT_TRUE(log.contains("web page not opened: \"evil.example\" is not one of the page hosts (web_page_hosts)"));
    EXPECT_FALSE(log.contains("next=")) << "the host alone is logged";
    engine::Services::reset();
    // Without this, later log output would call into a recorder that no longer exists.
    Debug::setConsole(nullptr);
}

TEST(WebPagesTest, AddressesKeepTheirSchemeAndOnlyWebAddressesOpen) {
    for (const auto& [link, opened] : std::vector<std::pair<std::string, std::string>>{
             {"ferro.example/news/1", "http://ferro.example/news/1"},
             {"http://ferro.example/news/1", "http://ferro.example/news/1"},
             {"https://ferro.example/news/1", "https://ferro.example/news/1"},
             {"", ""}})
        EXPECT_EQ(NewsItem::withScheme(link), opened) << link;
    EXPECT_EQ(RuleItem("Xi to", "rules.example/mservices/luatchoi/xito.html").link,
              "http://rules.example/mservices/luatchoi/xito.html");
    EXPECT_EQ(RuleItem("Xi to", "https://rules.example/x.html").link, "https://rules.example/x.html");
    EXPECT_EQ(RuleItem("Xi to", "see http://rules.example/x.html").link, "see http://rules.example/x.html");
    EXPECT_EQ(WebPages::absolute("rules.example", "/a.html"), "http://rules.example/a.html");
    EXPECT_EQ(WebPages::absolute("https://rules.example", "/a.html"), "https://rules.example/a.html");
    EXPECT_EQ(WebViewPanel_GioiThieuDungSi::linkFor(GameApp::GWispa, "https://heroes.example/intro"),
              "https://heroes.example/intro");

    engine::Engine engine;
    PageHostSettings pages("rules.example");
    auto opener = std::make_shared<engine::RecordingUrlOpener>();
    engine::Services::current().urlOpener = opener;
    // The first three are refused for having no web scheme. The last call, on a listed host, shows
    // that the opener does work here, so the refusals come from the addresses themselves.
    EXPECT_FALSE(WebPages::open(""));
    EXPECT_FALSE(WebPages::open("javascript:alert(1)"));
    EXPECT_FALSE(WebPages::open("file:///etc/passwd"));
    EXPECT_TRUE(WebPages::open("https://rules.example/a.html"));
    EXPECT_EQ(opener->opened, (std::vector<std::string>{"https://rules.example/a.html"}));
    engine::Services::reset();
}

// Runs the tab hub against a live devserver, with recorders in place of the browser and the
// embedded web view. A test picks the tab through TabRequest, opens the hub, then reads what the
// recorders were given.
class WebPagesHubTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameApplication::setConnection(FlowRig::standInConnection());
        GameApplication::user().updateData(1001, 250000, "lananh", 0);
        // The recorders have to be in place before a hub opens, because a page panel hands over
        // its address as it starts, without a click.
        engine::Services::current().urlOpener = opener;
        engine::Services::current().webViews = views;
    }
    // These values are static and outlive the fixture. Clearing them here works even when an
    // ASSERT leaves a test early.
    void TearDown() override {
        PaymentManager::card_enable = false;
        PaymentManager::url_exchange_rate.clear();
    }

    // The request is written before the scene opens, since it decides which tab the hub starts on.
    // Position 0 is the rules list, and 1 is the terms page.
    STabsScene& openHelp(int position) {
        TabRequest::tabsType = STabType::HELP;
        TabRequest::currentTabPos = position;
        rig.open(GameApplication::STABSSCENE);
        return *dynamic_cast<STabsScene*>(SuperScene::instance());
    }
    // Fetches the address from devserver: the page is there.
    bool served(const std::string& url) {
        // The request completes while the rig runs frames. The wait can end without an answer, so
        // isDone is asked again before the error and the text are read.
        auto request = engine::Engine::current().http().get(url);
        rig.runUntil([&] { return request->isDone(); });
        return request->isDone() && request->error().empty() && !request->text().empty();
    }

    // Declared ahead of the rig, which keeps a pointer to it: members are built in this order and
    // destroyed in reverse, so the server outlives the rig.
    test_support::DevServer server{"ping.json", "demo"};
    FlowRig rig{&server};
    std::shared_ptr<engine::RecordingUrlOpener> opener = std::make_shared<engine::RecordingUrlOpener>();
    std::shared_ptr<engine::RecordingWebViewFactory> views = std::make_shared<engine::RecordingWebViewFactory>();
};

TEST_F(WebPagesHubTest, TheTermsPageOpensOnceAndShowsAgainOnItsTab) {
    PaymentManager::card_enable = true;
    STabsScene& hub = openHelp(1);
    const std::string terms = server.webHost() + "/luatchoi/dieukhoan.html";
    EXPECT_EQ(opener->opened, (std::vector<std::string>{terms}));
    EXPECT_TRUE(served(terms));
    ASSERT_EQ(views->made.size(), 1u);
    auto view = views->made[0];
    // The same address goes to both the URL opener and the embedded view.
    EXPECT_EQ(view->loaded, (std::vector<std::string>{terms}));
    EXPECT_FALSE(view->loadOnCreate);
    EXPECT_TRUE(view->showWhenLoaded);
    EXPECT_FALSE(view->toolBar);
    EXPECT_TRUE(view->spinner);
    // The window is 720 pixels high on a 720-unit canvas, so one unit is one pixel here.
    EXPECT_EQ(view->insets.top, WebViewPanel_DieuKhoan::insets(720, 720, GameApp::Sablon, 30, 30, 0).top);
    EXPECT_EQ(rig.lines("topmargin : ").size(), 1u);

    // Away and back: hidden, shown, never asked for again.
    hub.selectTab(2);
    rig.engine.frames(1);  // the guide's panel starts
    EXPECT_FALSE(view->visible());
    EXPECT_EQ(opener->opened.back(), server.webHost() + "/luatchoi/huongdan.html");
    hub.selectTab(1);
    EXPECT_TRUE(view->visible());
    EXPECT_EQ(view->loaded.size(), 1u);
    // Two openings, the terms and the guide: coming back to the terms tab added none.
    EXPECT_EQ(opener->opened.size(), 2u);
    // The panel's own button opens it again.
    engine::Node* face = hub.selectedPanel()->findChild("PageFace");
    ASSERT_TRUE(face);
    EXPECT_EQ(face->findChild("PageTitle")->get<engine::Text>()->text(), "Điều khoản sử dụng");
    ASSERT_TRUE(FlowRig::click(face->findChild("OpenAgain")->get<engine::Button>()));
    // The last address before the click was the guide's, so finding the terms at the end proves
    // that the button opened something.
    EXPECT_EQ(opener->opened.back(), terms);
}

TEST_F(WebPagesHubTest, TheRulesListOpensAGamesPageAndGoesBack) {
    STabsScene& hub = openHelp(0);
    auto* rules = dynamic_cast<Rules*>(hub.panel("rules"));
    ASSERT_TRUE(rules);
    ASSERT_EQ(rules->ListView->childCount(), 10u);
    EXPECT_TRUE(opener->opened.empty()) << "the list asks nothing of anyone";
    ASSERT_TRUE(FlowRig::click(rules->ListView->findChild("Rule Roulette")->get<engine::Button>()));
    const std::string roulette = server.webHost() + "/mservices/luatchoi/roulette.html";
    EXPECT_EQ(opener->opened, (std::vector<std::string>{roulette}));
    EXPECT_TRUE(served(roulette));
    EXPECT_FALSE(rules->Content->activeSelf());
    EXPECT_FALSE(rules->ScrollBar->activeSelf());
    // Checked through the hierarchy, because a button whose own flag is on still does not show
    // under a hidden parent.
    EXPECT_TRUE(rules->backButton->node().activeInHierarchy());
    EXPECT_EQ(rules->pageView->findChild("PageFace/PageTitle")->get<engine::Text>()->text(), "Luật chơi Roulette");
    ASSERT_TRUE(FlowRig::click(rules->backButton));
    EXPECT_TRUE(rules->Content->activeSelf());
    EXPECT_FALSE(rules->backButton->node().activeInHierarchy());
    // Still ten rows: going back shows the existing list and does not add the rows a second time.
    EXPECT_EQ(rules->ListView->childCount(), 10u);
}

TEST_F(WebPagesHubTest, TheNewsListOpensEachItemAndGoesBack) {
    TabRequest::tabsType = STabType::NEWS;
    TabRequest::currentTabPos = 0;
    rig.open(GameApplication::STABSSCENE);
    auto& hub = *dynamic_cast<STabsScene*>(SuperScene::instance());
    auto* news = dynamic_cast<News*>(hub.panel("news"));
    ASSERT_TRUE(news);
    // The items come from the server, so the test waits for all four, then runs two frames to let
    // the rows be bound before they are clicked.
    ASSERT_TRUE(rig.runUntil([&] { return news->items->count() == 4; }));
    rig.engine.frames(2);
    // In the order received, each link with its scheme or "http://" put first; one on a host that is not the
    // operator's is refused, and the page's face says so.
    const std::string port = std::to_string(server.httpPort());
    struct Item {
        std::string title, link;
        bool opens;
    };
    const std::vector<Item> expected = {
        {"Giải đấu Tiến lên cuối tuần: tổng thưởng 50 triệu Gold", server.webHost() + "/news/giai-dau-tien-len.html",
         true},
        {"Nạp thẻ lần đầu nhận thêm 50%", "https://127.0.0.1:" + port + "/news/nap-the.html", true},
        {"Bảo trì máy chủ lúc 2 giờ sáng thứ Hai", "http://127.0.0.1:" + port + "/news/bao-tri.html", true},
        {"Ra mắt bàn Roulette mới", "http://ferro.example/news/roulette", false}};
    // One view serves the whole panel and is reused for each item.
    ASSERT_EQ(views->made.size(), 1u);
    auto view = views->made[0];
    std::vector<std::string> opened;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Item& item = expected[i];
        engine::Node* row = news->items->rowNode(i);
        ASSERT_TRUE(row) << i;
        // The title is escaped before it goes into the row, so characters that mean something in
        // markup show as plain text.
        EXPECT_EQ(row->findChild("title")->get<engine::Text>()->text(), engine::Markup::escape(item.title));
        ASSERT_TRUE(FlowRig::click(row->get<engine::Button>()));
        EXPECT_EQ(news->openLink(), item.link);
        if (item.opens) opened.push_back(item.link);
        EXPECT_EQ(opener->opened, opened) << item.link;
        // On the fourth item, which is refused, both sides still give the third address: the view
        // was not sent to the refused page. The first item opens, so the opened list is never
        // empty here.
        EXPECT_EQ(view->loaded.empty() ? "" : view->loaded.back(), opened.back());
        EXPECT_EQ(news->pageView->findChild("PageFace/PageStatus")->get<engine::Text>()->text(),
                  item.opens ? WebPages::OPENED : WebPages::REFUSED);
        EXPECT_FALSE(news->Content->activeSelf());
        EXPECT_TRUE(news->backButton->node().activeInHierarchy());
        if (i == 1) {
            // Leaving the tab while a page is open hides the view; coming back shows it again.
            view->shown = true;
            news->node().setActive(false);
            EXPECT_FALSE(view->visible());
            news->node().setActive(true);
            EXPECT_TRUE(view->visible());
        }
        ASSERT_TRUE(FlowRig::click(news->backButton));
        EXPECT_TRUE(news->Content->activeSelf());
        EXPECT_FALSE(view->visible());
    }
    // Four clicks, one refused, give three loads. Leaving and re-entering the tab during the
    // second item did not load its page again.
    EXPECT_EQ(view->loaded.size(), 3u) << "the view loads the operator's pages only";
    // Back on the list, a return to the tab shows no page.
    news->node().setActive(false);
    news->node().setActive(true);
    EXPECT_FALSE(view->visible());
}

TEST_F(WebPagesHubTest, AnEmptyPageAddressOpensNothingAndSaysSo) {
    PaymentManager::exchange_rate_enable = true;
    TabRequest::tabsType = STabType::PAYMENT;
    TabRequest::currentTabPos = 0;
    rig.open(GameApplication::STABSSCENE);
    auto* hub = dynamic_cast<STabsScene*>(SuperScene::instance());
    // With the exchange rate switched on, the first payment tab is the rate page, whose address is
    // empty in this test.
    ASSERT_EQ(hub->selectedPanel()->name(), "payment_Rate");
    EXPECT_TRUE(opener->opened.empty());
    EXPECT_EQ(hub->selectedPanel()->findChild("PageFace/PageStatus")->get<engine::Text>()->text(),
              WebPages::NO_ADDRESS);
    PaymentManager::exchange_rate_enable = false;
}

// A browser that does not start is said to be the browser's failure, not the address's.
TEST_F(WebPagesHubTest, APageWhoseBrowserDoesNotStartSaysSo) {
    // Replaces the recorder from SetUp with an opener whose program does not exist. It must happen
    // before openHelp, as the panel tries to open its page while starting.
    engine::Services::current().urlOpener = std::make_shared<engine::DesktopUrlOpener>("/nonexistent/browser");
    STabsScene& hub = openHelp(1);
    engine::Node* panel = hub.selectedPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->findChild("PageFace/PageStatus")->get<engine::Text>()->text(), WebPages::NO_BROWSER);
    // After a failed start the button for opening the page again is disabled as well.
    EXPECT_FALSE(panel->findChild("PageFace/OpenAgain")->get<engine::Button>()->interactable());
}

}  // namespace

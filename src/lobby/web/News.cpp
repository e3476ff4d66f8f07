/*
 * Shows a list of news entries and opens one of them as a page over the list. make builds the
 * list, its rows and the hidden page part; start then creates the web view and requests the
 * entries, which arrive later in a callback. A click on a row leads to openPage, which swaps the
 * list for the page, and back swaps them again. Whether the page node is active is the shared
 * state that tells onEnable if the web view should return.
 */
#include "lobby/web/News.h"

#include <fmt/format.h>

#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/WebPageHosts.h"
#include "app/scene/SuperScene.h"
#include "base/Debug.h"
#include "base/GoldRead.h"
#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/services/Services.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "ui/Build.h"

namespace {

using engine::TextAlign;

// A row without this child, or a child without a text, is skipped silently. Escaping makes markup
// characters in the received text show as plain characters.
void setText(engine::Node& row, const char* child, const std::string& text) {
    if (engine::Node* n = row.findChild(child))
        if (auto* t = n->get<engine::Text>()) t->setText(engine::Markup::escape(text));
}

void buildRow(engine::Node& row) {
    ui::image(row, "Back", ui::Place::fill(2), "board_row");
    row.add<engine::Button>();
    ui::image(row, "Mark", {.anchor = {0, 0.5f}, .position = {36, 0}, .size = {40, 40}}, "icon_news");
    ui::label(row, "title", {.anchor = {0, 0.5f}, .position = {470, 0}, .size = {820, 36}}, "",
              ui::type::BODY.withAlign(TextAlign::Left));
    ui::label(row, "time", {.anchor = {1, 0.5f}, .position = {-130, 0}, .size = {220, 30}}, "",
              ui::type::CAPTION.withAlign(TextAlign::Right));
}

}  // namespace

// The link gets its scheme here, once, so the rows and openPage work with the finished form.
NewsItem::NewsItem(JSONNode& entry)
    : id(Gold::id(entry, "id")),
      title(entry.getString("title")),
      time(entry.getString("time")),
      link(withScheme(entry.getString("link"))) {}

std::string NewsItem::withScheme(std::string link) {
    // "http://" anywhere keeps the link as it is; so does https, which must not become "http://https://".
    if (link.empty() || link.find("http://") != std::string::npos || link.find("https://") != std::string::npos)
        return link;
    return "http://" + link;
}

void NewsItem::setView(engine::Node& row) const {
    setText(row, "title", title);
    setText(row, "time", time);
}

// The content values are fractions of the screen measured from its bottom, while the panel values
// are design units; insets turns both into pixels.
News::Layout News::Layout::of(GameApp edition) {
    switch (edition) {
        case GameApp::Sablon:
            return {.contentTop = 0.98, .contentBottom = 0.02, .panelTop = 120};
        case GameApp::GKR:
            return {.contentTop = 0.88, .contentBottom = 0.04, .panelTop = 30};
        default:
            return {.contentTop = 0.85, .contentBottom = 0.02, .panelTop = 30};
    }
}

// The design height is the design width divided by the screen's aspect ratio, so design units over
// designHeight times H give pixels. With the default layout, a design width of 1000 and a screen
// of 2000 by 1000, designHeight is 500: top is 1000 * (0.15 + 30 / 500) = 210, left 1000 * 145 /
// 500 = 290, bottom 2000 * 0.02 = 40 and right 2000 * 30 / 1000 = 60. The height must not be zero,
// as it divides here.
engine::WebViewInsets News::insets(const Layout& l, float designWidth, float w, float h) {
    const double W = w, H = h, design = designWidth;
    const double designHeight = design / (W / H);
    engine::WebViewInsets in;
    in.top = static_cast<int>(H * ((1.0 - l.contentTop) + l.panelTop / designHeight));
    in.left = static_cast<int>(H * (l.backButtonWidth + l.panelLeft) / designHeight);
    // The screen's width, not its height, scales the bottom margin.
    in.bottom = static_cast<int>(W * (l.contentBottom + l.panelBottom / design));
    in.right = static_cast<int>(W * l.panelRight / design);
    return in;
}

News& News::make(engine::Node& panel) {
    engine::Node& content = ui::node(panel, "Content", ui::Place::fill(10));
    engine::Node& list = ui::node(content, "ListView", ui::Place::fill());
    auto& rows = list.add<ui::ListOf<NewsItem>>();
    ui::node(panel, "ScrollBar", {.anchor = {1, 0.5f}, .position = {-8, 0}, .size = {8, 300}});
    News& self = panel.add<News>();
    // The click handler belongs to the row node, not to an entry, so it asks the list at click
    // time which entry the row shows. A row with no entry does nothing.
    rows.setRowBuilder([&self, &rows](engine::Node& row) {
        buildRow(row);
        self.own(row.get<engine::Button>()->onClick([&self, &rows, &row] {
            SoundManager::playButtonClicked();
            if (const NewsItem* item = rows.valueOf(row)) self.openPage(item->title, item->link);
        }));
    });
    rows.setRowSize({0, 66}).setSpacing(8);
    rows.setRowBinder([](engine::Node& row, const NewsItem& item) { item.setView(row); });
    self.items = &rows;
    self.Content = &content;
    self.ListView = &list;
    self.ScrollBar = panel.findChild("ScrollBar");
    self.buildPage(panel);
    return self;
}

// The page is added after the content, so it lies over it, and starts inactive so that the list
// shows first. The face's callback reads the title and link when it runs, which lets one face
// serve each page opened.
void News::buildPage(engine::Node& panel) {
    engine::Node& page = ui::node(panel, "Page", ui::Place::fill());
    face_ = WebPages::face(page, [this] { face_.show(openTitle_, openLink_); });
    backButton = &ui::button(page, "back", {.anchor = {0, 1}, .position = {110, -40}, .size = {180, 56}}, "btn_grey",
                             "Danh sách", [this] {
                                 SoundManager::playButtonClicked();
                                 back();
                             });
    page.setActive(false);
    pageView = &page;
}

// The web view has to exist before entries arrive, because openPage skips loading when there is
// none.
void News::start() {
    init();
    getNews();
}

void News::init() {
    const engine::Vec2 pixels = engine::Engine::current().backend().windowPixels();
    const Layout layout = Layout::of(GameApplication::gameApp);
    const float designWidth = engine::Engine::LAYOUT_WIDTH;
    const engine::WebViewInsets in = insets(layout, designWidth, pixels.x, pixels.y);
    webView = engine::Services::current().webViews->create();
    webView->setLoadOnCreate(false);
    // openPage calls load without a show of its own, so the view's appearance after loading rests
    // on this setting.
    webView->setShowWhenLoaded(true);
    webView->setToolBar(false);
    Debug::Log(fmt::format("designHeight : {}", designWidth / (pixels.x / pixels.y)));
    Debug::Log(fmt::format("designWidth : {}", designWidth));
    Debug::Log(fmt::format("Screen.height : {}", pixels.y));
    Debug::Log(fmt::format("Screen.width : {}", pixels.x));
    Debug::Log(fmt::format("topmargin : {}", in.top));
    Debug::Log(fmt::format("bottommargin : {}", in.bottom));
    Debug::Log(fmt::format("leftmargin : {}", in.left));
    Debug::Log(fmt::format("rightmargin : {}", in.right));
    webView->setInsets(in);
    webView->setSpinner(true);
    webView->hide(false, 0.4);
}

// This can run before start has made the web view, hence the null check.
void News::onEnable() {
    // The page shows again only while one is open (back shown).
    if (webView && pageView && pageView->activeSelf()) webView->show(false, 0.4);
}

// The page node stays active here, which is how onEnable later knows that a page was open.
void News::onDisable() {
    if (webView) webView->hide(false, 0.4);
}

void News::getNews() {
    SuperScene* scene = SuperScene::instance();
    const std::string address = GameApplication::url_news();
    if (!scene || address.empty()) return;
    // The reply can come after the panel is gone; the reference is checked in the callback before
    // the list is touched.
    engine::Ref<News> self(this);
    scene->doHTTPRequest(
        address,
        [self](const std::string& body) {
            if (!self || !self->items) return;
            std::vector<NewsItem> list;
            // A reply that decodeReply cannot decode is parsed as it came.
            JSONParseResult parsed = JSONNode::parse(SuperScene::decodeReply(body).value_or(body));
            if (parsed && parsed.node().isArray())
                for (JSONNode& entry : parsed.node().items())
                    if (entry.isObject()) list.emplace_back(entry);
            // This runs for a reply that is not an array too, which empties the list. A failed
            // request ends in the empty callback below and leaves the rows as they are.
            self->items->setData(std::move(list));
        },
        [] {}, true);
}

// The title and link are stored first because the face's callback reads them from the members, not
// from these arguments.
void News::openPage(const std::string& title, const std::string& link) {
    openTitle_ = title;
    openLink_ = link;
    // The view loads only the operator's page hosts; the face says why another address does not open.
    if (webView && WebPageHosts::isPageHost(link)) webView->load(link);
    if (pageView) pageView->setActive(true);
    if (Content) Content->setActive(false);
    if (ScrollBar) ScrollBar->setActive(false);
    // With a working web view the page itself covers the panel, so the face is filled in just for
    // the other case.
    if (webView && webView->available()) return;
    face_.show(title, link);
}

void News::back() {
    // An empty link is what openLink() reports while the list shows.
    openLink_.clear();
    if (webView) webView->hide(false, 0.4);
    if (pageView) pageView->setActive(false);
    if (Content) Content->setActive(true);
    if (ScrollBar) ScrollBar->setActive(true);
}

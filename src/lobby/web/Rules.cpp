/*
 * Shows a fixed list of games in a two-column grid and opens the chosen game's rules page over it.
 * make builds the grid and the hidden page part, start creates the web view, and getNews turns the
 * fixed pages into entries with one button row each. A click passes the entry's index to openRule,
 * which hides the list and shows the page; back reverses that. The entries and the rows are
 * refilled together, since each row knows its entry by index alone.
 */
#include "lobby/web/Rules.h"

#include "app/SoundManager.h"
#include "app/WebPageHosts.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/services/Services.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/GridLayout.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "ui/Build.h"

namespace {

constexpr engine::Vec2 ROW_SIZE{360, 72};

// The template is shared by name, so making a second panel finds it registered and leaves it
// alone.
void registerRowTemplate() {
    if (engine::Templates::has(Rules::ROW_TEMPLATE)) return;
    engine::Templates::add(Rules::ROW_TEMPLATE, [](engine::Node& row) {
        row.transform().setSize(ROW_SIZE);
        row.add<engine::Image>().setSprite("btn_blue");
        row.add<engine::Button>().setLook(engine::ButtonLook::family("btn_blue"));
        ui::label(row, "title", ui::Place::fill(), "", ui::type::BUTTON);
    });
}

}  // namespace

// The list is built on the first call and kept for the program's life, so the returned reference
// stays valid. Its order is the order of the rows.
const std::vector<Rules::Page>& Rules::pages() {
    static const std::vector<Page> list = {
        {"Tien len", "/mservices/luatchoi/tienlen.html"}, {"Chan", "/mservices/luatchoi/chan.html"},
        {"Ta la", "/mservices/luatchoi/tala.html"},       {"Xi to", "/mservices/luatchoi/xito.html"},
        {"Lieng", "/mservices/luatchoi/lieng.html"},      {"Roulette", "/mservices/luatchoi/roulette.html"},
        {"Binh", "/mservices/luatchoi/binh.html"},        {"Bong da", "/mservices/luatchoi/bongda.html"},
        {"Xo So", "/mservices/luatchoi/xoso.html"},       {"Ba cay", "/mservices/luatchoi/bacay.html"}};
    return list;
}

// Each path begins with a slash, so host and path are joined without adding one.
std::vector<RuleItem> Rules::items() {
    // The rules host as configured, with or without its scheme: RuleItem puts "http://" in front when none.
    std::string host = WebPages::host(WebPages::RULES_HOST);
    std::vector<RuleItem> list;
    for (const Page& p : pages()) list.emplace_back(p.title, host + p.path);
    return list;
}

Rules& Rules::make(engine::Node& panel) {
    registerRowTemplate();
    engine::Node& content = ui::node(panel, "Content", ui::Place::fill(20));
    ui::label(content, "Heading", {.anchor = {0.5f, 1}, .position = {0, -24}, .size = {760, 36}},
              "Chọn một trò chơi để xem luật chơi", ui::type::BODY.withColour(ui::palette::DIM));
    engine::Node& list = ui::node(content, "ListView", {.anchor = {0.5f, 1}, .position = {0, -64}, .size = {760, 0}});
    // The list has no height of its own; with its pivot at the top middle it hangs from a fixed
    // upper edge.
    list.transform().setPivot({0.5f, 1});
    auto& grid = list.add<engine::GridLayout>();
    // Two cells of 360 and a gap of 24 take 744 of the list's 760 units. The ten games make five
    // rows: 5 * 72 + 4 * 14 = 416 units high. A wider row or a third column needs a wider list.
    grid.cellSize = ROW_SIZE;
    grid.columns = 2;
    grid.spacing = 24;
    grid.rowSpacing = 14;
    ui::node(panel, "ScrollBar", {.anchor = {1, 0.5f}, .position = {-8, 0}, .size = {8, 300}});
    engine::Node& page = ui::node(panel, "Page", ui::Place::fill());
    Rules& self = panel.add<Rules>();
    // The callback works out the title and link when it runs, so the face follows whichever rule
    // was opened last.
    self.face_ = WebPages::face(page, [&self] { self.face_.show(self.openTitle(), self.openLink_); });
    self.backButton = &ui::button(page, "back", {.anchor = {0, 1}, .position = {110, -40}, .size = {180, 56}},
                                  "btn_grey", "Danh sách", [&self] {
                                      SoundManager::playButtonClicked();
                                      self.back();
                                  });
    page.setActive(false);
    self.Content = &content;
    self.ListView = &list;
    self.ScrollBar = panel.findChild("ScrollBar");
    self.pageView = &page;
    return self;
}

// The title is looked up from the open link rather than stored. The first entry with that link
// wins, and a link that matches no entry gives an empty title.
std::string Rules::openTitle() const {
    for (const auto& e : entries)
        if (e.link == openLink_) return "Luật chơi " + e.title;
    return {};
}

void Rules::start() {
    webView = engine::Services::current().webViews->create();
    webView->setLoadOnCreate(false);
    webView->setShowWhenLoaded(true);
    webView->setToolBar(false);
    // Nothing is open yet, so the view starts hidden, without a fade, before the rows can be
    // clicked.
    webView->hide(false, 0);
    getNews();
}

void Rules::onEnable() {
    // The page shows again only while one is open (back shown).
    if (webView && pageView && pageView->activeSelf()) webView->show(false, 0.4);
}

void Rules::onDisable() {
    if (webView) webView->hide(false, 0.4);
}

void Rules::getNews() {
    if (!ListView) return;
    // Removing the old rows first lets this run again without doubling the list.
    ListView->destroyChildren();
    entries = items();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        engine::Node* row = engine::Templates::instantiate(ROW_TEMPLATE, ListView.get());
        // A row that could not be made is skipped, but i still counts its entry, so later rows
        // keep the right index.
        if (!row) continue;
        row->setName("Rule " + entries[i].title);
        entries[i].setView(*row);
        if (auto* button = row->get<engine::Button>())
            own(button->onClick([this, i] {
                SoundManager::playButtonClicked();
                openRule(i);
            }));
    }
}

// An index outside the entries is ignored. The link must be set before the face is shown, because
// openTitle() searches by it.
void Rules::openRule(std::size_t i) {
    if (i >= entries.size()) return;
    openLink_ = entries[i].link;
    if (webView && WebPageHosts::isPageHost(openLink_)) webView->load(openLink_);
    if (pageView) pageView->setActive(true);
    if (Content) Content->setActive(false);
    if (ScrollBar) ScrollBar->setActive(false);
    if (webView && webView->available()) return;
    face_.show(openTitle(), openLink_);
}

void Rules::back() {
    if (webView) webView->hide(false, 0.4);
    // Deactivating the page also keeps onEnable from showing the web view again when the tab
    // returns.
    if (pageView) pageView->setActive(false);
    if (Content) Content->setActive(true);
    if (ScrollBar) ScrollBar->setActive(true);
}

/*
 * Splits a list of tables into pages of six and keeps those pages as rows of a horizontal list
 * view. A new list goes through revListTable into the tables record, whose change handler lays out
 * the table indices and sets the row count; the view then calls back to wire and bind page nodes.
 * Arrows and swipes both end in slide, which moves the current page first, animates the strip, and
 * binds the page in full once it rests. While it moves, pages other than the starting one get a
 * lighter preview. The current page and index layout live in the PageState that a class's
 * instances share, while the tables belong to the instance. Rows appear only once awake has made
 * the view and a page template is set.
 */
#include "lobby/tables/PagedTableScreen.h"

#include <algorithm>

#include "app/GameApplication.h"
#include "app/scene/SuperScene.h"
#include "base/BaseUtils.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/DragHandler.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "session/ServerClient.h"
#include "texts/Strings.h"

namespace {

// A template without the named child, or whose child has no text, is passed over, so one fill
// routine can serve differently built slots.
void setText(engine::Node& parent, const char* child, const std::string& text) {
    if (engine::Node* n = parent.findChild(child))
        if (auto* label = n->get<engine::Text>()) label->setText(text);
}

void setSprite(engine::Node& node, const std::string& sprite) {
    if (auto* image = node.get<engine::Image>()) image->setSprite(sprite);
}

std::string infoOf(const TableGame& table) {
    return std::to_string(table.plNames.size()) + "/" + std::to_string(table.capacity);
}

// The slot's seat markers: its first children that are named "pl<n>".
std::vector<engine::Node*> markersOf(engine::Node& slot) {
    // The scan stops at the first child that does not fit, so markers must come before the slot's
    // other children. Position in the result follows child order; the number in the name is not
    // read.
    std::vector<engine::Node*> markers;
    for (const auto& child : slot.children()) {
        const std::string& name = child->name();
        if (name.size() < 3 || name.compare(0, 2, "pl") != 0) break;
        markers.push_back(child.get());
    }
    return markers;
}

// The stake and the seats taken of a table, on its slot.
void showStakeAndInfo(engine::Node& slot, const TableGame& table) {
    setText(slot, "stake", BaseUtils::formatCurrency(table.mark));
    setText(slot, "info", infoOf(table));
}

// A full table of five shows its fifth marker in the middle of its row.
void centreFifthMarker(engine::Node& slot, const TableGame& table, int seated) {
    // Only x is set to 0 and y is kept. With four seated at a table of five the marker stays where
    // it was.
    if (table.capacity != 5 || seated != 5) return;
    if (engine::Node* fifth = slot.findChild("pl5")) {
        engine::Vec2 at = fifth->transform().anchoredPosition();
        fifth->transform().setAnchoredPosition({0, at.y});
    }
}

// The scene's own connection is preferred and the application's is the fallback. With neither, no
// request goes out and no waiting dialog opens, so the player is not left behind an overlay.
void joinTable(const TableGame& table) {
    SuperScene* scene = SuperScene::instance();
    const auto& connection = scene && scene->connection() ? scene->connection() : GameApplication::connection();
    if (!connection) return;
    connection->sendJoinTable(table.id);
    if (scene) scene->showWaittingDialog(Strings::instance()->common_waitingdialog_loading());
}

}  // namespace

// --- shared --------------------------------------------------------------------------------------------------

void PagedTableScreen::awake() {
    auto& drag = node().add<engine::DragHandler>();
    own(drag.onBeginDrag([this](const engine::PointerData& d) { OnBeginDrag(d); }));
    own(drag.onDrag([this](const engine::PointerData& d) { OnDrag(d); }));
    own(drag.onEndDrag([this](const engine::PointerData& d) { OnEndDrag(d); }));
    // A handler set before the screen wakes is kept; the default join fills in only when there is
    // none.
    if (!onJoin) onJoin = joinTable;
    auto& list = node().add<ui::ListView>();
    list.setAxis(ui::ListView::Axis::Horizontal).setMargin(0).setRowsStartAsBuilt();
    // The pages turn on a swipe and the arrows; they do not follow the finger.
    list.scrollView().setEnabled(false);
    list.setRowWiring([this](engine::Node& page) { wirePage(page); });
    list.setBinder([this](engine::Node& page, std::size_t p) { bindPage(page, static_cast<int>(p)); });
    // Set after the wiring and the binder, and before the call below, because tablesChanged
    // returns before making rows while this is null.
    pages_ = list;
    if (listed_) tablesChanged(std::nullopt);  // a list given before the screen woke
}

void PagedTableScreen::setArrows(engine::Button* previous, engine::Button* next) {
    bntprev = previous;
    bntnext = next;
    if (previous) own(previous->onClick([this] { preScreen(); }));
    if (next) own(next->onClick([this] { nextScreen(); }));
}

// Capacities without a picture of their own fall into the nearest group: 2 gives "4", and 6 or
// more gives "9".
std::string PagedTableScreen::capacityDigit(int capacity) {
    return capacity < 5 ? "4" : capacity == 5 ? "5" : "9";
}

// Slots 0 to 2 take "s" and slots 3 to 5 take "l". Slot 1 with capacity 4 and stake 500 gives
// "s4t"; slot 4 with capacity 9 and stake 2000 gives "l9v", as the VIP limit itself counts as VIP.
std::string PagedTableScreen::slotKey(int slot, const TableGame& table) {
    return std::string(slot < 3 ? "s" : "l") + capacityDigit(table.capacity) + (table.mark < markvip ? "t" : "v");
}

std::string PagedTableScreen::getImage(const std::string& key) const {
    // The entries point at the members, so a lookup sees the sprite names as they are at the time
    // of the call.
    const std::pair<const char*, const std::string*> sprites[] = {
        {"l4t", &l4t}, {"l4v", &l4v}, {"l5t", &l5t}, {"l5v", &l5v}, {"l9t", &l9t}, {"l9v", &l9v},
        {"s4t", &s4t}, {"s4v", &s4v}, {"s5t", &s5t}, {"s5v", &s5v}, {"s9t", &s9t}, {"s9v", &s9v}};
    for (auto [name, sprite] : sprites)
        if (key == name) return *sprite;
    return {};
}

// Indices may be negative and are kept as they are; tableAt turns them into no table. Three tables
// give one page of 2, 1, 0, -1, -2, -3. Six tables give 6 / 6 + 1 = 2 pages, the second showing
// the same six backwards (5 to 0).
std::vector<std::array<int, PagedTableScreen::SLOTS>> PagedTableScreen::pagesOf(int count) {
    const int pages = count / SLOTS + 1;
    std::vector<std::array<int, SLOTS>> layout(static_cast<std::size_t>(pages));
    for (int p = 0; p < pages; ++p)
        for (int s = 0; s < SLOTS; ++s) layout[p][s] = p < pages - 1 ? SLOTS * p + s : count - 1 - s;
    return layout;
}

// A capacity of 0 counts as empty, which avoids a division by zero.
float PagedTableScreen::fillOf(const TableGame& table) {
    return table.capacity > 0 ? static_cast<float>(table.plNames.size()) / static_cast<float>(table.capacity) : 0;
}

// An exchange sort, quadratic in the list's length, that does not promise to keep the order of
// equal tables. Stakes and seats of 500 (2/4), 2000 (3/5), 500 (1/4) become 2000, then 500 at
// 0.25, then 500 at 0.5. Writing the bound as i + 1 keeps an empty list from wrapping around below
// zero.
void PagedTableScreen::sortTables(std::vector<TableGame>& tables) {
    for (std::size_t i = 0; i + 1 < tables.size(); ++i)
        for (std::size_t j = i; j < tables.size(); ++j) {
            const TableGame& a = tables[i];
            const TableGame& b = tables[j];
            if (b.mark > a.mark || (b.mark == a.mark && fillOf(b) < fillOf(a))) std::swap(tables[i], tables[j]);
        }
}

// The layout is shared by the class's instances while tableList is this instance's own, so the
// index is checked against both. Asking for the page after the last one is allowed and gives null,
// which the edge previews rely on. The pointer leads into the record's rows, so it should not be
// kept past a change of the list.
const TableGame* PagedTableScreen::tableAt(int page, int slot) const {
    const auto& game = state().screenGame;
    if (page < 0 || static_cast<std::size_t>(page) >= game.size() || slot < 0 || slot >= SLOTS) return nullptr;
    int index = game[page][slot];
    if (index < 0 || static_cast<std::size_t>(index) >= tableList.size()) return nullptr;
    return &tableList[static_cast<std::size_t>(index)];
}

void PagedTableScreen::forEachSlot(
    int page, engine::Node& item, const std::vector<TableGame>& list,
    const std::function<void(int s, engine::Node& slot, const TableGame& table)>& fill) const {
    const int count = static_cast<int>(list.size());
    // The smallest of three limits ends the loop: six slots, the number of tables, and the page's
    // children. With three tables only slots 0 to 2 are filled, with tables 2, 1 and 0; the
    // remaining slots keep the look they were bound with.
    for (int s = 0; s < SLOTS && s < count && static_cast<std::size_t>(s) < item.childCount(); ++s)
        if (const TableGame* table = tableAt(page, s)) fill(s, item.childAt(s), *table);
}

engine::Node* PagedTableScreen::shownPage() const {
    return pages_ ? pages_->rowNode(static_cast<std::size_t>(state().currentScreen)) : nullptr;
}

void PagedTableScreen::revListTable(std::vector<TableGame>& list) {
    // Sorting comes before the copy into the record, so the indices in the page layout refer to
    // the sorted order.
    if (sorts()) sortTables(list);
    tables.replace(list);
}

PagedTableScreen::PagedTableScreen() {
    // Subscribed on construction, before awake, so that a list arriving early is still laid out
    // and noted in listed_.
    own(tables.onChange([this](std::optional<std::size_t> row) { tablesChanged(row); }));
}

void PagedTableScreen::tablesChanged(std::optional<std::size_t> row) {
    PageState& s = state();
    if (row && pages_) {
        // The pages that show the table, and the ones before them, whose edges preview them.
        const int changed = static_cast<int>(*row);
        // One table can be on two pages, because the last page reaches back from the end. With 8
        // tables, table 3 is in slot 3 of page 0 and slot 4 of page 1, so both are refreshed.
        for (int p = 0; p < static_cast<int>(s.screenGame.size()); ++p)
            for (int slot : s.screenGame[static_cast<std::size_t>(p)])
                if (slot == changed) {
                    pages_->refresh(static_cast<std::size_t>(p));
                    if (p > 0) pages_->refresh(static_cast<std::size_t>(p - 1));
                }
        return;
    }
    // A changed row without a view needs no work: the pages read the table when they are first
    // bound.
    if (row) return;
    // A new list: paged anew from page 0, a turn under way dropped.
    listed_ = true;
    sliding_ = false;
    // A slide still waiting compares its own number with this one. Raising it makes that slide end
    // without loading its page or touching the arrows.
    ++slides_;
    s.currentScreen = 0;
    numberScreen = static_cast<int>(tableList.size()) / SLOTS + 1;
    s.screenGame = pagesOf(static_cast<int>(tableList.size()));
    // The layout above is kept even when the rows cannot be made yet; awake calls this method
    // again for a list that came first.
    if (!pages_ || pfItem.empty()) return;
    // A tween left running would go on writing scroll offsets over the reset to 0 below.
    engine::Tween::cancel(node());
    pages_->setRowTemplate(pfItem);
    const engine::Vec2 view = node().transform().size();
    // Pages lie at least SLIDE_IN_FROM apart. A view 1280 wide gives a step of 1540 and a gap of
    // 260; a view 1920 wide gives a step of 1920 and no gap.
    step_ = std::max(SLIDE_IN_FROM, view.x);
    pages_->setRowSize({view.x, view.y}).setSpacing(step_ - view.x, 0);
    const bool none = tableList.empty() && !pagesWhenEmpty();
    if (none) {
        // With no rows showPage is not run, so the arrows have to be hidden here.
        if (bntprev) bntprev->node().setActive(false);
        if (bntnext) bntnext->node().setActive(false);
    }
    pages_->scrollView().setOffset(0);
    pages_->setCount(none ? 0 : static_cast<std::size_t>(numberScreen));
}

// Jumps without animation: page 2 at a step of 1540 puts the offset at 3080. The refresh sends the
// page through bindPage, so sliding_ has to be false by then for a full bind. currentScreen is not
// changed here, and showPage sets the arrows only for the page that equals it.
void PagedTableScreen::loadScreen(int page) {
    if (!pages_) return;
    pages_->scrollView().setOffset(static_cast<float>(page) * step_);
    pages_->refresh(static_cast<std::size_t>(page));
}

// The handler captures the node and the slot, not a table. Page nodes are reused for other pages,
// so the page number and its table are looked up at the moment of the click.
void PagedTableScreen::wirePage(engine::Node& page) {
    for (int s = 0; s < SLOTS && static_cast<std::size_t>(s) < page.childCount(); ++s)
        if (engine::Button* button = slotButton(page.childAt(s)))
            button->own(button->onClick([this, &page, s] {
                auto p = pages_ ? pages_->indexOf(page) : std::nullopt;
                // A click is dropped when the node is no longer a row, while its page is only a
                // preview, or when the slot lies past a list shorter than six.
                if (!p || previewing(static_cast<int>(*p)) || s >= static_cast<int>(tableList.size())) return;
                if (const TableGame* table = tableAt(static_cast<int>(*p), s))
                    if (onJoin) onJoin(*table);
            }));
}

void PagedTableScreen::bindPage(engine::Node& page, int p) {
    if (previewing(p))
        previewPage(page, p);
    else
        showPage(page, p);
}

void PagedTableScreen::showPage(engine::Node& item, int page) {
    // With a single page both are true, so both arrows and both edge elements are hidden.
    const bool first = page == 0, last = page >= numberScreen - 1;
    // The page a turn started from is also bound in full while it slides out. By then
    // currentScreen has moved on, so that page leaves the arrows alone.
    if (page == state().currentScreen) {
        if (bntprev) bntprev->node().setActive(!first);
        if (bntnext) bntnext->node().setActive(!last);
    }
    if (first && item.childCount() > 7) item.childAt(7).setActive(false);
    if (last && item.childCount() > 6) item.childAt(6).setActive(false);
    // Comes after the edges are hidden because an edition may override them: ScreenListWP switches
    // child 7 back on for its own preview, even on page 0.
    fillPage(page, item, tableList);
}

void PagedTableScreen::previewPage(engine::Node& incoming, int page) {
    // Only the edge on the side of travel is hidden, and only when no page follows on that side.
    // What else a preview shows is up to the edition; the default adds nothing to the template's
    // look.
    if (slideForward_ && page >= numberScreen - 1 && incoming.childCount() > 6) incoming.childAt(6).setActive(false);
    if (!slideForward_ && page == 0 && incoming.childCount() > 7) incoming.childAt(7).setActive(false);
    previewSlide(page, incoming);
}

engine::Button* PagedTableScreen::slotButton(engine::Node& slot) const {
    if (slotIsButton()) return slot.get<engine::Button>();
    engine::Node* child = slot.findChild("Button");
    return child ? child->get<engine::Button>() : nullptr;
}

// Markers are only switched on here. Those past the seated count keep their state, so the method
// counts on a page that starts from its template's look. More players than markers is harmless.
void PagedTableScreen::showMarkers(engine::Node& slot, int seated) {
    std::vector<engine::Node*> markers = markersOf(slot);
    for (int i = 0; i < seated && i < static_cast<int>(markers.size()); ++i) markers[i]->setActive(true);
}

void PagedTableScreen::vipPreview(int page, engine::Node& incoming) {
    for (int s = 0; s < SLOTS && static_cast<std::size_t>(s) < incoming.childCount(); ++s) {
        const TableGame* table = tableAt(page, s);
        // Only VIP tables get a picture during the turn, whatever their capacity. The full bind
        // that ends the turn replaces it with the picture of the slot's own key.
        if (table && isVip(*table)) setSprite(incoming.childAt(s), s < 3 ? l4v : s4v);
    }
}

// slide moves currentScreen before it waits, so quick repeated clicks are measured against the
// page being turned to and cannot run past the last one. The row count is tested too, since an
// empty list may have numberScreen 1 and no rows.
void PagedTableScreen::nextScreen() {
    if (state().currentScreen >= numberScreen - 1 || !pages_ || pages_->count() == 0) return;
    startRoutine(slide(true));
}

void PagedTableScreen::preScreen() {
    if (state().currentScreen <= 0 || !pages_ || pages_->count() == 0) return;
    startRoutine(slide(false));
}

engine::Routine PagedTableScreen::slide(bool forward) {
    PageState& s = state();
    // Turns can overlap, and the origin is kept from the first. Going from page 1 to 2 and at once
    // to 3 leaves this at 1, so pages 2 and 3 both count as previews.
    if (!sliding_) slideFrom_ = s.currentScreen;
    sliding_ = true;
    slideForward_ = forward;
    // This turn's number, compared after the wait to find out whether another turn or a new list
    // has come in between.
    const int turn = ++slides_;
    s.currentScreen += forward ? 1 : -1;
    const int page = s.currentScreen;
    if (forward && page >= numberScreen - 1 && bntnext) bntnext->node().setActive(false);
    if (!forward && page == 0 && bntprev) bntprev->node().setActive(false);
    // The strip moves by a page: the incoming page comes in from SLIDE_IN_FROM as the shown one goes out; the
    // incoming one shows its preview while it moves.
    engine::Tween::cancel(node());
    // The animation holds its own reference and tests it at each step, as the list may be gone
    // before it ends. Starting from the present offset lets a turn that interrupts another
    // continue from where the strip is.
    engine::Ref<ui::ListView> list = pages_;
    engine::Tween::value(node(), list->scrollView().offset(), static_cast<float>(page) * step_, SLIDE_TIME,
                         [list](float x) {
                             if (list) list->scrollView().setOffset(x);
                         });
    co_await engine::seconds(SLIDE_TIME);
    if (turn != slides_ || !pages_) co_return;  // a later turn (or a new list) settles the page
    engine::Tween::cancel(node());
    // Cleared before loadScreen, otherwise bindPage would treat the page at rest as a preview and
    // its slots would ignore clicks.
    sliding_ = false;
    loadScreen(s.currentScreen);
    // A finished forward turn leaves a page behind it, so the back arrow returns; a backward turn
    // does the same for the next arrow.
    if (forward && bntprev) bntprev->node().setActive(true);
    if (!forward && bntnext) bntnext->node().setActive(true);
}

void PagedTableScreen::OnBeginDrag(const engine::PointerData& data) {
    state().checkdrag = data.position.x;
}

void PagedTableScreen::OnEndDrag(const engine::PointerData& data) {
    PageState& s = state();
    // The sign alone decides and there is no minimum distance. A drag from 800 to 650 gives -150
    // and turns to the next page; ending at the starting x does nothing.
    const float moved = data.position.x - s.checkdrag;
    s.checkdrag = data.position.x;
    if (moved < 0)
        nextScreen();
    else if (moved > 0)
        preScreen();
}

// --- Sablon --------------------------------------------------------------------------------------------------

void ScreenList::fillPage(int page, engine::Node& item, const std::vector<TableGame>& list) {
    const bool first = page == 0, last = page >= numberScreen - 1;
    // The right edge takes the VIP picture only if the tables on both sides of the page break are
    // VIP. With 8 tables, page 0 compares table 5 with table 7, because the last page starts from
    // the end.
    const TableGame* lastOfPage = tableAt(page, 5);
    const TableGame* firstOfNext = tableAt(page + 1, 0);
    if (!last && item.childCount() > 6 && lastOfPage && firstOfNext && isVip(*lastOfPage) && isVip(*firstOfNext))
        setSprite(item.childAt(6), l4v);
    const TableGame* firstOfPage = tableAt(page, 0);
    if (!first && item.childCount() > 7 && firstOfPage && isVip(*firstOfPage)) setSprite(item.childAt(7), l4v);
    forEachSlot(page, item, list, [this](int s, engine::Node& slot, const TableGame& table) {
        typetabe = slotKey(s, table);
        setSprite(slot, getImage(typetabe));
        const int seated = static_cast<int>(table.plNames.size());
        showMarkers(slot, seated);
        centreFifthMarker(slot, table, seated);
        showStakeAndInfo(slot, table);
        // Only disabled tables are tinted; the others keep the colour the slot was bound with.
        if (table.disable)
            if (auto* image = slot.get<engine::Image>()) image->setColour(DISABLED_TINT);
    });
}

// --- GWispa --------------------------------------------------------------------------------------------------

std::vector<engine::Vec2> ScreenListWP::seatPlaces(int max) {
    // The lists have 4, 5 and 9 places, matching the groups of capacityDigit. Five seats put the
    // fifth marker at x 0, below the middle.
    if (max < 5) return {{-50, 89}, {50, 89}, {-73, -73}, {73, -73}};
    if (max == 5) return {{-50, 89}, {50, 89}, {-98, -64}, {98, -64}, {0, -76}};
    return {{-82, 87}, {82, 87}, {-118, -47}, {118, -47}, {48, -75}, {-48, -75}, {0, 95}, {-128, 32}, {128, 32}};
}

void ScreenListWP::setPosImageOnline(engine::Node& slot, int max) {
    std::vector<engine::Node*> markers = markersOf(slot);
    std::vector<engine::Vec2> places = seatPlaces(max);
    // The shorter list ends the loop: a slot with nine markers and a table of four has only its
    // first four moved.
    for (std::size_t i = 0; i < markers.size() && i < places.size(); ++i)
        markers[i]->transform().setAnchoredPosition(places[i]);
}

void ScreenListWP::preview(engine::Node& edge, const TableGame& table, const std::string& picture) {
    showStakeAndInfo(edge, table);
    showMarkers(edge, static_cast<int>(table.plNames.size()));
    setPosImageOnline(edge, table.capacity);
    setSprite(edge, picture);
}

void ScreenListWP::fillPage(int page, engine::Node& item, const std::vector<TableGame>& list) {
    const bool last = page >= numberScreen - 1;
    // More than 7 children means that children 6 and 7 both exist, so the block uses either
    // without a further check. With 8 tables, page 0 previews table 7 in child 7 and table 4 in
    // child 6.
    if (!last && item.childCount() > 7) {
        item.childAt(7).setActive(true);
        const TableGame* nextFirst = tableAt(page + 1, 0);
        const TableGame* nextFourth = tableAt(page + 1, 3);
        const TableGame* lastOfPage = tableAt(page, 5);
        if (nextFirst) {
            const std::string series = "l" + capacityDigit(nextFirst->capacity);
            auto pictureFor = [&](const TableGame& shown) {
                // A preview gets the VIP picture only when this page's slot 5 is VIP as well as
                // the table shown.
                return getImage(series + (lastOfPage && isVip(*lastOfPage) && isVip(shown) ? "v" : "t"));
            };
            preview(item.childAt(7), *nextFirst, pictureFor(*nextFirst));
            if (nextFourth) preview(item.childAt(6), *nextFourth, pictureFor(*nextFourth));
        }
    } else if (last && item.childCount() > 7) {
        item.childAt(7).setActive(false);
    }
    forEachSlot(page, item, list, [this](int s, engine::Node& slot, const TableGame& table) {
        typetabe = slotKey(s, table);
        setSprite(slot, getImage(typetabe));
        showMarkers(slot, static_cast<int>(table.plNames.size()));
        setPosImageOnline(slot, table.capacity);
        showStakeAndInfo(slot, table);
    });
}

// --- GNX -----------------------------------------------------------------------------------------------------

void ScreenListNX::fillPage(int page, engine::Node& item, const std::vector<TableGame>& list) {
    const int count = static_cast<int>(list.size());
    for (std::size_t i = 0; i < 8 && i < item.childCount(); ++i) {
        item.childAt(i).setActive(true);
        // The loop covers the two edges as well as the slots. Three tables leave children 0 to 2
        // visible, and the edges need at least seven or eight tables to stay on.
        if (static_cast<int>(i) >= count) item.childAt(i).setActive(false);
    }
    // showPage has already hidden these edges, but the loop above switched them on again, so both
    // checks are repeated.
    if (page == 0 && item.childCount() > 7) item.childAt(7).setActive(false);
    if (page >= numberScreen - 1 && item.childCount() > 6) item.childAt(6).setActive(false);
    forEachSlot(page, item, list, [this](int, engine::Node& slot, const TableGame& table) {
        const int seated = static_cast<int>(table.plNames.size());
        showMarkers(slot, seated);
        centreFifthMarker(slot, table, seated);
        // Markers of a table with nobody seated keep the template's look. With 3 seated of 5, pl1
        // to pl3 are left as showMarkers set them, pl4 and pl5 get the waiting sprite, and pl6 to
        // pl9 are switched off.
        if (seated >= 1)
            for (int m = 1; m <= 9; ++m) {
                engine::Node* marker = slot.findChild("pl" + std::to_string(m));
                if (!marker) continue;
                const int position = m - 1;
                if (position >= table.capacity) {
                    marker->setActive(false);
                } else if (position >= seated) {
                    marker->setActive(true);
                    setSprite(*marker, point_wait);
                }
            }
        showStakeAndInfo(slot, table);
    });
}

/*
 * Shows tables as a scrolling grid or as plain rows, and handles the click that joins one. In both
 * forms the caller's list is sorted in place and copied into a record, and the list view binds
 * each item from that record. The grid also keeps a state per table saying whether the item's
 * parts are on; scrolling updates it and binding reads it, so it must be ready before the record
 * is replaced. Clicks on either form end in TableJoin::click, which checks the player's gold
 * before asking the server. The small item parts at the end update widgets they are given.
 */
#include "lobby/tables/TableLists.h"

#include <fmt/format.h>
#include <cmath>

#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/Utils.h"
#include "app/dialogs/DialogInfo.h"
#include "app/dialogs/SDialog.h"
#include "app/records/SceneControl.h"
#include "app/scene/SuperScene.h"
#include "base/BaseUtils.h"
#include "base/Debug.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "lobby/tables/PagedTableScreen.h"
#include "session/GameType.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "texts/Strings.h"

namespace {

void setText(engine::Node& parent, const char* child, const std::string& text) {
    if (engine::Node* n = parent.findChild(child))
        if (auto* label = n->get<engine::Text>()) label->setText(text);
}

// Null for a missing child as well as for a child without an image; enable accepts that null, so
// callers can chain the two.
engine::Image* imageOf(engine::Node& parent, const std::string& child) {
    engine::Node* n = parent.findChild(child);
    return n ? n->get<engine::Image>() : nullptr;
}

void enable(engine::Image* image, bool on) {
    if (image) image->setEnabled(on);
}

std::string loadOf(const TableGame& table) {
    return std::to_string(table.plNames.size()) + "/" + std::to_string(table.capacity);
}

// Handed to TableList as a function, so the game is looked up at each use and not fixed when the
// list is constructed.
int connectionGame() {
    return GameApplication::connectionGameId();
}

}  // namespace

// --- the click -----------------------------------------------------------------------------------------------

std::string TableJoin::notEnoughGold(int agmin) {
    // The amount is formatted and followed by the coin's name before it replaces the placeholder
    // in the translated text.
    return Utils::replaceAll(Strings::instance()->dialog_common_join_game_not_enough_gold(), "%gold%",
                             BaseUtils::formatNumber(agmin) + " " + GameApplication::COIN);
}

void TableJoin::click(const TableGame& table) {
    SoundManager::playButtonClicked();
    SuperScene* scene = SuperScene::instance();
    if (!scene) return;
    // Having exactly agmin is enough. Below it a dialog with three choices opens and the method
    // returns without sending a join.
    if (GameApplication::user().ag < table.agmin) {
        const Strings& t = *Strings::instance();
        DialogInfo info = DialogInfo::ThreeChoicesDialog();
        info.content = notEnoughGold(table.agmin);
        info.negativeText = t.dialog_common_join_game_dialog_op1();
        info.neutralText = t.dialog_common_join_game_dialog_op2();
        info.positiveText = t.dialog_common_join_game_dialog_op3();
        info.ePositive = [] {
            // The scene is looked up again when the button is pressed, since the one that opened
            // the dialog may have been replaced by then.
            if (SuperScene* now = SuperScene::instance()) now->gotoPaymentScreen();
        };
        if (SDialog* dialog = scene->showDialog(info))
            dialog->setNeutralAction([] {
                // Set before the load, so the value is in place when the home scene starts.
                SceneControl::showInviteFriendOnStart = true;
                engine::Scenes::load(GameApplication::HOMESCENE);
            });
        return;
    }
    // The scene's connection comes first, then the application's. With neither, the click ends
    // without a waiting dialog.
    const auto& connection = scene->connection() ? scene->connection() : GameApplication::connection();
    if (!connection) return;
    connection->sendJoinTable(table.id);
    scene->showWaittingDialog(Strings::instance()->common_waitingdialog_loading());
}

// --- the grid of GKR -----------------------------------------------------------------------------------------

TableList::TableList() : edition(GameApplication::gameApp), gameId(connectionGame) {}

// Measures how much taller than 720 the layout gets when its width is fitted to the screen's
// shape. A reference width of 1280 on a 1600 by 1280 screen gives 1280 / 1.25 = 1024, so 304. A
// screen twice as wide as high gives 640 - 720 = -80, so callers must expect negative results.
int TableList::spacingDepth(float referenceWidth, float screenWidth, float screenHeight) {
    return static_cast<int>(std::trunc(referenceWidth / (screenWidth / screenHeight))) - 720;
}

void TableList::awake() {
    auto& grid = node().add<ui::ListView>();
    grid.setAxis(ui::ListView::Axis::Horizontal).setLanes(lanes).setRowSize(itemSize).setSpacing(20);
    grid.setRowsStartAsBuilt().setRowBuilder([this](engine::Node& item) {
        if (pfItem) pfItem(item);
    });
    grid.setRowClick([this](std::size_t i) {
        // The index is checked against the current record, so a click on a row that no longer has
        // a table does nothing.
        if (i < tables.size()) TableJoin::click(tables[i]);
    });
    own(ui::show<TableGame>(tables, grid, [this](engine::Node& item, const TableGame& table, std::size_t i) {
        AddNewItem(item, table, static_cast<int>(i));
    }));
    own(grid.scrollView().onValueChanged([this](float x) { onScrollRectValueChange(x, 0); }));
    // Other methods take a null gridview to mean that the screen has not woken, so it is set once
    // the grid is fully wired.
    gridview = grid;
}

void TableList::start() {
    if (edition != GameApp::GWispa || !gridview) return;
    if (!scrollRect) scrollRect = gridview->scrollView();
    // Scrolling stays off until addTable has put tables in the grid and switches it back on.
    if (scrollRect) scrollRect->setEnabled(false);
    engine::Vec2 screen = engine::Engine::screenSize();
    const int d = spacingDepth(engine::Engine::LAYOUT_WIDTH, screen.x, screen.y);
    // The spacing has a floor of 15, which meets the halved value at a depth of 30. A depth of 304
    // gives 152; the division is in whole numbers.
    gridview->setSpacing(20, d < 30 ? 15.0f : static_cast<float>(d / 2));
}

// Filters and does not reorder: tables with as many seated as their capacity are left out and the
// rest keep their order. 5/5 is dropped and 4/5 stays. The input is not changed.
std::vector<TableGame> TableList::sortTable(const std::vector<TableGame>& tables) {
    std::vector<TableGame> open;
    for (const TableGame& t : tables)
        if (static_cast<int>(t.plNames.size()) != t.capacity) open.push_back(t);
    return open;
}

engine::Node* TableList::item(int index) const {
    return gridview && index >= 0 ? gridview->rowNode(static_cast<std::size_t>(index)) : nullptr;
}

void TableList::listTables(std::vector<TableGame>& list) {
    PagedTableScreen::sortTables(list);
    // The items beyond the view range start with their parts off.
    if (gridview) gridview->setLanes(lanes).setRowSize(itemSize);
    // Has to be done before the record is replaced, because finishItem reads these states as items
    // are bound. The first VIEW_RANGE items stay as built; a shorter list has none hidden.
    shown_.assign(list.size(), Shown::Built);
    for (std::size_t i = VIEW_RANGE; i < shown_.size(); ++i) shown_[i] = Shown::Hidden;
    tables.replace(list);
}

void TableList::addTable(std::vector<TableGame>& list) {
    listTables(list);
    // Follows listTables, so scrolling is enabled and moved to the start with the new tables
    // already in the grid.
    if (scrollRect) {
        scrollRect->setEnabled(true);
        scrollRect->setHorizontalNormalizedPosition(0);
    }
}

void TableList::markSeats(engine::Node& item, const TableGame& table, bool emptyMarks) {
    // Both lists are rebuilt for the item at hand, so afterwards they refer to the item bound
    // last. A missing image still takes a place as null, which keeps index k for seat k + 1.
    pl.clear();
    pl_xocdia.clear();
    for (int k = 1; k <= 9; ++k) {
        pl.emplace_back(imageOf(item, "pl" + std::to_string(k)));
        pl_xocdia.emplace_back(imageOf(item, "p" + std::to_string(k)));
    }
    const int seated = static_cast<int>(table.plNames.size());
    const bool xocdia = gameId && GameCatalogue::of(gameId()).bowlArt;
    auto& shown = xocdia ? pl_xocdia : pl;
    // The two sets of markers exclude each other: the one not in use is switched off entirely, and
    // the bowl's set is switched on before its surplus seats go off.
    for (auto& image : xocdia ? pl : pl_xocdia) enable(image.get(), false);
    if (xocdia)
        for (auto& image : pl_xocdia) enable(image.get(), true);
    // Capacities are rounded up to a layout of 4, 5 or 9 seats. With capacity 5 and 2 seated,
    // seats 6 to 9 are disabled and seats 3 to 9 get the waiting sprite, which does not show on
    // the disabled ones.
    const int from = table.capacity <= 4 ? 4 : table.capacity == 5 ? 5 : 9;
    for (int k = from; k < 9; ++k) enable(shown[k].get(), false);
    if (emptyMarks)
        for (int k = seated; k < 9; ++k)
            if (shown[k]) shown[k]->setSprite(xocdia ? point_wait_xd : point_wait);
}

void TableList::showStakeAndLoad(engine::Node& item, const TableGame& table) {
    setText(item, "stake", BaseUtils::formatCurrency(table.mark));
    setText(item, "info", loadOf(table));
}

void TableList::finishItem(engine::Node& item, int index) {
    // A table on the bowl's art (Xoc Dia's) is one picture with the stake at its centre; its load is in the seat
    // markers.
    if (gameId && GameCatalogue::of(gameId()).bowlArt) {
        enable(imageOf(item, "table"), false);
        enable(imageOf(item, "tableXD"), true);
        if (engine::Node* stake = item.findChild("stake")) stake->transform().setAnchoredPosition({0, 0});
        if (engine::Node* info = item.findChild("info"))
            if (auto* text = info->get<engine::Text>()) text->setEnabled(false);
    } else {
        enable(imageOf(item, "tableXD"), false);
    }
    // An index without a recorded state counts as built, and its children are left alone.
    // Otherwise all children are switched together. Images turned off earlier use their own
    // enabled flag, which this does not alter.
    const Shown shown = static_cast<std::size_t>(index) < shown_.size() ? shown_[index] : Shown::Built;
    if (shown != Shown::Built)
        for (const auto& child : item.children()) child->setActive(shown == Shown::Shown);
}

void TableList::AddNewItem(engine::Node& item, const TableGame& table, int index) {
    showStakeAndLoad(item, table);
    markSeats(item, table, true);
    finishItem(item, index);
}

// The state is stored even if the item has no node at the moment, and finishItem applies it when
// one is bound. An index outside the list returns false, which lets the scroll handler pass
// windows that overrun the ends.
bool TableList::setShowTable(int index, bool isShow) {
    if (index < 0 || static_cast<std::size_t>(index) >= tables.size()) return false;
    if (shown_.size() < tables.size()) shown_.resize(tables.size(), Shown::Built);
    shown_[index] = isShow ? Shown::Shown : Shown::Hidden;
    if (engine::Node* shownNow = item(index))
        for (const auto& child : shownNow->children()) child->setActive(isShow);
    return true;
}

void TableList::onScrollRectValueChange(float x, float) {
    const int count = static_cast<int>(tables.size());
    // Fewer tables than the view range are all kept on, so there is nothing to switch.
    if (count < VIEW_RANGE) return;
    // The scroll position picks the first index of the window. With a VIEW_RANGE of 20 and 60
    // tables, x = 0.5 gives c = 20, centre a = 30 and a window from 20 to 40, both ends included.
    const int c = static_cast<int>(std::trunc(x * static_cast<float>(count - VIEW_RANGE)));
    const int a = c + VIEW_RANGE / 2;
    if (status) status->setText(fmt::format("pos: {} a: {} b: {}", x, lastCenterIndex, a));
    if (a == lastCenterIndex) return;
    const int oldFrom = lastCenterIndex - VIEW_RANGE / 2, oldTo = lastCenterIndex + VIEW_RANGE / 2;
    const int newFrom = c, newTo = c + VIEW_RANGE;
    auto inOld = [&](int i) { return i >= oldFrom && i <= oldTo; };
    auto inNew = [&](int i) { return i >= newFrom && i <= newTo; };
    // The walk covers the old and the new window in one pass, starting from whichever lies further
    // left. Moving from centre 10 to 30 with a range of 20 runs from 0 to 40: 0 to 19 are hidden,
    // 21 to 40 shown, and 20 is in both and left alone.
    const int from = a > lastCenterIndex ? oldFrom : c;
    const int to = a > lastCenterIndex ? newTo : oldTo;
    for (int i = from; i <= to; ++i) {
        if (inOld(i) && !inNew(i)) setShowTable(i, false);
        if (inNew(i) && !inOld(i)) setShowTable(i, true);
    }
    // Stored last, since the old window is worked out from it.
    lastCenterIndex = a;
}

// --- the grid by capacity ------------------------------------------------------------------------------------

void TableListSB::start() {
    if (!gridview) return;
    engine::Vec2 screen = engine::Engine::screenSize();
    const int d = spacingDepth(engine::Engine::LAYOUT_WIDTH, screen.x, screen.y);
    // Applies to any edition and has no floor of 15, unlike the base grid's start. A depth of 304
    // gives 152.
    gridview->setSpacing(20, static_cast<float>(d / 2));
}

void TableListSB::addTable(std::vector<TableGame>& list) {
    // Leaves the scroll view's enabled state and position as they are, unlike the base grid's
    // version.
    listTables(list);
}

void TableListSB::AddNewItem(engine::Node& item, const TableGame& table, int index) {
    showStakeAndLoad(item, table);
    const bool xocdia = gameId && GameCatalogue::of(gameId()).bowlArt;
    if (auto* image = item.get<engine::Image>()) {
        // The nine-seat picture is the default and is replaced for small tables. A game with the
        // bowl's art keeps it whatever the capacity.
        image->setSprite(table_S9);
        if (!xocdia && table.capacity <= 4) image->setSprite(table_S4);
        if (!xocdia && table.capacity == 5) image->setSprite(table_S5);
    }
    // False leaves the seats nobody has taken with their present sprite; only the seats past the
    // layout's size are disabled.
    markSeats(item, table, false);
    finishItem(item, index);
}

// --- the rows ------------------------------------------------------------------------------------------------

TableListControl::TableListControl() : edition(GameApplication::gameApp) {}

void TableListControl::awake() {
    auto& list = node().add<ui::ListView>();
    list.setRowSize({0, rowHeight}).setRowsStartAsBuilt().setRowBuilder([this](engine::Node& row) {
        // Without a builder the row stays empty, and showRow then finds no labels to fill.
        if (TableItem) TableItem(row);
    });
    list.setRowClick([this](std::size_t i) {
        if (i < tables.size()) TableJoin::click(tables[i]);
    });
    own(ui::show<TableGame>(
        tables, list, [this](engine::Node& row, const TableGame& table, std::size_t i) { showRow(row, table, i); }));
    list_ = list;
}

void TableListControl::init() {
    const Strings& t = *Strings::instance();
    // Each heading is optional, so a layout may leave out columns.
    if (tt_name) tt_name->setText(t.lobby_tablelist_name());
    if (tt_id) tt_id->setText(t.lobby_tablelist_id());
    if (tt_stake) tt_stake->setText(t.lobby_tablelist_stake());
    if (tt_load) tt_load->setText(t.lobby_tablelist_load());
}

// Stripes go by position, counted from 0: row 3 is odd and gets the darker shade. In Sablon even
// rows have alpha 0 and are fully transparent. For other editions no value is returned and showRow
// leaves the row's colour alone.
std::optional<engine::Colour> TableListControl::rowColour(GameApp edition, int index) {
    const bool odd = index % 2 == 1;
    if (edition == GameApp::Sablon) return odd ? engine::Colour::rgba(0, 0, 0, 80) : engine::Colour::rgba(0, 0, 0, 0);
    if (edition == GameApp::GWispa)
        return odd ? engine::Colour::rgba(30, 30, 30, 80) : engine::Colour::rgba(255, 255, 255, 20);
    return std::nullopt;
}

void TableListControl::showRow(engine::Node& row, const TableGame& table, std::size_t index) const {
    // The table's name is the server's text: shown literally.
    setText(row, "name", engine::Markup::escape(table.name));
    setText(row, "id", std::to_string(table.id));
    setText(row, "stake", BaseUtils::formatCurrency(table.mark));
    setText(row, "load", loadOf(table));
    // Set on binding from the row's index, so the stripes stay regular when sorting moves a table
    // to another row.
    if (auto colour = rowColour(edition, static_cast<int>(index)))
        if (auto* image = row.get<engine::Image>()) image->setColour(*colour);
}

void TableListControl::updateListItem(std::vector<TableGame>& list) {
    PagedTableScreen::sortTables(list);
    // Applied again with each list, so a rowHeight changed after awake takes effect before the new
    // rows are bound.
    if (list_) list_->setRowSize({0, rowHeight});
    tables.replace(list);
}

// --- item parts ----------------------------------------------------------------------------------------------

void ShowHideTable::updateSpirte() {
    // The value before the increment decides: the first call, with count at 0, shows s_on, the
    // next s_off, and so on in turn. The caption is the same in both states.
    const int old = count++;
    if (rectButton) rectButton->setSprite(old % 2 == 0 ? s_on : s_off);
    if (r_text) r_text->setText("Ẩn bàn đầy");
}

void TableItemKR::updateTable(int seated, int max, int money) {
    size = seated;
    if (info) info->setText(std::to_string(seated) + "/" + std::to_string(max));
    if (stake) stake->setText(BaseUtils::formatCurrency(money));
    Debug::Log("size ===> " + std::to_string(seated));
    Debug::Log("max ===> " + std::to_string(max));
    // The same rounding to 4, 5 or 9 seats as in the grid, but limited by the number of images
    // given. With nine images, 3 seated and max 5, indices 5 to 8 are disabled and 3 to 8 get the
    // waiting sprite.
    const int from = max <= 4 ? 4 : max == 5 ? 5 : 9;
    for (int k = from; k < static_cast<int>(pl.size()); ++k)
        if (pl[k]) pl[k]->setEnabled(false);
    for (int k = seated; k < static_cast<int>(pl.size()); ++k)
        if (pl[k]) pl[k]->setSprite(point_wait);
}

void TableItemAction::onClick() {
    // Only writes the node's name to the log; the join request is sent by TableJoin::click.
    Debug::Log("CLICK ITEM : " + node().name());
}

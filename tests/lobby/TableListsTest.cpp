// The lobby's table views on their lists: the paged screens of this edition (on the lobby's own layout), the grid
// and the rows of the other editions, and the rows of rooms. Their item nodes are reused as the lists change, each
// shows its own table and nothing of the one it showed before, and a changed table binds its own item again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/session/FlowRig.h"
#include "base/BaseUtils.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/testing/TestInput.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "lobby/rooms/LobbyScene.h"
#include "lobby/rooms/RoomLists.h"
#include "lobby/tables/PagedTableScreen.h"
#include "lobby/tables/TableLists.h"
#include "lobby/tables/TablePage.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "ui/Build.h"

namespace {

using flowtest::FlowRig;

// A table with `seated` of `capacity` seats taken.
TableGame table(int id, int mark, int capacity, int seated, int agmin = 0) {
    std::string names;
    for (int p = 0; p < seated; ++p) names += std::string(p ? "," : "[") + "\"p" + std::to_string(p) + "\"";
    if (!names.empty()) names += "]";
    TableGame t("Bàn " + std::to_string(id), mark, id, 0, capacity, seated, "0/1", names, agmin);
    t.disable = false;  // whatever the rule says of the user of the moment
    return t;
}

// Tables 101, 102, ... at stakes 100, 200, ... (all below the VIP stake), four seats, one taken.
std::vector<TableGame> tables(int n) {
    std::vector<TableGame> list;
    for (int i = 0; i < n; ++i) list.push_back(table(101 + i, 100 * (i + 1), 4, 1));
    return list;
}

std::string textOf(engine::Node& parent, const std::string& path) {
    engine::Node* n = parent.findChild(path);
    return n && n->get<engine::Text>() ? n->get<engine::Text>()->text() : "<none>";
}

std::string spriteOf(engine::Node& n) {
    return n.get<engine::Image>() ? n.get<engine::Image>()->sprite() : "<none>";
}

int activeMarkers(engine::Node& slot) {
    int on = 0;
    for (int m = 1; m <= 9; ++m)
        if (engine::Node* marker = slot.findChild("pl" + std::to_string(m)); marker && marker->activeSelf()) ++on;
    return on;
}

class LobbyTablesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        connection->gameId = 8005;
        GameApplication::setConnection(connection);
        rig.open(GameApplication::LOBBYSCENE);
        lobby()->showTables();
        screen().onJoin = [this](const TableGame& t) { joined.push_back(t.id); };
    }

    static LobbyScene* lobby() { return dynamic_cast<LobbyScene*>(SuperScene::instance()); }
    static ScreenList& screen() {
        return *SuperScene::instance()->node().findChild("Tables/TableList")->get<ScreenList>();
    }
    static engine::Node& arrow(const char* name) {
        return *SuperScene::instance()->node().findChild(std::string("Tables/") + name);
    }
    static engine::Node& slot(int s) { return screen().shownPage()->childAt(static_cast<std::size_t>(s)); }

    void show(std::vector<TableGame> list) {
        shown = std::move(list);
        screen().revListTable(shown);
        rig.engine.frames(1);
    }
    void turn(bool forward) {
        forward ? screen().nextScreen() : screen().preScreen();
        rig.engine.advance(PagedTableScreen::SLIDE_TIME + 0.05);
    }
    // The ids of the tables the slots of the page shown hold, by their stakes; 0 for a slot left as its template.
    std::vector<int> slotIds() {
        std::vector<int> ids;
        for (int s = 0; s < PagedTableScreen::SLOTS; ++s) {
            const std::string stake = textOf(slot(s), "stake");
            int id = 0;
            for (const TableGame& t : shown)
                if (BaseUtils::formatCurrency(t.mark) == stake) id = t.id;
            ids.push_back(id);
        }
        return ids;
    }

    FlowRig rig;
    std::shared_ptr<ServerClient> connection = FlowRig::standInConnection();
    std::vector<TableGame> shown;
    std::vector<int> joined;
};

TEST_F(LobbyTablesTest, PagesShowTheirTablesAndTheLastPageRunsBackFromTheEnd) {
    const struct Case {
        int count;
        std::vector<std::vector<int>> pages;  // per page, slot by slot
    } cases[] = {
        {0, {{0, 0, 0, 0, 0, 0}}},
        {3, {{103, 102, 101, 0, 0, 0}}},
        {5, {{105, 104, 103, 102, 101, 0}}},
        {6, {{101, 102, 103, 104, 105, 106}, {106, 105, 104, 103, 102, 101}}},
        {8, {{101, 102, 103, 104, 105, 106}, {108, 107, 106, 105, 104, 103}}},
        {13, {{101, 102, 103, 104, 105, 106}, {107, 108, 109, 110, 111, 112}, {113, 112, 111, 110, 109, 108}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " tables");
        show(tables(c.count));
        const int pages = static_cast<int>(c.pages.size());
        EXPECT_EQ(screen().numberScreen, pages);
        for (int p = 0; p < pages; ++p) {
            if (p > 0) turn(true);
            ASSERT_EQ(screen().state().currentScreen, p);
            EXPECT_EQ(slotIds(), c.pages[static_cast<std::size_t>(p)]) << "page " << p;
            // The arrows and the neighbours' edges show only where there is a page to turn to.
            EXPECT_EQ(arrow("Prev").activeSelf(), p > 0) << "page " << p;
            EXPECT_EQ(arrow("Next").activeSelf(), p < pages - 1) << "page " << p;
            EXPECT_EQ(screen().shownPage()->childAt(7).activeSelf(), p > 0) << "page " << p;
            EXPECT_EQ(screen().shownPage()->childAt(6).activeSelf(), p < pages - 1) << "page " << p;
        }
        // Past either end a turn does nothing.
        turn(true);
        EXPECT_EQ(screen().state().currentScreen, pages - 1);
        while (screen().state().currentScreen > 0) turn(false);
        turn(false);
        EXPECT_EQ(screen().state().currentScreen, 0);
        EXPECT_EQ(slotIds(), c.pages[0]);
        EXPECT_LE(screen().pages()->nodeCount(), 2u) << "the page nodes are reused";
    }
}

TEST_F(LobbyTablesTest, ANewListReusesThePageAndLeavesNothingOfTheLastOnIt) {
    // Eight tables: a full table of five (its fifth marker moves to the middle), a disabled one (greyed).
    std::vector<TableGame> first = tables(8);
    first[4] = table(105, 500, 5, 5);
    first[1].disable = true;
    show(first);
    engine::Node* page = screen().shownPage();
    ASSERT_TRUE(page);
    const float fifthX = TablePage::SLOT_W;  // not a place the template gives a marker
    EXPECT_EQ(activeMarkers(slot(4)), 5);
    EXPECT_FLOAT_EQ(slot(4).findChild("pl5")->transform().anchoredPosition().x, 0);
    EXPECT_EQ(slot(1).get<engine::Image>()->colour(), PagedTableScreen::DISABLED_TINT);
    EXPECT_EQ(spriteOf(slot(3)), "lobby_table_l4t");

    // Two tables now: one page, the same node, the slots beyond them as the template has them.
    show({table(201, 100, 4, 3), table(202, 300, 9, 0)});
    ASSERT_EQ(screen().shownPage(), page);
    EXPECT_EQ(slotIds(), (std::vector<int>{202, 201, 0, 0, 0, 0}));
    EXPECT_EQ(activeMarkers(slot(1)), 3);
    EXPECT_EQ(spriteOf(slot(0)), "lobby_table_s9t");
    EXPECT_EQ(slot(1).get<engine::Image>()->colour(), engine::Colour::white());
    for (int s = 2; s < PagedTableScreen::SLOTS; ++s) {
        SCOPED_TRACE("slot " + std::to_string(s));
        EXPECT_EQ(textOf(slot(s), "info"), "");
        EXPECT_EQ(activeMarkers(slot(s)), 0);
        EXPECT_EQ(spriteOf(slot(s)), TablePage::EMPTY_SLOT);
        EXPECT_EQ(slot(s).get<engine::Image>()->colour(), engine::Colour::white());
        EXPECT_NE(slot(s).findChild("pl5")->transform().anchoredPosition().x, fifthX);
    }
    EXPECT_NE(slot(4).findChild("pl5")->transform().anchoredPosition().x, 0) << "the marker is back in its place";

    // A slot joins the table it shows now, and a slot without one joins nothing.
    ASSERT_TRUE(engine::testing::click(*slot(4).findChild("Button")));
    ASSERT_TRUE(engine::testing::click(*slot(0).findChild("Button")));
    EXPECT_EQ(joined, (std::vector<int>{202}));
}

TEST_F(LobbyTablesTest, AChangedTableBindsThePagesThatShowItAgain) {
    show(tables(13));
    // A mark on page 0 that only a new bind of the page would take away.
    slot(5).findChild("info")->get<engine::Text>()->setText("mark");
    // Table 12 is on page 2 alone (and previewed at page 1's edge): page 0 is left as it is.
    TableGame changed = shown[12];
    changed.setPlayers(R"(["a","b","c"])");
    screen().tables.update(12, changed);
    EXPECT_EQ(textOf(slot(5), "info"), "mark");
    // Table 2 is on page 0: bound again, with the change.
    changed = shown[2];
    changed.setPlayers(R"(["a","b","c","d"])");
    screen().tables.update(2, changed);
    EXPECT_EQ(textOf(slot(2), "info"), "4/4");
    EXPECT_EQ(activeMarkers(slot(2)), 4);
    EXPECT_EQ(textOf(slot(5), "info"), "1/4");
    turn(true);
    turn(true);
    EXPECT_EQ(textOf(slot(0), "info"), "3/4") << "the last page shows table 12 as it is now";
}

TEST_F(LobbyTablesTest, ATurnSlidesThePreviewInThenShowsTheWholePage) {
    // Page 1, the last, holds VIP tables in slots 0 (table 10, a small picture) and 4 (table 6, a large one).
    std::vector<TableGame> list = tables(11);
    list[6].mark = PagedTableScreen::markvip;
    list[10].mark = 5000;
    show(list);
    screen().nextScreen();
    rig.engine.advance(PagedTableScreen::SLIDE_TIME / 2);
    engine::Node* incoming = screen().shownPage();
    ASSERT_TRUE(incoming);
    EXPECT_EQ(screen().pages()->boundCount(), 2u) << "both pages on the strip while it moves";
    const float x = incoming->transform().screenRect().x;
    EXPECT_GT(x, 0);
    EXPECT_LT(x, PagedTableScreen::SLIDE_IN_FROM);
    EXPECT_EQ(spriteOf(incoming->childAt(0)), "lobby_table_l4v");
    EXPECT_EQ(spriteOf(incoming->childAt(4)), "lobby_table_s4v");
    EXPECT_EQ(spriteOf(incoming->childAt(1)), TablePage::EMPTY_SLOT);
    EXPECT_EQ(textOf(incoming->childAt(0), "stake"), "") << "nothing else of the preview is filled";
    EXPECT_FALSE(arrow("Next").activeSelf()) << "the last page is coming";
    rig.engine.advance(PagedTableScreen::SLIDE_TIME);
    ASSERT_EQ(screen().shownPage(), incoming);
    EXPECT_EQ(screen().pages()->boundCount(), 1u);
    EXPECT_EQ(spriteOf(slot(0)), "lobby_table_s4v");
    EXPECT_EQ(spriteOf(slot(1)), "lobby_table_s4t");
    EXPECT_EQ(textOf(slot(4), "stake"), BaseUtils::formatCurrency(PagedTableScreen::markvip));
    EXPECT_TRUE(arrow("Prev").activeSelf());

    // Two quick turns back from the last page of three go two pages.
    show(tables(13));
    turn(true);
    turn(true);
    screen().preScreen();
    screen().preScreen();
    rig.engine.advance(PagedTableScreen::SLIDE_TIME * 2);
    EXPECT_EQ(screen().state().currentScreen, 0);
    EXPECT_EQ(slotIds(), (std::vector<int>{101, 102, 103, 104, 105, 106}));
}

TEST_F(LobbyTablesTest, ASwipeTurnsByItsDirectionOnly) {
    // One after another over three pages: left turns on, right turns back, no move turns nothing.
    const struct {
        float from, to;
        int page;
    } swipes[] = {{400, 399, 1}, {399, 399, 1}, {399, 400, 0}, {400, 300, 1}, {300, 100, 2}, {100, 0, 2}, {0, 300, 1}};
    show(tables(13));
    for (const auto& s : swipes) {
        engine::PointerData begin, end;
        begin.position = {s.from, 300};
        end.position = {s.to, 300};
        screen().OnBeginDrag(begin);
        screen().OnEndDrag(end);
        rig.engine.advance(PagedTableScreen::SLIDE_TIME + 0.05);
        EXPECT_EQ(screen().state().currentScreen, s.page) << s.from << " to " << s.to;
    }
}

// The grid and the rows of the other editions, under the lobby's root.
class OtherTableViewsTest : public LobbyTablesTest {
  protected:
    static engine::Node& place(const std::string& name, engine::Vec2 size) {
        engine::Node& n = ui::node(SuperScene::instance()->node(), name, {.size = size});
        return n;
    }
    // A grid item: the picture, the stake and load, both table pictures, both sets of seat markers, a button.
    static void gridItem(engine::Node& item) {
        item.add<engine::Image>().setSprite("item");
        ui::label(item, "stake", {.position = {0, 40}, .size = {180, 30}}, "");
        ui::label(item, "info", {.position = {0, -40}, .size = {180, 30}}, "");
        ui::image(item, "table", ui::Place::fill(), "table");
        ui::image(item, "tableXD", ui::Place::fill(), "tableXD");
        for (int k = 1; k <= 9; ++k) {
            ui::image(item, "pl" + std::to_string(k), {.size = {20, 20}}, "seat");
            ui::image(item, "p" + std::to_string(k), {.size = {20, 20}}, "seatXD");
        }
        item.add<engine::Button>();
    }
    static void row(engine::Node& r) {
        r.add<engine::Image>().setColour(engine::Colour::rgba(9, 9, 9, 9));
        for (const char* name : {"name", "id", "stake", "load"}) ui::label(r, name, {.size = {100, 40}}, "");
        r.add<engine::Button>();
    }
    static bool enabled(engine::Node& item, const std::string& child) {
        return item.findChild(child)->get<engine::Image>()->enabled();
    }
};

TEST_F(OtherTableViewsTest, TheGridShowsSeatsAndKeepsTheViewRangeAroundTheScrollPosition) {
    auto& grid = place("Grid", {1200, 400}).add<TableList>();
    grid.pfItem = gridItem;
    grid.point_wait = "waiting";
    // 3 of 5 seats taken: markers 4 and 5 waiting, 6 to 9 off.
    std::vector<TableGame> list = {table(1, 100, 5, 3)};
    grid.addTable(list);
    engine::Node* item = grid.item(0);
    ASSERT_TRUE(item);
    EXPECT_EQ(textOf(*item, "info"), "3/5");
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE("marker " + std::to_string(k));
        engine::Node& marker = *item->findChild("pl" + std::to_string(k));
        EXPECT_EQ(marker.get<engine::Image>()->enabled(), k <= 5);
        EXPECT_EQ(spriteOf(marker), k >= 4 ? "waiting" : "seat");
        EXPECT_FALSE(enabled(*item, "p" + std::to_string(k)));
    }

    // A Xoc Dia table: its picture, its markers, the stake in the middle and no load; then the same node for a
    // Tien Len table again has nothing of it.
    grid.gameId = [] { return 8013; };
    list = {table(2, 100, 9, 2)};
    grid.addTable(list);
    ASSERT_EQ(grid.item(0), item);
    EXPECT_TRUE(enabled(*item, "tableXD"));
    EXPECT_FALSE(enabled(*item, "table"));
    EXPECT_TRUE(enabled(*item, "p9"));
    EXPECT_FALSE(item->findChild("info")->get<engine::Text>()->enabled());
    EXPECT_FLOAT_EQ(item->findChild("stake")->transform().anchoredPosition().y, 0);
    grid.gameId = [] { return 8005; };
    grid.addTable(list);
    EXPECT_FALSE(enabled(*item, "tableXD"));
    EXPECT_TRUE(item->findChild("info")->get<engine::Text>()->enabled());
    EXPECT_FLOAT_EQ(item->findChild("stake")->transform().anchoredPosition().y, 40);
    EXPECT_EQ(spriteOf(*item->findChild("pl5")), "waiting");
    EXPECT_TRUE(enabled(*item, "pl9"));

    // Twenty tables: 12 to 19 start with their parts off; the scroll's start shows 12 as well, its end 8 to 19.
    list.clear();
    for (int i = 0; i < 20; ++i) list.push_back(table(10 + i, 100, 4, 1));
    grid.addTable(list);
    auto partsOn = [&](int i) {
        engine::Node* n = grid.item(i);
        return n && n->childAt(0).activeSelf();
    };
    auto on = [&](int from, int to) {
        for (int i = from; i <= to; ++i)
            if (grid.item(i) && !partsOn(i)) return false;
        return true;
    };
    EXPECT_TRUE(on(0, 11));
    for (int i = 12; i < 20; ++i) EXPECT_FALSE(partsOn(i)) << i;
    grid.onScrollRectValueChange(0, 0);
    EXPECT_TRUE(partsOn(12));
    EXPECT_FALSE(partsOn(13));
    grid.gridview->scrollView().setHorizontalNormalizedPosition(1);
    EXPECT_EQ(grid.lastCenterIndex, 14);
    EXPECT_TRUE(on(8, 19));
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(grid.item(i) && partsOn(i)) << i;
    ASSERT_TRUE(grid.item(19));
    EXPECT_EQ(textOf(*grid.item(19), "stake"), "100");

    // Eleven tables: scrolling changes nothing.
    grid.lastCenterIndex = 0;
    list.erase(list.begin() + 11, list.end());
    grid.addTable(list);
    grid.onScrollRectValueChange(1, 0);
    EXPECT_EQ(grid.lastCenterIndex, 0);
    EXPECT_TRUE(on(0, 10));
}

TEST_F(OtherTableViewsTest, RowsAreSortedColouredByEditionAndReused) {
    auto& rows = place("Rows", {800, 400}).add<TableListControl>();
    rows.TableItem = row;
    // Stakes 500 (2 of 4), 1000 (3 of 4), 500 (1 of 4): the higher stake first, then the emptier table.
    std::vector<TableGame> list = {table(1, 500, 4, 2), table(2, 1000, 4, 3), table(3, 500, 4, 1)};
    const struct {
        GameApp edition;
        std::vector<engine::Colour> colours;
    } editions[] = {
        {GameApp::Sablon, {engine::Colour::rgba(0, 0, 0, 0), engine::Colour::rgba(0, 0, 0, 80)}},
        {GameApp::GWispa, {engine::Colour::rgba(255, 255, 255, 20), engine::Colour::rgba(30, 30, 30, 80)}},
        {GameApp::Orvane, {engine::Colour::rgba(9, 9, 9, 9), engine::Colour::rgba(9, 9, 9, 9)}},
    };
    engine::Node* first = nullptr;
    for (const auto& e : editions) {
        SCOPED_TRACE(static_cast<int>(e.edition));
        rows.edition = e.edition;
        // The list turned round each time: the same nodes show other tables at other places.
        std::reverse(list.begin(), list.end());
        rows.updateListItem(list);
        EXPECT_EQ(list[0].id, 2);
        EXPECT_EQ(list[2].id, 1);
        for (std::size_t i = 0; i < 3; ++i) {
            engine::Node* r = rows.list()->rowNode(i);
            ASSERT_TRUE(r);
            EXPECT_EQ(textOf(*r, "id"), std::to_string(list[i].id));
            EXPECT_EQ(textOf(*r, "stake"), BaseUtils::formatCurrency(list[i].mark));
            EXPECT_EQ(textOf(*r, "load"), std::to_string(list[i].plNames.size()) + "/4");
            EXPECT_EQ(r->get<engine::Image>()->colour(), e.colours[i % 2]) << "row " << i;
        }
        if (!first) first = rows.list()->rowNode(0);
        EXPECT_EQ(rows.list()->rowNode(0), first);
    }
    // A changed table binds its row alone.
    rows.list()->rowNode(0)->findChild("name")->get<engine::Text>()->setText("mark");
    TableGame changed = rows.tableList[2];
    changed.name = "<b>Đổi</b>";
    rows.tables.update(2, changed);
    EXPECT_EQ(textOf(*rows.list()->rowNode(2), "name"), engine::Markup::escape("<b>Đổi</b>"));
    EXPECT_EQ(textOf(*rows.list()->rowNode(0), "name"), "mark");
}

TEST_F(OtherTableViewsTest, AClickJoinsWithTheGoldToSitAndOffersGoldWithout) {
    auto& rows = place("Rows", {800, 400}).add<TableListControl>();
    rows.TableItem = row;
    std::vector<TableGame> list = {table(7, 1000, 4, 1, 50'000)};
    rows.updateListItem(list);
    for (long long gold : {49'999LL, 50'000LL}) {
        SCOPED_TRACE(gold);
        GameApplication::user().ag = gold;
        ASSERT_TRUE(engine::testing::click(*rows.list()->rowNode(0)));
        EXPECT_EQ(FlowRig::dialogShown(), gold < 50'000);
        EXPECT_EQ(FlowRig::overlayShown(), gold >= 50'000);
        if (gold < 50'000) {
            EXPECT_EQ(FlowRig::dialogText(), TableJoin::notEnoughGold(50'000));
        }
        SuperScene::instance()->dismissDialog();
        rig.engine.frames(2);
    }
}

TEST_F(OtherTableViewsTest, RoomRowsShowTheirLoadAndTheChosenRoomAndKeepTheFreeRoomForSmallPurses) {
    auto& list = place("Rooms", {400, 400}).add<RoomListControl>();
    list.redButtonBg = "red";
    list.goldButtonBg = "gold";
    list.edition = GameApp::Sablon;
    list.RoomItem = [](engine::Node& r) {
        r.add<engine::Image>().setSprite("plain");
        ui::label(r, "Text", {.size = {200, 30}}, "");
        engine::Node& bar = ui::node(r, "Slider", {.anchor = {0.5f, 0}, .position = {0, 12}, .size = {200, 20}});
        engine::Node& area = ui::node(bar, "Fill Area", ui::Place::fill());
        engine::Image& fill = ui::image(area, "Fill", ui::Place::fill(), "fill", engine::Colour::rgba(1, 2, 3));
        bar.add<engine::Slider>().setFill(&fill.node());
        r.add<engine::Button>();
    };
    auto room = [](int id, int curPlay) {
        RoomGame r;
        r.id = id;
        r.name = "Phòng " + std::to_string(id);
        r.curPlay = curPlay;
        r.isFree = id == 5;
        return r;
    };
    auto fill = [&](std::size_t i) { return list.list()->rowNode(i)->findChild("Slider/Fill Area/Fill"); };
    list.rooms.replace({room(1, 342), room(2, 341), room(5, 10)});
    ASSERT_EQ(list.list()->boundCount(), 3u);
    const engine::Colour plainFill = engine::Colour::rgba(1, 2, 3);
    EXPECT_EQ(fill(0)->get<engine::Image>()->colour(), RoomListControl::color_red) << "0.9 full";
    EXPECT_EQ(fill(1)->get<engine::Image>()->colour(), plainFill);
    EXPECT_EQ(spriteOf(*list.list()->rowNode(0)), "plain") << "no room chosen yet";
    list.viewEffectSelectRoomButton(1);
    for (std::size_t i = 0; i < 3; ++i) {
        engine::Node& r = *list.list()->rowNode(i);
        EXPECT_EQ(spriteOf(r), i == 1 ? "gold" : "red");
        EXPECT_EQ(r.findChild("Text")->get<engine::Text>()->colour(),
                  i == 1 ? RoomListControl::color_red : RoomListControl::color_gold);
    }
    // A new set on the same nodes: the crowded room is now the second, the first's bar is back to its colour.
    engine::Node* firstNode = list.list()->rowNode(0);
    list.rooms.replace({room(2, 100), room(1, 380), room(5, 10)});
    EXPECT_EQ(list.list()->rowNode(0), firstNode);
    EXPECT_EQ(textOf(*firstNode, "Text"), "Phòng 2");
    EXPECT_EQ(fill(0)->get<engine::Image>()->colour(), plainFill);
    EXPECT_EQ(fill(1)->get<engine::Image>()->colour(), RoomListControl::color_red);
    EXPECT_FLOAT_EQ(list.list()->rowNode(1)->findChild("Slider")->get<engine::Slider>()->value(), 1);

    // The free room: entered with the limit's gold, refused with one more.
    RoomGame::visibleList.clear();
    for (long long gold : {100LL, 101LL}) {
        SCOPED_TRACE(gold);
        GameApplication::user().ag = gold;
        connection->currentRoom.reset();
        ASSERT_TRUE(engine::testing::click(*list.list()->rowNode(2)));
        EXPECT_EQ(connection->currentRoom.has_value(), gold <= 100);
        EXPECT_EQ(FlowRig::dialogShown(), gold > 100);
        SuperScene::instance()->dismissDialog();
        SuperScene::instance()->dismissWaittingDialog();
        rig.engine.frames(2);
    }
    EXPECT_EQ(spriteOf(*list.list()->rowNode(2)), "gold");
}

}  // namespace

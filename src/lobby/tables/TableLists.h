#pragma once
// The table views of the editions without paged screens: a scrolling grid of table pictures with seat markers
// (TableList, edition GKR; TableListSB, its variant with pictures by capacity) and a list of rows with name,
// number, stake and load (TableListControl, Orvane and any other value). Each orders the tables it is given (stake
// descending, emptier tables first among equal stakes) and joins a table when its item is clicked; a user without
// the table's gold to sit is offered the way to get some first.
//
// Each view keeps the tables in a record and shows it in a ui::ListView: the item nodes are reused as the list
// scrolls and when a new list comes, each bound from its template's look; a changed table binds its item alone.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Edition.h"
#include "app/scene/ITableListView.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/ListView.h"

namespace engine {
class Image;
class Node;
class ScrollView;
class Text;
}  // namespace engine

// The click on a table of any of these views.
class TableJoin {
  public:
    // Enough gold: the join for any seat behind the waiting overlay. Too little: the three-way dialog (close,
    // invite friends from the home screen, top up).
    static void click(const TableGame& table);
    // The dialog's text for a table that needs `agmin` gold.
    static std::string notEnoughGold(int agmin);
};

// A grid scrolled sideways; of the items, the VIEW_RANGE around the scroll position show their parts, the others
// keep their place empty.
class TableList : public engine::Behaviour, public ITableListView {
  public:
    static constexpr int VIEW_RANGE = 12;

    // Fills one item: a button with "stake", "info", "table", "tableXD", "pl1".."pl9", "p1".."p9".
    ui::ListView::RowBuilder pfItem;
    std::string point_wait, point_wait_xd;
    engine::Ref<engine::ScrollView> scrollRect;
    engine::Ref<engine::Text> status;
    // The grid of the items (made when the view wakes), `lanes` rows of items of `itemSize`.
    engine::Ref<ui::ListView> gridview;
    engine::Vec2 itemSize{200, 170};
    int lanes = 2;
    // The tables last given, in order; changing one binds its item again.
    ui::ListRecord<TableGame> tables;
    const std::vector<TableGame>& tableList = tables.rows();
    int lastCenterIndex = 0;
    std::vector<engine::Ref<engine::Image>> pl, pl_xocdia;
    GameApp edition;
    // The game whose tables these are (the connection's by default).
    std::function<int()> gameId;

    TableList();
    void awake() override;
    void start() override;
    void revListTable(std::vector<TableGame>& tables) override { addTable(tables); }
    virtual void addTable(std::vector<TableGame>& tables);
    bool setShowTable(int index, bool isShow);
    void onScrollRectValueChange(float x, float y);
    // The tables that are not full, in order.
    static std::vector<TableGame> sortTable(const std::vector<TableGame>& tables);
    // The grid's spacing for the screen: d = trunc(reference width / (screen width / screen height)) - 720.
    static int spacingDepth(float referenceWidth, float screenWidth, float screenHeight);
    // The item node showing table `index` now; none when it is out of sight.
    engine::Node* item(int index) const;

  protected:
    // Shows the table in its item (the grid's binder): stake, load, seats, the Xoc Dia look, shown or not.
    virtual void AddNewItem(engine::Node& item, const TableGame& table, int index);
    void markSeats(engine::Node& item, const TableGame& table, bool emptyMarks);
    void showStakeAndLoad(engine::Node& item, const TableGame& table);
    void finishItem(engine::Node& item, int index);
    // The tables sorted in the caller's list, then kept; each table the caller holds learns its item's view.
    void listTables(std::vector<TableGame>& tables);

  private:
    // What setShowTable last said of an item: nothing yet (its template's look), its parts off, its parts on.
    enum class Shown { Built, Hidden, Shown };
    std::vector<Shown> shown_;
};

// The grid with table pictures by capacity; it marks no empty seat and leaves the scroll view alone.
class TableListSB : public TableList {
  public:
    std::string table_S4, table_S5, table_S9;

    void start() override;
    void addTable(std::vector<TableGame>& tables) override;

  protected:
    void AddNewItem(engine::Node& item, const TableGame& table, int index) override;
};

class TableListControl : public engine::Behaviour, public ITableListView {
  public:
    // Fills one row: a button with an image and the texts "name", "id", "stake", "load".
    ui::ListView::RowBuilder TableItem;
    float rowHeight = 60;
    engine::Ref<engine::Text> tt_name, tt_id, tt_stake, tt_load;
    // The tables last given, in order; changing one binds its row again.
    ui::ListRecord<TableGame> tables;
    const std::vector<TableGame>& tableList = tables.rows();
    GameApp edition;

    TableListControl();
    void awake() override;
    void start() override { init(); }
    void init();
    void revListTable(std::vector<TableGame>& tables) override { updateListItem(tables); }
    void updateListItem(std::vector<TableGame>& tables);
    // A row's colour by edition and index; none keeps the template's.
    static std::optional<engine::Colour> rowColour(GameApp edition, int index);
    ui::ListView* list() const { return list_.get(); }

  private:
    void showRow(engine::Node& row, const TableGame& table, std::size_t index) const;
    engine::Ref<ui::ListView> list_;
};

// The "hide full tables" switch: it flips its picture; the list stays as it is.
class ShowHideTable : public engine::Behaviour {
  public:
    std::string s_on, s_off;
    engine::Ref<engine::Image> rectButton;
    engine::Ref<engine::Text> r_text;
    int count = 0;

    void updateSpirte();
};

// One table item of the edition GKR.
class TableItemKR : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> info, stake;
    engine::Ref<engine::Image> table;
    std::vector<engine::Ref<engine::Image>> pl;
    std::string point_wait;
    int size = 0;

    void updateTable(int size, int max, int money);
};

// A click handler for a layout item that only says which item was clicked.
class TableItemAction : public engine::Behaviour {
  public:
    void onClick();
};

#pragma once
// The table views of the editions without paged screens: a scrolling grid of table pictures with seat markers
// (TableList, edition GKR; TableListSB, its variant with pictures by capacity) and a list of rows with name,
// number, stake and load (TableListControl, Orvane and any other value). Each orders the tables it is given (stake
// descending, emptier tables first among equal stakes), builds one item per table and joins a table when its
// item is clicked; a user without the table's gold to sit is offered the way to get some first.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Edition.h"
#include "app/scene/ITableListView.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class GridLayout;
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

class TableList : public engine::Behaviour, public ITableListView {
  public:
    static constexpr int VIEW_RANGE = 12;

    // Makes one item under the view: a button with "stake", "info", "table", "tableXD", "pl1".."pl9", "p1".."p9".
    std::function<engine::Node&(engine::Node& view)> pfItem;
    std::string point_wait, point_wait_xd;
    engine::Ref<engine::ScrollView> scrollRect;
    engine::Ref<engine::Text> status;
    engine::Ref<engine::GridLayout> gridview;
    std::vector<TableGame> tableList;
    int lastCenterIndex = 0;
    std::vector<engine::Ref<engine::Image>> pl, pl_xocdia;
    GameApp edition;
    // The game whose tables these are (the connection's by default).
    std::function<int()> gameId;

    TableList();
    void start() override;
    void revListTable(std::vector<TableGame>& tables) override { addTable(tables); }
    virtual void addTable(std::vector<TableGame>& tables);
    virtual void AddNewItem(TableGame& table, int index);
    bool setShowTable(int index, bool isShow);
    void onScrollRectValueChange(float x, float y);
    // The tables that are not full, in order.
    static std::vector<TableGame> sortTable(const std::vector<TableGame>& tables);
    // The grid's spacing for the screen: d = trunc(reference width / (screen width / screen height)) - 720.
    static int spacingDepth(float referenceWidth, float screenWidth, float screenHeight);
    const std::vector<engine::Ref<engine::Node>>& items() const { return items_; }

  protected:
    void markSeats(engine::Node& item, const TableGame& table, bool emptyMarks);
    // The item's common start (made under the view, stake and load) and end (the Xoc Dia look, the join click,
    // hidden beyond the view range). None without a template.
    engine::Node* beginItem(TableGame& table);
    void finishItem(engine::Node& item, const TableGame& table, int index);
    // Replaces the items with one a table, sorted; each table the caller holds learns its item's view.
    void listTables(std::vector<TableGame>& tables);
    std::vector<engine::Ref<engine::Node>> items_;
};

// The grid with table pictures by capacity; it marks no empty seat and leaves the scroll view alone.
class TableListSB : public TableList {
  public:
    std::string table_S4, table_S5, table_S9;

    void start() override;
    void addTable(std::vector<TableGame>& tables) override;
    void AddNewItem(TableGame& table, int index) override;
    // An item for the table and nothing else (nothing calls it).
    void AddNewItem2(TableGame& table, int index);
};

class TableListControl : public engine::Behaviour, public ITableListView {
  public:
    // Makes one row under the view: a button with an image and the texts "name", "id", "stake", "load".
    std::function<engine::Node&(engine::Node& view)> TableItem;
    engine::Ref<engine::Text> tt_name, tt_id, tt_stake, tt_load;
    std::vector<TableGame> tableList;
    GameApp edition;

    TableListControl();
    void start() override { init(); }
    void init();
    void revListTable(std::vector<TableGame>& tables) override { updateListItem(tables); }
    void updateListItem(std::vector<TableGame>& tables);
    // A row's colour by edition and index; none keeps the template's.
    static std::optional<engine::Colour> rowColour(GameApp edition, int index);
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

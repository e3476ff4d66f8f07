#pragma once
// The lobby's tables as pages of six table slots, turned with two arrows or a sideways swipe; each turn slides the
// old page out and the new one in over 0.2 s. One class per edition (ScreenList, ScreenListWP, ScreenListNX), all
// on the lobby's object "TableList", each with its page state shared by its instances.
//
// Pages: count / 6 + 1 of them (0 to 5 tables make one). Every page but the last shows tables 6p .. 6p + 5; the last
// shows the last six from the end backwards (slot s: table count - 1 - s), so 8 tables page as (0..5) and
// (7, 6, 5, 4, 3, 2).
//
// A page (`pfItem`) has the six slots as children 0 to 5, the element at the right edge as child 6 and the one at
// the left edge as child 7. A slot has one seat marker per seat as its first children ("pl1" .. "pl9"), the texts
// "stake" and "info", its picture (the slot's own image) and its button (the child "Button", or the slot itself).
//
// The pages are the rows of a ui::ListView laid side by side, one view's width plus a gap apart (the gap puts the
// next page SLIDE_IN_FROM to the right), and the tables a record that the view listens to: a new list pages
// anew, a changed table binds again the pages that show it. A turn scrolls the strip by one page; the page nodes
// are reused (two at most, during a turn), each bound from its template's look.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/scene/ITableListView.h"
#include "engine/Behaviour.h"
#include "engine/Input.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/ListView.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

class PagedTableScreen : public engine::Behaviour, public ITableListView {
  public:
    static constexpr int SLOTS = 6;
    static constexpr float SLIDE_TIME = 0.2f;
    // Where the incoming page starts, from the middle of the view: the next page on the strip.
    static constexpr float SLIDE_IN_FROM = 1540;
    // A table whose stake is at or above this is a VIP table.
    static constexpr int markvip = 2000;
    static constexpr engine::Colour DISABLED_TINT = engine::Colour::rgba(162, 162, 162, 255);

    // What a class shares between its instances.
    struct PageState {
        int currentScreen = 0;
        std::vector<std::array<int, SLOTS>> screenGame;
        float checkdrag = 0;
    };

    // The tables last given, in the order they were paged (a copy: the caller's list belongs to its connection,
    // which may go while a turn still binds a page). Changing one binds again the pages that show it.
    ui::ListRecord<TableGame> tables;
    const std::vector<TableGame>& tableList = tables.rows();
    int numberScreen = 0;
    std::string typetabe;
    // The template of one page, by resource path.
    std::string pfItem;
    engine::Ref<engine::Button> bntprev, bntnext;
    std::string l4t, l4v, l5t, l5v, l9t, l9v, s4t, s4v, s5t, s5v, s9t, s9v;
    std::string point_wait;
    // What a slot's click does with its table: the join for any seat behind the waiting overlay.
    std::function<void(const TableGame&)> onJoin;

    PagedTableScreen();
    void awake() override;
    // The arrows run the slides.
    void setArrows(engine::Button* previous, engine::Button* next);

    // Rebuilds the pages from the list and shows page 0. The edition's classes that sort do so in the caller's
    // list itself.
    void revListTable(std::vector<TableGame>& tables) override;
    // Shows the page at rest, bound whole.
    void loadScreen(int page);
    void nextScreen();
    void preScreen();
    void OnBeginDrag(const engine::PointerData& data);
    void OnDrag(const engine::PointerData& data) {}
    void OnEndDrag(const engine::PointerData& data);
    // The picture of a slot key ("s4t", "l9v", ...); empty for any other key.
    std::string getImage(const std::string& key) const;

    static bool isVip(const TableGame& table) { return table.mark >= markvip; }
    // "s"/"l" by slot, "4"/"5"/"9" by capacity, "t"/"v" by stake.
    static std::string slotKey(int slot, const TableGame& table);
    static std::string capacityDigit(int capacity);
    // The page layout of `count` tables: for each page, the table index of each slot.
    static std::vector<std::array<int, SLOTS>> pagesOf(int count);
    // Stake descending, then fill (seated / capacity) ascending, by exchanges in place.
    static void sortTables(std::vector<TableGame>& tables);
    static float fillOf(const TableGame& table);

    virtual PageState& state() const = 0;
    // The page shown (none while there is none); during a slide the incoming page.
    engine::Node* shownPage() const;
    // The list of pages (made when the screen wakes).
    ui::ListView* pages() const { return pages_.get(); }

  protected:
    virtual bool sorts() const { return false; }
    virtual bool pagesWhenEmpty() const { return true; }
    virtual void fillPage(int page, engine::Node& item, const std::vector<TableGame>& list) = 0;
    virtual void previewSlide(int page, engine::Node& incoming) {}
    // The table at a slot of a page; none past the list or the pages.
    const TableGame* tableAt(int page, int slot) const;
    // Runs `fill` for each of the page's slots that shows a table, slot by slot.
    void forEachSlot(int page, engine::Node& item, const std::vector<TableGame>& list,
                     const std::function<void(int s, engine::Node& slot, const TableGame& table)>& fill) const;
    // The slot's button: the slot itself, or its child "Button".
    virtual bool slotIsButton() const { return false; }
    engine::Button* slotButton(engine::Node& slot) const;
    void showMarkers(engine::Node& slot, int seated);
    void vipPreview(int page, engine::Node& incoming);

  private:
    engine::Routine slide(bool forward);
    // The list's row builder and binder: a page's buttons are wired once and join the table their slot shows.
    void wirePage(engine::Node& page);
    void bindPage(engine::Node& page, int p);
    void previewPage(engine::Node& page, int p);
    void showPage(engine::Node& page, int p);
    // During a turn every page but the one it started from is bound as a preview.
    bool previewing(int page) const { return sliding_ && page != slideFrom_; }
    void tablesChanged(std::optional<std::size_t> row);

    engine::Ref<ui::ListView> pages_;
    bool listed_ = false;  // a list has been given
    bool sliding_ = false, slideForward_ = true;
    int slideFrom_ = 0;
    int slides_ = 0;              // turns started; the last to end settles the page
    float step_ = SLIDE_IN_FROM;  // from one page to the next on the strip
};

// Edition Sablon: the list in the order given, pictures by slot key, disabled tables greyed.
class ScreenList : public PagedTableScreen {
  public:
    static inline PageState statics;
    PageState& state() const override { return statics; }

  protected:
    void fillPage(int page, engine::Node& item, const std::vector<TableGame>& list) override;
    void previewSlide(int page, engine::Node& incoming) override { vipPreview(page, incoming); }
};

// Edition GWispa: sorted; no page for no table; seat markers placed by the table's capacity; the edges preview
// the next page's slots 0 and 3.
class ScreenListWP : public PagedTableScreen {
  public:
    static inline PageState statics;
    PageState& state() const override { return statics; }
    // Places the first seat markers of a slot for a table of `max` seats.
    static void setPosImageOnline(engine::Node& slot, int max);
    static std::vector<engine::Vec2> seatPlaces(int max);

  protected:
    bool sorts() const override { return true; }
    bool pagesWhenEmpty() const override { return false; }
    bool slotIsButton() const override { return true; }
    void fillPage(int page, engine::Node& item, const std::vector<TableGame>& list) override;
    void previewSlide(int page, engine::Node& incoming) override { vipPreview(page, incoming); }

  private:
    void preview(engine::Node& edge, const TableGame& table, const std::string& picture);
};

// Edition GNX: sorted; the template's pictures; slots past the list hidden; empty seats marked.
class ScreenListNX : public PagedTableScreen {
  public:
    static inline PageState statics;
    PageState& state() const override { return statics; }

  protected:
    bool sorts() const override { return true; }
    void fillPage(int page, engine::Node& item, const std::vector<TableGame>& list) override;
};

#include "ui/ListView.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/testing/TestInput.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace {

using engine::Vec2;

// A list view of 400 x 600 at the top-left corner of the screen.
struct Rig {
    engine::Engine engine;
    engine::Node& node = engine::Node::create("List");
    std::vector<int> taps;
    int binds = 0;

    template <class List>
    List& make(Vec2 viewSize = {400, 600}) {
        node.transform().setAnchor({0, 1});
        node.transform().setPivot({0, 1});
        node.transform().setSize(viewSize);
        auto& list = node.add<List>();
        list.setRowBuilder([this, &list](engine::Node& row) {
            row.add<engine::Image>();
            row.child("Label").add<engine::Text>();
            auto& b = row.add<engine::Button>();
            b.own(b.onClick([this, &list, &row] {
                if (auto i = list.indexOf(row)) taps.push_back(static_cast<int>(*i));
            }));
        });
        return list;
    }
    static std::string label(const engine::Node& row) { return row.findChild("Label")->get<engine::Text>()->text(); }
};

void bindNumbers(Rig& r, ui::ListView& list) {
    list.setBinder([&r](engine::Node& row, std::size_t i) {
        ++r.binds;
        row.findChild("Label")->get<engine::Text>()->setText("row " + std::to_string(i));
    });
}

// Every bound row shows its own row and sits where that row belongs; the ones on screen are the ones in view.
void expectRowsInPlace(Rig& r, ui::ListView& list, float rowHeight, const std::string& what) {
    float offset = list.scrollView().offset();
    for (std::size_t i = 0; i < list.count(); ++i) {
        engine::Node* row = list.rowNode(i);
        bool inView =
            (static_cast<float>(i) + 1) * rowHeight > offset && static_cast<float>(i) * rowHeight < offset + 600;
        if (!row) {
            EXPECT_FALSE(inView) << what << " row " << i << " is in view without a node";
            continue;
        }
        EXPECT_EQ(Rig::label(*row), "row " + std::to_string(i)) << what;
        EXPECT_NEAR(row->transform().screenRect().y, static_cast<float>(i) * rowHeight - offset, 1e-2) << what;
    }
}

TEST(ListViewTest, TenThousandRowsKeepOnlyTheRowsInViewAsNodesWhileScrolling) {
    Rig r;
    auto& list = r.make<ui::ListView>();
    list.setRowSize({0, 50}).setMargin(2);
    bindNumbers(r, list);
    list.setCount(10'000);
    r.engine.frames(1);
    // 600 / 50 = 12 lines in view, one more when a line is cut, and two beyond each edge.
    const std::size_t most = 12 + 1 + 2 * 2;
    EXPECT_LE(list.nodeCount(), most);
    EXPECT_NEAR(list.contentLength(), 500'000, 1e-1);
    expectRowsInPlace(r, list, 50, "top");

    for (float offset : {75.0f, 1'234.0f, 250'000.0f, 499'400.0f, 499'999.0f, 60.0f}) {
        list.scrollView().setOffset(offset);
        r.engine.frames(1);
        EXPECT_LE(list.nodeCount(), most) << offset;
        EXPECT_LE(list.content().childCount(), most) << offset;
        expectRowsInPlace(r, list, 50, std::to_string(offset));
        // What is drawn inside the view is the rows in view.
        const engine::DrawItem* first = r.engine.lastDrawList().findText("row " + std::to_string(int(offset) / 50));
        EXPECT_TRUE(first) << offset;
    }
    // Scrolling by a line binds about a line's worth of rows, not the whole window.
    list.scrollView().setOffset(0);
    r.binds = 0;
    list.scrollView().setOffset(50);
    EXPECT_EQ(r.binds, 1);
    // A drag through the rows scrolls them, and a tap afterwards reaches the row under the pointer.
    engine::testing::dragBy(*list.rowNode(3), {{0, -100}, {0, -200}});
    EXPECT_NEAR(list.scrollView().offset(), 250, 1e-3);
    expectRowsInPlace(r, list, 50, "after a drag");
    engine::testing::clickAt({200, 10});
    EXPECT_EQ(r.taps, (std::vector<int>{5}));
}

TEST(ListViewTest, RowsShowTheRightDataAfterTheDataChanges) {
    Rig r;
    auto& list = r.make<ui::ListOf<std::string>>();
    list.setRowSize({0, 100}).setMargin(1);
    list.setRowBinder(
        [](engine::Node& row, const std::string& v) { row.findChild("Label")->get<engine::Text>()->setText(v); });
    std::vector<std::string> rows;
    for (int i = 0; i < 10'000; ++i) rows.push_back("row " + std::to_string(i));
    list.setData(rows);
    list.scrollView().setOffset(2'000);  // rows 20.. in view
    r.engine.frames(1);
    auto shows = [&](std::size_t i) { return list.rowNode(i) ? Rig::label(*list.rowNode(i)) : "(none)"; };
    EXPECT_EQ(shows(20), "row 20");

    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::pair<std::size_t, std::string>> expect;
        std::size_t count;
    };
    const std::vector<Step> steps = {
        {"insert above the view", [&] { list.insert(0, "first"); }, {{20, "row 19"}, {21, "row 20"}}, 10'001},
        {"remove in the view", [&] { list.remove(21); }, {{20, "row 19"}, {21, "row 21"}}, 10'000},
        {"update in place", [&] { list.update(22, "changed"); }, {{22, "changed"}, {23, "row 23"}}, 10'000},
        {"append", [&] { list.push("last"); }, {{20, "row 19"}}, 10'001},
        {"fewer rows than fill the view",
         [&] {
             list.setData({"a", "b", "c"});
         },
         {{0, "a"}, {2, "c"}},
         3},
        {"empty", [&] { list.setData({}); }, {}, 0},
    };
    for (const Step& s : steps) {
        s.change();
        r.engine.frames(1);
        EXPECT_EQ(list.count(), s.count) << s.what;
        for (auto& [i, text] : s.expect) EXPECT_EQ(shows(i), text) << s.what << " row " << i;
        // Six lines in view and one beyond each edge.
        EXPECT_EQ(list.boundCount(), std::min<std::size_t>(s.count, 6 + 2)) << s.what;
        for (std::size_t k = 0; k < list.content().childCount(); ++k) {
            engine::Node& row = list.content().childAt(k);
            const std::string* v = list.valueOf(row);
            EXPECT_EQ(row.activeSelf(), v != nullptr) << s.what;  // spare nodes are hidden
            if (v) {
                EXPECT_EQ(Rig::label(row), *v) << s.what;
            }
        }
    }
    EXPECT_NEAR(list.scrollView().offset(), 0, 1e-3);  // the content shrank under the view
}

TEST(ListViewTest, GridsAndHorizontalListsPlaceAndRecycleTheirRows) {
    struct Case {
        const char* what;
        ui::ListView::Axis axis;
        int lanes;
        Vec2 rowSize;
        std::size_t probe;  // a row looked at after scrolling to the middle
        float offset;
        Vec2 probeAt;      // its top-left on screen then
        std::size_t most;  // nodes at most
    };
    const std::vector<Case> cases = {
        // 400 wide, 3 lanes of (400 - 2 x 8) / 3 = 128; lines of 90 + 8.
        {"vertical grid", ui::ListView::Axis::Vertical, 3, {0, 90}, 904, 98 * 300, {136, 98}, 3 * (7 + 1 + 2)},
        // 600 high, one lane; columns of 120 + 8 across 400.
        {"horizontal list", ui::ListView::Axis::Horizontal, 1, {120, 0}, 500, 128 * 498, {128 * 2, 0}, 4 + 1 + 2},
        {"horizontal grid",
         ui::ListView::Axis::Horizontal,
         2,
         {120, 200},
         1'001,
         128 * 499,
         {128, 208},
         2 * (4 + 1 + 2)},
    };
    for (const Case& c : cases) {
        Rig r;
        auto& list = r.make<ui::ListView>();
        list.setAxis(c.axis).setLanes(c.lanes).setRowSize(c.rowSize).setSpacing(8).setMargin(1);
        bindNumbers(r, list);
        list.setCount(10'000);
        r.engine.frames(1);
        list.scrollView().setOffset(c.offset);
        r.engine.frames(1);
        EXPECT_LE(list.nodeCount(), c.most) << c.what;
        ASSERT_TRUE(list.rowNode(c.probe)) << c.what;
        engine::Rect at = list.rowNode(c.probe)->transform().screenRect();
        EXPECT_NEAR(at.x, c.probeAt.x, 1e-2) << c.what;
        EXPECT_NEAR(at.y, c.probeAt.y, 1e-2) << c.what;
        EXPECT_EQ(Rig::label(*list.rowNode(c.probe)), "row " + std::to_string(c.probe)) << c.what;
        for (std::size_t i = 0; i < 10'000; ++i)
            if (engine::Node* row = list.rowNode(i)) {
                EXPECT_EQ(Rig::label(*row), "row " + std::to_string(i)) << c.what;
            }
    }
}

TEST(ListViewTest, RowsMayComeFromATemplateAndAnUnknownOneMakesNone) {
    engine::Templates::add("test/ListRow", [](engine::Node& root) {
        root.add<engine::Image>();
        root.child("Label").add<engine::Text>();
    });
    Rig r;
    auto& list = r.make<ui::ListView>();
    list.setRowTemplate("test/ListRow").setRowSize({0, 100}).setMargin(0);
    bindNumbers(r, list);
    list.setCount(50);
    r.engine.frames(1);
    EXPECT_EQ(list.nodeCount(), 6u);
    EXPECT_EQ(list.rowNode(0)->name(), "ListRow");
    EXPECT_EQ(Rig::label(*list.rowNode(5)), "row 5");
    engine::Templates::remove("test/ListRow");

    Rig other;
    auto& missing = other.make<ui::ListView>();
    missing.setRowTemplate("test/NoSuchRow").setRowSize({0, 100});
    missing.setCount(50);
    other.engine.frames(2);
    EXPECT_EQ(missing.nodeCount(), 0u);
}

// A record shown in a list whose rows start from their built look: a new set, an added row and a changed row each
// bind what they must, a reused node keeps nothing of its last row, and a row's click names the row it shows.
TEST(ListViewTest, ARecordTellsItsListWhichRowsToBindAgain) {
    Rig r;
    auto& list = r.make<ui::ListView>();
    list.setRowSize({0, 100}).setMargin(0).setRowsStartAsBuilt();
    list.setRowClick([&r](std::size_t i) { r.taps.push_back(static_cast<int>(i) + 100); });
    ui::ListRecord<int> record;
    // A negative value paints its row red and moves its label: a look that only that row may have.
    auto sub = ui::show<int>(record, list, [&r](engine::Node& row, const int& v, std::size_t) {
        ++r.binds;
        row.findChild("Label")->get<engine::Text>()->setText(std::to_string(v));
        if (v < 0) {
            row.get<engine::Image>()->setColour(engine::Colour::rgba(255, 0, 0));
            row.findChild("Label")->transform().setAnchoredPosition({30, 0});
        }
    });
    record.replace({-1, 2, 3});
    EXPECT_EQ(list.count(), 3u);
    engine::Node* first = list.rowNode(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->get<engine::Image>()->colour(), engine::Colour::rgba(255, 0, 0));

    // A changed row binds that row alone.
    r.binds = 0;
    record.update(1, 20);
    EXPECT_EQ(r.binds, 1);
    EXPECT_EQ(Rig::label(*list.rowNode(1)), "20");
    record.update(7, 70);  // no such row: nothing
    EXPECT_EQ(r.binds, 1);

    // A new set on the same nodes: the first row is back to its built look.
    record.replace({4, 5, 6});
    ASSERT_EQ(list.rowNode(0), first);
    EXPECT_EQ(Rig::label(*first), "4");
    EXPECT_EQ(first->get<engine::Image>()->colour(), engine::Colour::white());
    EXPECT_EQ(first->findChild("Label")->transform().anchoredPosition().x, 0);

    record.push(7);
    EXPECT_EQ(list.count(), 4u);
    ASSERT_TRUE(list.rowNode(3));
    EXPECT_EQ(Rig::label(*list.rowNode(3)), "7");
    ASSERT_TRUE(engine::testing::click(*list.rowNode(2)));
    EXPECT_EQ(r.taps, (std::vector<int>{2, 102}));
}

}  // namespace

#pragma once
// ui::ListView: a scrolling list that shows rows of data in row nodes made from one template (a builder or a
// template path), and keeps only the rows in view, plus a margin, as nodes: table lists, mail, chat,
// leaderboards, history boards. Vertical, horizontal, or a grid of either (lanes across the scroll axis); every
// row has the same size. A row node that scrolls out is rebound to a row scrolling in.
//
// The list holds no data: it knows how many rows there are and asks the binder to show row i in a node. When
// the data changes, tell it (setCount, inserted, removed, refresh) and the rows in view are bound again.
// ui::ListOf<T> keeps a vector of values itself.
//
//     auto& list = panel.add<ui::ListView>();
//     list.setRowTemplate("prefabs/PFTableRow").setRowSize({0, 72}).setSpacing(4);
//     list.setBinder([this](engine::Node& row, std::size_t i) { showTable(row, tables_[i]); });
//     list.setCount(tables_.size());
//
// A row is rebound many times, so wire its buttons once, in the row builder, and read the row it shows then:
//     list.setRowBuilder([&list, this](engine::Node& row) {
//         buildRow(row);
//         own(row.findChild("Join")->get<engine::Button>()->onClick([&list, &row, this] {
//             if (auto i = list.indexOf(row)) join(*i);
//         }));
//     });
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Listeners.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"
#include "engine/widgets/ScrollView.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace ui {

class ListView : public engine::Behaviour {
  public:
    using Axis = engine::ScrollView::Axis;
    using RowBuilder = std::function<void(engine::Node& row)>;
    using Binder = std::function<void(engine::Node& row, std::size_t index)>;

    // How a row node is made: a builder filling a new node, or a template by resource path.
    ListView& setRowBuilder(RowBuilder build);
    ListView& setRowTemplate(std::string path);
    ListView& setBinder(Binder bind);
    // Runs once on each row node made, from the builder or the template, before its first bind: where a row
    // made from a template gets its buttons wired.
    ListView& setRowWiring(RowBuilder wire);
    // A row node that is a button calls `click` with the row it shows when it is clicked.
    ListView& setRowClick(std::function<void(std::size_t index)> click);

    ListView& setAxis(Axis axis);
    // Every row's size. Across the scroll axis, 0 fills the lane (the view's breadth shared by the lanes).
    ListView& setRowSize(engine::Vec2 size);
    // Rows side by side across the scroll axis; 1 is a plain list, more a grid.
    ListView& setLanes(int lanes);
    // Between lines along the scroll axis, and between lanes (negative: the same).
    ListView& setSpacing(float along, float across = -1);
    ListView& setPadding(float start, float end = 0);
    // Lines beyond each edge of the view kept as nodes as well, bound before they scroll in.
    ListView& setMargin(int lines);
    // Each bind starts from the look the row node was built with (which nodes are on, where they stand, the
    // pictures, colours and texts), so that a binder sets only what its row changes and a reused node keeps
    // nothing of the row it showed before.
    ListView& setRowsStartAsBuilt(bool on = true);

    // The data changed: n rows now; n rows put in at, or taken out from, `index`; rows changed in place.
    void setCount(std::size_t n);
    void inserted(std::size_t index, std::size_t n = 1);
    void removed(std::size_t index, std::size_t n = 1);
    void refresh();
    void refresh(std::size_t index);
    std::size_t count() const { return count_; }

    // Scrolls so that the row's line starts the view (as far as the content goes).
    void scrollTo(std::size_t index);
    void scrollToEnd();
    engine::ScrollView& scrollView();
    engine::Node& content();

    // The node showing the row, when it is one of those that exist now.
    engine::Node* rowNode(std::size_t index) const;
    // The row a row node shows now; none for a node of no row (spare, or not this list's).
    std::optional<std::size_t> indexOf(const engine::Node& row) const;
    // Row nodes that exist (shown or spare) and those showing a row.
    std::size_t nodeCount() const { return slots_.size(); }
    std::size_t boundCount() const;
    // Lines along the scroll axis and the length of the content.
    std::size_t lineCount() const;
    float contentLength() const;

    void awake() override;
    void lateUpdate() override;

  private:
    // What a row node showed when it was built, node by node.
    struct Look {
        struct Part {
            engine::Ref<engine::Node> node;
            bool active = true;
            engine::Vec2 position;
            engine::Ref<engine::Image> image;
            std::string sprite;
            engine::Colour imageColour;
            bool imageOn = true;
            engine::Ref<engine::Text> text;
            std::string words;
            engine::Colour textColour;
            bool textOn = true;
        };
        std::vector<Part> parts;
        static Look of(engine::Node& row);
        void restore() const;
    };
    struct Slot {
        engine::Ref<engine::Node> node;
        std::size_t index = NONE;
        Look built;
    };
    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);

    void changed();  // the count or the layout changed
    void reflow();   // content size, then the rows in view
    void update(bool rebindAll);
    engine::Node* makeRow();
    void bind(Slot& s, std::size_t index);
    void place(engine::Node& row, std::size_t index) const;
    float lineStep() const { return rowAlong() + spacing_; }
    float rowAlong() const;
    float rowAcross() const;
    float viewBreadth() const;

    RowBuilder builder_, wiring_;
    std::function<void(std::size_t)> click_;
    std::string templatePath_;
    Binder binder_;
    Axis axis_ = Axis::Vertical;
    engine::Vec2 rowSize_{0, 60};
    int lanes_ = 1;
    float spacing_ = 0, laneSpacing_ = 0;
    float padStart_ = 0, padEnd_ = 0;
    int margin_ = 2;
    std::size_t count_ = 0;
    std::vector<Slot> slots_;
    engine::Ref<engine::ScrollView> view_;
    std::size_t shownFirst_ = 0, shownEnd_ = 0;  // the rows bound now: [first, end)
    engine::Vec2 seenViewSize_{-1, -1};
    bool templateMissing_ = false;
    bool startAsBuilt_ = false;
};

// A ListView over the values it keeps.
//
//     auto& board = panel.add<ui::ListOf<Rank>>();
//     board.setRowBuilder(buildRankRow).setRowSize({0, 64});
//     board.setRowBinder([](engine::Node& row, const Rank& r) {
//     row.findChild("Name")->get<engine::Text>()->setText(r.name); }); board.setData(std::move(ranks));
template <class T>
class ListOf : public ListView {
  public:
    using RowBinder = std::function<void(engine::Node& row, const T& value)>;

    ListOf& setRowBinder(RowBinder bind) {
        rowBinder_ = std::move(bind);
        setBinder([this](engine::Node& row, std::size_t i) {
            if (rowBinder_ && i < data_.size()) rowBinder_(row, data_[i]);
        });
        return *this;
    }
    void setData(std::vector<T> rows) {
        data_ = std::move(rows);
        setCount(data_.size());
        refresh();
    }
    void insert(std::size_t index, T value) {
        index = std::min(index, data_.size());
        data_.insert(data_.begin() + static_cast<std::ptrdiff_t>(index), std::move(value));
        inserted(index);
    }
    void push(T value) { insert(data_.size(), std::move(value)); }
    void remove(std::size_t index) {
        if (index >= data_.size()) return;
        data_.erase(data_.begin() + static_cast<std::ptrdiff_t>(index));
        removed(index);
    }
    void update(std::size_t index, T value) {
        if (index >= data_.size()) return;
        data_[index] = std::move(value);
        refresh(index);
    }
    const std::vector<T>& data() const { return data_; }
    // The value a row node shows now.
    const T* valueOf(const engine::Node& row) const {
        auto i = indexOf(row);
        return i && *i < data_.size() ? &data_[*i] : nullptr;
    }

  private:
    std::vector<T> data_;
    RowBinder rowBinder_;
};

// The rows a panel shows, kept apart from the panel: replacing them, adding one or changing one tells whoever
// listens, with the row that changed (none: the rows as a whole). show() binds a ListView to it, so that the panel
// never rebuilds its rows: a new set of rows binds the rows in view again, a changed row binds its row alone.
template <class T>
class ListRecord {
  public:
    const std::vector<T>& rows() const { return rows_; }
    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    const T& operator[](std::size_t i) const { return rows_[i]; }

    void replace(std::vector<T> rows) {
        rows_ = std::move(rows);
        changed_(std::nullopt);
    }
    void clear() { replace({}); }
    void push(T value) {
        rows_.push_back(std::move(value));
        changed_(std::nullopt);
    }
    // Row i changed in place; nothing for a row that is not there.
    void update(std::size_t i, T value) {
        if (i >= rows_.size()) return;
        rows_[i] = std::move(value);
        changed_(i);
    }

    engine::Subscription onChange(std::function<void(std::optional<std::size_t> row)> f) {
        return changed_.add(std::move(f));
    }

  private:
    std::vector<T> rows_;
    engine::Listeners<std::optional<std::size_t>> changed_;
};

// Shows the record in the list, row i of the list being row i of the record. Keep the subscription as long as
// both live.
template <class T>
engine::Subscription show(ListRecord<T>& record, ListView& list,
                          std::function<void(engine::Node& row, const T& value, std::size_t index)> bind) {
    list.setBinder([&record, bind = std::move(bind)](engine::Node& row, std::size_t i) {
        if (i < record.size()) bind(row, record[i], i);
    });
    list.setCount(record.size());
    return record.onChange([&record, &list](std::optional<std::size_t> row) {
        if (row) {
            list.refresh(*row);
            return;
        }
        list.setCount(record.size());  // binds every row in view again
    });
}

}  // namespace ui

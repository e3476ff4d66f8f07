/*
 * Shows a long list with few nodes by reusing those whose rows scroll away. A change of count or
 * layout goes through reflow(), which sizes the content, and then update(), which works out the
 * window of rows [first, end), frees the slots outside it, and places and binds a node for each
 * row that came in. Scrolling calls update(false), which stops early while the window is the same.
 * slots_ ties each node to the row it shows, with NONE marking a spare, and the lookups by node or
 * by index read it.
 */
#include "ui/ListView.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/LayoutGroup.h"
#include "engine/widgets/Text.h"

namespace ui {

// Builder and template exclude each other, so setting one clears the other. Row nodes that exist
// already are kept: the new builder serves only nodes made from now on.
ListView& ListView::setRowBuilder(RowBuilder build) {
    builder_ = std::move(build);
    templatePath_.clear();
    templateMissing_ = false;
    return *this;
}

ListView& ListView::setRowTemplate(std::string path) {
    templatePath_ = std::move(path);
    builder_ = nullptr;
    templateMissing_ = false;
    return *this;
}

ListView& ListView::setRowWiring(RowBuilder wire) {
    wiring_ = std::move(wire);
    return *this;
}

ListView& ListView::setRowClick(std::function<void(std::size_t index)> click) {
    click_ = std::move(click);
    return *this;
}

ListView& ListView::setBinder(Binder bind) {
    binder_ = std::move(bind);
    // The window has not moved, so update(false) would return early and leave the old binder's
    // content in the rows.
    update(true);
    return *this;
}

ListView& ListView::setAxis(Axis axis) {
    axis_ = axis;
    // axis_ is stored first because scrollView() may create the view here, and gives it that axis.
    scrollView().setAxis(axis);
    changed();
    return *this;
}

ListView& ListView::setRowSize(engine::Vec2 size) {
    rowSize_ = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
    changed();
    return *this;
}

ListView& ListView::setLanes(int lanes) {
    lanes_ = std::max(1, lanes);
    changed();
    return *this;
}

ListView& ListView::setSpacing(float along, float across) {
    spacing_ = std::max(0.0f, along);
    // setSpacing(4) puts 4 between lanes as well; setSpacing(4, 0) lets the lanes touch.
    laneSpacing_ = across < 0 ? spacing_ : across;
    changed();
    return *this;
}

ListView& ListView::setPadding(float start, float end) {
    padStart_ = std::max(0.0f, start);
    padEnd_ = std::max(0.0f, end);
    changed();
    return *this;
}

ListView& ListView::setRowsStartAsBuilt(bool on) {
    startAsBuilt_ = on;
    return *this;
}

ListView& ListView::setMargin(int lines) {
    margin_ = std::max(0, lines);
    // The margin changes which rows have nodes, not their size or content, so neither a reflow nor
    // a rebind is needed.
    update(false);
    return *this;
}

void ListView::setCount(std::size_t n) {
    count_ = n;
    changed();
}

void ListView::inserted(std::size_t index, std::size_t n) {
    (void)index;  // every row from there on moves: the rows in view are bound again
    count_ += n;
    reflow();
    update(true);
}

void ListView::removed(std::size_t index, std::size_t n) {
    if (index >= count_) return;
    // Takes no more than the rows from `index` on, so the unsigned count cannot wrap: with 10
    // rows, removed(8, 5) takes 2 and leaves 8.
    count_ -= std::min(n, count_ - index);
    reflow();
    update(true);
}

void ListView::refresh() {
    update(true);
}

// A row without a node needs nothing here: it is bound when it enters the window.
void ListView::refresh(std::size_t index) {
    for (Slot& s : slots_)
        if (s.index == index && s.node) bind(s, index);
}

// Finds or makes the view on first use, so the setters work before awake(). A ScrollView already
// on the node is taken over and given this list's axis.
engine::ScrollView& ListView::scrollView() {
    if (!view_) {
        engine::ScrollView* v = node().get<engine::ScrollView>();
        if (!v) v = &node().add<engine::ScrollView>();
        view_ = *v;
        v->setAxis(axis_);
        // Each move of the view (a drag, a scrollbar, setOffset) brings the rows in view at once.
        own(v->onValueChanged([this](float) { update(false); }));
    }
    return *view_;
}

engine::Node& ListView::content() {
    return scrollView().content();
}

void ListView::awake() {
    scrollView();
}

void ListView::lateUpdate() {
    // The view may have been resized (the screen's height, a panel opening).
    engine::Vec2 size = node().transform().size();
    // seenViewSize_ starts at (-1, -1), so the first call normally counts as a resize and lays the
    // list out.
    if (size == seenViewSize_) return;
    seenViewSize_ = size;
    changed();
}

void ListView::changed() {
    // The order matters: update() reads the view's offset, which reflow() has just fitted to the
    // new content length.
    reflow();
    update(true);
}

// Rounds up, so a partly filled last line counts: 10 rows in 3 lanes give (10 + 2) / 3 = 4 lines.
std::size_t ListView::lineCount() const {
    auto lanes = static_cast<std::size_t>(lanes_);
    return (count_ + lanes - 1) / lanes;
}

float ListView::contentLength() const {
    std::size_t lines = lineCount();
    // Spacing lies only between lines: 5 lines of 72 with 4 between them take 360 + 16 = 376. An
    // empty list is handled apart because `lines - 1` would wrap.
    float rows = lines == 0 ? 0 : static_cast<float>(lines) * rowAlong() + static_cast<float>(lines - 1) * spacing_;
    return padStart_ + rows + padEnd_;
}

float ListView::rowAlong() const {
    return axis_ == Axis::Vertical ? rowSize_.y : rowSize_.x;
}

float ListView::viewBreadth() const {
    engine::Vec2 s = node().transform().size();
    return axis_ == Axis::Vertical ? s.x : s.y;
}

float ListView::rowAcross() const {
    float given = axis_ == Axis::Vertical ? rowSize_.x : rowSize_.y;
    if (given > 0) return given;
    // The lanes share what their gaps leave: a breadth of 620 with 3 lanes 10 apart gives (620 -
    // 20) / 3 = 200. Gaps wider than the view give 0, not a negative size.
    return std::max(0.0f, (viewBreadth() - laneSpacing_ * static_cast<float>(lanes_ - 1)) / static_cast<float>(lanes_));
}

void ListView::reflow() {
    engine::Node& c = content();
    float length = contentLength();
    // The content is anchored along the view's breadth (ScrollView): only its length is ours.
    c.transform().setSizeDelta(axis_ == Axis::Vertical ? engine::Vec2{0, length} : engine::Vec2{length, 0});
    scrollView().setOffset(scrollView().offset());  // the content may have shrunk under the view
}

// Matches the nodes to the rows in the window. With `rebindAll` the rows that stay are bound again
// too; without it they are only placed.
void ListView::update(bool rebindAll) {
    engine::ScrollView& view = scrollView();
    // The lines in view, widened by the margin.
    std::size_t firstRow = 0, end = 0;
    // With no rows or no step the window stays [0, 0), which turns each node into a spare; the
    // check also guards the divisions below.
    if (count_ > 0 && lineStep() > 0) {
        // Measured from the first line, not from the content's edge, so `from` is negative while
        // the start padding is in view. The line numbers below are signed for that reason.
        float from = view.offset() - padStart_, to = from + view.viewLength();
        // Line k spans [k, k + 1) steps: the first line reaching past `from`, up to the last one starting before `to`.
        auto first = static_cast<long long>(std::floor(from / lineStep()));
        auto after = static_cast<long long>(std::ceil(to / lineStep()));
        long long lines = static_cast<long long>(lineCount());
        // With a step of 76, no padding, offset 400 and a view of 600, `from` is 400 and `to`
        // 1000: first is 5 and after is 14. A margin of 2 widens that to lines [3, 16), cut to the
        // lines there are.
        long long lo = std::clamp(first - margin_, 0LL, lines), hi = std::clamp(after + margin_, 0LL, lines);
        firstRow = static_cast<std::size_t>(lo) * static_cast<std::size_t>(lanes_);
        // The last line may be short: 4 lines of 3 lanes would end at 12, but 10 rows end at 10.
        end = std::min(count_, static_cast<std::size_t>(hi) * static_cast<std::size_t>(lanes_));
    }
    const std::size_t first = firstRow;
    if (!rebindAll && first == shownFirst_ && end == shownEnd_) return;
    shownFirst_ = first, shownEnd_ = end;

    // Nodes whose row left the window are free for the rows that came in; the others keep theirs.
    std::erase_if(slots_, [](const Slot& s) { return !s.node; });  // a row destroyed from outside
    // Marks the rows of the window that already have a node, counted from `first`.
    std::vector<bool> has(end - first, false);
    // Positions and not pointers, since the push_back below may move the slots in memory.
    std::vector<std::size_t> spare;
    for (std::size_t k = 0; k < slots_.size(); ++k) {
        Slot& s = slots_[k];
        if (s.index != NONE && s.index >= first && s.index < end) {
            has[s.index - first] = true;
            place(*s.node, s.index);
            if (rebindAll) bind(s, s.index);
        } else {
            s.index = NONE;
            spare.push_back(k);
        }
    }
    std::size_t nextSpare = 0;
    for (std::size_t i = first; i < end; ++i) {
        if (has[i - first]) continue;
        std::size_t k;
        if (nextSpare < spare.size()) {
            k = spare[nextSpare++];
        } else {
            engine::Node* row = makeRow();
            // makeRow() gives null only for an unknown template, which would fail for the
            // remaining rows as well.
            if (!row) break;
            k = slots_.size();
            // The look is taken after builder and wiring but before the first bind, so it holds no
            // row's data. A slot made while startAsBuilt_ is off has an empty look, and restoring
            // it changes nothing.
            slots_.push_back({*row, NONE, startAsBuilt_ ? Look::of(*row) : Look{}});
        }
        Slot& s = slots_[k];
        s.node->setActive(true);
        place(*s.node, i);
        bind(s, i);
    }
    // Spares left over are hidden, not destroyed, ready for when the window grows again.
    for (; nextSpare < spare.size(); ++nextSpare)
        if (engine::Node* n = slots_[spare[nextSpare]].node.get(); n && n->activeSelf()) n->setActive(false);
}

// Makes one node under the content and runs the builder, then the wiring, once on it. An exception
// in either is logged and the node is used as far as it got, so one bad step does not stop the
// list.
engine::Node* ListView::makeRow() {
    engine::Node& c = content();
    engine::Node* row = nullptr;
    if (!templatePath_.empty()) {
        if (templateMissing_) return nullptr;
        row = engine::Templates::instantiate(templatePath_, &c);
        if (!row) {
            templateMissing_ = true;  // said once
            Debug::LogError("list row template \"" + templatePath_ + "\" is unknown", &node());
            return nullptr;
        }
    } else {
        row = &c.addChild("Row");
    }
    for (const RowBuilder* step : {&builder_, &wiring_}) {
        if (!*step) continue;  // no builder with a template
        try {
            (*step)(*row);
        } catch (const std::exception& e) {
            Debug::LogException(e, &node());
        }
    }
    // The row index is looked up at the click, because the node may have been bound to other rows
    // since it was made. click_ is read then too, so setRowClick() also reaches existing rows.
    if (auto* button = row->get<engine::Button>())
        button->own(button->onClick([this, row] {
            if (auto i = indexOf(*row); i && click_) click_(*i);
        }));
    return row;
}

// Walks the subtree with its own stack, pushing children last to first so that they are visited in
// order. The row node itself lands at the front of `parts`, which restore() relies on.
ListView::Look ListView::Look::of(engine::Node& row) {
    Look look;
    std::vector<engine::Node*> todo{&row};
    while (!todo.empty()) {
        engine::Node* n = todo.back();
        todo.pop_back();
        Part part;
        part.node = *n, part.active = n->activeSelf(), part.position = n->transform().anchoredPosition();
        if (auto* image = n->get<engine::Image>()) {
            part.image = *image;
            part.sprite = image->sprite();
            part.imageColour = image->colour();
            part.imageOn = image->enabled();
        }
        if (auto* text = n->get<engine::Text>()) {
            part.text = *text;
            part.words = text->text();
            part.textColour = text->colour();
            part.textOn = text->enabled();
        }
        look.parts.push_back(std::move(part));
        for (std::size_t i = n->childCount(); i-- > 0;) todo.push_back(&n->childAt(i));
    }
    return look;
}

// Puts back only what was recorded: nodes that a binder added later are not in `parts` and stay as
// they are, and recorded nodes that are gone are skipped.
void ListView::Look::restore() const {
    for (const Part& part : parts) {
        engine::Node* n = part.node.get();
        if (!n) continue;
        // The row node itself is placed, shown and hidden by the list.
        if (&part != &parts.front()) {
            n->setActive(part.active);
            n->transform().setAnchoredPosition(part.position);
        }
        if (engine::Image* image = part.image.get()) {
            image->setSprite(part.sprite);
            image->setColour(part.imageColour);
            image->setEnabled(part.imageOn);
        }
        if (engine::Text* text = part.text.get()) {
            text->setText(part.words);
            text->setColour(part.textColour);
            text->setEnabled(part.textOn);
        }
    }
}

void ListView::bind(Slot& s, std::size_t index) {
    // Set before the binder runs, so that indexOf(row) already gives the new row inside it.
    s.index = index;
    if (!s.node) return;
    if (startAsBuilt_) s.built.restore();
    if (!binder_) return;
    try {
        binder_(*s.node, index);
    } catch (const std::exception& e) {
        Debug::LogException(e, &node());
    }
}

void ListView::place(engine::Node& row, std::size_t index) const {
    auto lanes = static_cast<std::size_t>(lanes_);
    float along = padStart_ + static_cast<float>(index / lanes) * lineStep();
    float across = static_cast<float>(index % lanes) * (rowAcross() + laneSpacing_);
    if (axis_ == Axis::Vertical)
        engine::placeTopLeft(row, {across, along}, {rowAcross(), rowSize_.y});
    else
        engine::placeTopLeft(row, {along, across}, {rowSize_.x, rowAcross()});
}

void ListView::scrollTo(std::size_t index) {
    if (count_ == 0) return;
    index = std::min(index, count_ - 1);
    // The offset leaves out padStart_, so the row's line stands that far inside the view's edge.
    // An index past the end goes to the last row.
    scrollView().setOffset(static_cast<float>(index / static_cast<std::size_t>(lanes_)) * lineStep());
}

void ListView::scrollToEnd() {
    scrollView().setOffset(scrollView().maxOffset());
}

// Reuse leaves the slots in no row order, hence the scan; the result is null for a row outside the
// window.
engine::Node* ListView::rowNode(std::size_t index) const {
    for (const Slot& s : slots_)
        if (s.index == index && s.node) return s.node.get();
    return nullptr;
}

std::optional<std::size_t> ListView::indexOf(const engine::Node& row) const {
    for (const Slot& s : slots_)
        if (s.node.get() == &row && s.index != NONE) return s.index;
    return std::nullopt;
}

std::size_t ListView::boundCount() const {
    return static_cast<std::size_t>(
        std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.index != NONE && s.node; }));
}

}  // namespace ui

/*
 * Lays out the lottery board as named nodes with empty labels and fills it from the service's
 * reply. make() builds the rows and watches `cells`; start() or fill() writes the titles, and each
 * reply goes through onResult(), which shows the date and replaces `cells`. That change makes the
 * handler from make() write the labels, found by name, so the names given in make() and those
 * asked for later must agree.
 */
#include "minigames/lottery/ResultControl.h"

#include <fmt/format.h>

#include "app/GameApplication.h"
#include "app/Utils.h"
#include "app/scene/SuperScene.h"
#include "base/Debug.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/services/Http.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Text.h"
#include "minigames/BetPanels.h"
#include "minigames/BetReplies.h"
#include "texts/Strings.h"

namespace {

// Title, six cells and a margin: 200 + 900 + 40 = 1140. The row pictures are 30 narrower, 1110,
// and still hold the 1100 that title and cells take.
constexpr float TITLE_WIDTH = 200, CELL_WIDTH = 150, ROW_HEIGHT = 52, BOARD_WIDTH = TITLE_WIDTH + 6 * CELL_WIDTH + 40;

std::string rankText(int row) {
    const Strings& t = *Strings::instance();
    switch (row) {
        case 0:
            return t.gameplay_xoso_rank_0();
        case 1:
            return t.gameplay_xoso_rank_1();
        case 2:
            return t.gameplay_xoso_rank_2();
        case 3:
            return t.gameplay_xoso_rank_3();
        case 4:
            return t.gameplay_xoso_rank_4();
        case 5:
            return t.gameplay_xoso_rank_5();
        case 6:
            return t.gameplay_xoso_rank_6();
        default:
            return t.gameplay_xoso_rank_7();
    }
}

}  // namespace

ResultControl& ResultControl::make(engine::Node& panel) {
    auto& self = panel.add<ResultControl>();
    engine::Node& board =
        ui::panel(panel, "Board", {.anchor = {0.5f, 0.5f}, .size = {BOARD_WIDTH, 8 * ROW_HEIGHT + 90}}, "xs_board")
            .node();
    ui::label(board, "textResultTime", {.anchor = {0.5f, 1}, .position = {0, -34}, .size = {700, 40}}, "",
              ui::type::TITLE.withColour(ui::palette::GOLD));
    std::size_t cell = 0;
    // `cell` runs on from row to row, so the labels get the names of cells 0 to 26 in the same
    // order as the numbers in `cells`.
    for (std::size_t row = 0; row < Lottery::ROW_CELLS.size(); ++row) {
        const float y = -78 - ROW_HEIGHT * (static_cast<float>(row) + 0.5f);
        const std::string r = std::to_string(row);
        engine::Node& line =
            ui::image(board, "row" + r,
                      {.anchor = {0.5f, 1}, .position = {0, y}, .size = {BOARD_WIDTH - 30, ROW_HEIGHT - 4}},
                      row == 0 ? "xs_cell_special" : "xs_cell")
                .node();
        ui::label(line, "name" + r,
                  {.anchor = {0, 0.5f}, .position = {TITLE_WIDTH / 2 + 6, 0}, .size = {TITLE_WIDTH, 40}}, "",
                  ui::type::BODY.withColour(ui::palette::DIM));
        const int n = Lottery::ROW_CELLS[row];
        // Each row shares the same 900 whatever its count: six cells get 150 each, two get 450
        // with centres at 425 and 875.
        const float span = 6 * CELL_WIDTH, width = span / static_cast<float>(n);
        for (int i = 0; i < n; ++i, ++cell) {
            const float x = TITLE_WIDTH + width * (static_cast<float>(i) + 0.5f);
            const auto style = row == 0 ? ui::type::DISPLAY.withSize(34) : ui::type::HEADING;
            ui::label(line, Lottery::cellName(cell), {.anchor = {0, 0.5f}, .position = {x, 0}, .size = {width, 44}}, "",
                      row == 0 ? style.withColour(ui::palette::GOLD) : style);
        }
    }
    // Writes all the cells on each change, so that a shorter list blanks the rest instead of
    // leaving old numbers. The reply's text is escaped, or its characters could be read as markup.
    self.own(self.cells.onChange([&self] {
        for (std::size_t i = 0; i < Lottery::CELLS; ++i)
            self.changeContent(Lottery::cellName(i),
                               i < self.cells.size() ? engine::Markup::escape(self.cells[i]) : std::string());
    }));
    return self;
}

namespace {

// The first node of that name at any depth below `root`, hidden ones too.
engine::Node* descendant(engine::Node& root, const std::string& name) {
    // Depth first, a child before its own children; the first match wins, so a name used twice
    // reaches only the first node.
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        engine::Node& child = root.childAt(i);
        if (child.name() == name) return &child;
        if (engine::Node* found = descendant(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

// A name not on the board is ignored. The text may sit on the named node itself or on its child
// "Text".
void ResultControl::changeContent(const std::string& name, const std::string& text) {
    engine::Node* found = descendant(node(), name);
    if (!found) return;
    auto* t = found->get<engine::Text>();
    if (!t)
        if (engine::Node* inner = found->findChild("Text")) t = inner->get<engine::Text>();
    if (t) t->setText(text);
}

void ResultControl::setTitles() {
    for (int row = 0; row < static_cast<int>(Lottery::ROW_CELLS.size()); ++row)
        changeContent("name" + std::to_string(row), rankText(row));
}

void ResultControl::start() {
    if (loaded_) return;
    // Set before the request begins, so showing the tab again starts no second one.
    loaded_ = true;
    setTitles();
    startRoutine(loadData());
    BetPanels::showWaiting();
}

// Marks the board as loaded, so that a later start() fetches nothing over the given reply.
void ResultControl::fill(const std::string& body) {
    loaded_ = true;
    setTitles();
    onResult(body);
}

engine::Routine ResultControl::loadData() {
    auto request = engine::Engine::current().http().get(GameApplication::url_ketqua_xoso());
    const double began = engine::Time::realtimeSinceStartup();
    co_await engine::until([&] {
        return request->isDone() || request->bytesReceived() > BetReplies::MAX_REPLY ||
               engine::Time::realtimeSinceStartup() - began > TIME_LIMIT;
    });
    // A failed or stopped request leaves the overlay to its own time limit and the board as it is.
    if (!request->isDone()) {
        request->abort();
        co_return;
    }
    if (!request->succeeded()) co_return;
    // Dismissed before the reply is parsed, so an unreadable one closes the overlay too.
    if (SuperScene* scene = SuperScene::instance()) scene->dismissWaittingDialog();
    onResult(request->text());
}

void ResultControl::onResult(const std::string& body) {
    auto result = Lottery::parseResult(body);
    if (!result) return;
    // The date is written before the count is checked: a reply with one number changes the date
    // and leaves the old numbers.
    changeContent("textResultTime", Utils::replaceAll(Strings::instance()->gameplay_xoso_result_time(), "%value1%",
                                                      engine::Markup::escape(result->d)));
    Debug::Log(fmt::format("results.Length {}", result->pieces.size()));
    Debug::Log("results[0] " + result->pieces.front());
    if (result->pieces.size() < 2) return;
    // A draw of other than 27 numbers fills the cells it has; the rest stay blank.
    result->pieces.resize(Lottery::CELLS);
    cells.replace(std::move(result->pieces));
}

/*
 * Shows the lobby's tables as rows of a generic list. awake() gives the list a builder, which
 * makes a row's nodes and wires its click, and a binder, which writes one table's values into
 * them; revListTable() supplies the data. The binder expects the child names Number, Stake and
 * Players, so a name changed in buildRow() has to change in showRow() too.
 */
#include "lobby/ScreenList.h"

#include <fmt/format.h>

#include "base/BaseUtils.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "ui/Build.h"

using engine::TextAlign;

namespace {

void buildRow(engine::Node& row) {
    row.add<engine::Image>().setSprite("bg_btn_normal");
    ui::label(row, "Number", {.anchor = {0, 0.5f}, .position = {136, 0}, .size = {200, 36}}, "",
              ui::type::BODY.withAlign(TextAlign::Left));
    ui::label(row, "Stake", {.anchor = {0.5f, 0.5f}, .position = {0, 0}, .size = {200, 36}}, "",
              ui::type::BODY.withColour(ui::palette::GOLD));
    ui::label(row, "Players", {.anchor = {1, 0.5f}, .position = {-90, 0}, .size = {140, 36}}, "", ui::type::BODY);
    row.add<engine::Button>();
}

void showRow(engine::Node& row, const TableGame& table) {
    row.findChild("Number")->get<engine::Text>()->setText(fmt::format("Bàn {}", table.id));
    row.findChild("Stake")->get<engine::Text>()->setText(BaseUtils::formatCurrency(table.mark));
    row.findChild("Players")->get<engine::Text>()->setText(fmt::format("{}/{}", table.plNames.size(), table.capacity));
    // Greying is only a matter of looks: a click on such a row still reaches onChoose.
    row.setAlpha(table.disable ? 0.45f : 1.0f);
}

}  // namespace

void ScreenList::awake() {
    list_ = &node().add<ui::ListOf<TableGame>>();
    list_->setRowBuilder([this](engine::Node& row) {
        buildRow(row);
        // The row has no table yet when it is built, so the click asks the list which one it shows
        // at that moment.
        own(row.get<engine::Button>()->onClick([this, &row] {
            if (const TableGame* table = list_->valueOf(row); table && onChoose) onChoose(*table);
        }));
    });
    list_->setRowBinder(showRow).setRowSize({0, ROW_HEIGHT}).setSpacing(6);
}

void ScreenList::revListTable(std::vector<TableGame>& tables) {
    // Before awake() there is no list, and the tables are only stored.
    tables_ = tables;
    if (list_) list_->setData(tables_);
}

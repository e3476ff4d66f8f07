/*
 * Helpers that build and fill the tables of bet panels: captions and cells are placed by Column,
 * and cells are later found by node name to read or write their text. A heading lines up with its
 * rows when both use the same Column values. Nothing is stored here; fetch() and showWaiting() use
 * whichever SuperScene is current when they run.
 */
#include "minigames/BetPanels.h"

#include "app/GameApplication.h"
#include "app/Utils.h"
#include "app/scene/SuperScene.h"
#include "engine/Node.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Text.h"
#include "texts/Strings.h"

namespace BetPanels {

ui::Place Column::place(float height) const {
    // The position is the column's middle, measured from the row's left edge: x 100 and width 60
    // give 130.
    return {.anchor = {0, 0.5f}, .position = {x + width / 2, 0}, .size = {width, height}};
}

ui::ListView& list(engine::Node& parent, const std::string& name, const ui::Place& place, float rowHeight,
                   ui::ListView::RowBuilder build) {
    engine::Node& view = ui::node(parent, name, place);
    auto& list = view.add<ui::ListView>();
    list.setRowBuilder(std::move(build)).setRowSize({0, rowHeight}).setSpacing(2);
    return list;
}

engine::Node& heading(engine::Node& parent, const ui::Place& place,
                      const std::vector<std::pair<std::string, Column>>& captions) {
    engine::Node& row = ui::image(parent, "Header", place, "bet_heading").node();
    const float height = place.size.y;
    // The caption serves as both node name and text, so captions within one heading should differ
    // if they are to be looked up.
    for (const auto& [caption, column] : captions)
        ui::label(row, caption, column.place(height), caption, ui::type::CAPTION.withColour(ui::palette::GOLD));
    return row;
}

namespace {

// The named node's own Text wins; otherwise its child called "Text" is tried, for cells that wrap
// their label. Null means neither was found, and the callers accept that.
engine::Text* textIn(const engine::Node& row, std::string_view name) {
    engine::Node* child = row.findChild(name);
    if (!child) return nullptr;
    if (auto* text = child->get<engine::Text>()) return text;
    engine::Node* inner = child->findChild("Text");
    return inner ? inner->get<engine::Text>() : nullptr;
}

}  // namespace

void setText(engine::Node& row, std::string_view name, std::string text) {
    if (engine::Text* t = textIn(row, name)) t->setText(std::move(text));
}

// For text that may contain markup characters: escaping shows them as written, while setText()
// passes them on as markup.
void setOutsideText(engine::Node& row, std::string_view name, const std::string& text) {
    setText(row, name, engine::Markup::escape(text));
}

// A missing cell and an empty one both give an empty string.
std::string textOf(const engine::Node& row, std::string_view name) {
    engine::Text* t = textIn(row, name);
    return t ? t->text() : std::string();
}

void band(engine::Node& row, int alpha) {
    if (auto* image = row.get<engine::Image>()) image->setColour(engine::Colour::rgba(0, 0, 0, alpha));
}

std::string goldText(Gold::Amount ag) {
    return Utils::formatNumber(ag) + " " + GameApplication::COIN;
}

void fetch(const std::string& url, std::function<void(const std::string&)> done) {
    SuperScene* scene = SuperScene::instance();
    // With no scene the request is not sent, and `done` is not called.
    if (!scene) return;
    scene->doHTTPRequest(
        url, std::move(done),
        [] {
            // The scene is looked up again because the one that sent the request may be gone by
            // the time it fails.
            if (SuperScene* s = SuperScene::instance()) s->showToast(Strings::instance()->common_network_error());
        },
        true);
}

void showWaiting() {
    if (SuperScene* scene = SuperScene::instance())
        scene->showWaittingDialog(Strings::instance()->common_waitingdialog_loading());
}

}  // namespace BetPanels

/*
 * Fills the showdown popup with a row for each result and hides it when its button is pressed.
 * init depends on the nodes awake has bound and clears the old rows before adding new ones.
 */
#include "games/maubinh/ResultBinh.h"

#include "app/Utils.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Text.h"

namespace {

void setLabel(engine::Node& row, const char* name, const std::string& text) {
    engine::Node* child = row.findChild(name);
    if (auto* label = child ? child->get<engine::Text>() : nullptr) label->setText(engine::Markup::escape(text));
}

}  // namespace

void ResultBinh::awake() {
    close = bind<engine::Node>("close");
    itemList = bind<engine::Node>("itemList");
}

void ResultBinh::init(const std::vector<ItemResult>& list) {
    if (close)
        if (auto* button = close->get<engine::Button>()) {
            // init may run again on the same popup, so the earlier listener goes first; otherwise
            // one press would call closePop once for each past init.
            button->removeAllListeners();
            button->own(button->onClick([this] { closePop(); }));
        }
    if (itemList) itemList->destroyChildren();
    for (const auto& item : list) addItem(item);
}

void ResultBinh::addItem(const ItemResult& item) {
    if (!itemList) return;
    engine::Node* row = engine::Templates::instantiate(pfBinhItem, itemList.get());
    if (!row) return;
    setLabel(*row, "player", item.name);
    setLabel(*row, "mark", Utils::formatNumber(item.ag));
    setLabel(*row, "note", item.note);
}

void ResultBinh::closePop() {
    node().setActive(false);
}

/*
 * Fills the item list of the top-up screen and switches the looks of its buttons. A PaymentOption
 * holds its part of the configuration and passes the whole array or one carrier's items to the
 * PaymentItemListView it shares with the other options. The list keeps those items with their
 * ItemFormat, whose keys tell bindRow what to show and whose type tells clicked() which callback
 * to run. setData() must come before active(), which works from what it stored.
 */
#include "commerce/payment/PaymentOption.h"

#include "engine/Node.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "ui/Build.h"
#include "ui/ListView.h"

namespace {

using engine::TextAlign;

// Texts start empty and bindRow fills them, finding the nodes by these names. The button is added
// here because the row builder in make() attaches its click handler right after.
void buildRow(engine::Node& row) {
    ui::image(row, "Back", ui::Place::fill(4), "pay_row");
    ui::image(row, "IconGold", {.anchor = {0, 0.5f}, .position = {58, 0}, .size = {80, 64}}, "coin_1");
    ui::label(row, "Value1", {.anchor = {0, 0.5f}, .position = {220, 14}, .size = {150, 34}}, "",
              ui::type::HEADING.withColour(ui::palette::GOLD).withAlign(TextAlign::Left));
    ui::label(row, "Value2", {.anchor = {0, 0.5f}, .position = {220, -18}, .size = {150, 28}}, "",
              ui::type::CAPTION.withColour(ui::palette::CREAM).withAlign(TextAlign::Left));
    engine::Node& price = ui::node(row, "Price", {.anchor = {1, 0.5f}, .position = {-78, 0}, .size = {128, 52}});
    ui::image(price, "Plate", ui::Place::fill(), "pay_price");
    ui::label(price, "Cost", ui::Place::fill(4), "", ui::type::BODY.withColour(ui::palette::WHITE).withSize(22));
    row.add<engine::Button>();
}

engine::Text* text(engine::Node& row, const char* name) {
    engine::Node* n = row.findChild(name);
    return n ? n->get<engine::Text>() : nullptr;
}

}  // namespace

PaymentItemListView& PaymentItemListView::make(engine::Node& node) {
    auto& self = node.add<PaymentItemListView>();
    auto& list = node.add<ui::ListView>();
    list.setRowBuilder([&self, &list](engine::Node& row) {
        buildRow(row);
        // The row's index is asked for at the click rather than stored when the row is built, so
        // the click goes to the item the row stands for at that moment.
        self.own(row.get<engine::Button>()->onClick([&self, &list, &row] {
            if (auto i = list.indexOf(row)) self.clicked(*i);
        }));
    });
    list.setRowSize({0, ROW_HEIGHT}).setLanes(2).setSpacing(10, 14).setPadding(6, 6);
    list.setBinder([&self](engine::Node& row, std::size_t i) { self.bindRow(row, i); });
    self.list_ = engine::Ref<ui::ListView>(&list);
    return self;
}

void PaymentItemListView::setContent(const JSONNode& items, const ItemFormat& format, const std::string& providerName) {
    selectedProviderName = providerName;
    format_ = format;
    items_.clear();
    // Anything but an array leaves the list empty, so old rows never remain after a change of
    // carrier.
    if (items.isArray())
        for (const JSONNode& item : items.items()) items_.push_back(item);
    if (list_) {
        list_->setCount(items_.size());
        list_->refresh();
        // New content starts at the top, even when the previous list had been scrolled down.
        list_->scrollTo(0);
    }
}

void PaymentItemListView::bindRow(engine::Node& row, std::size_t index) {
    if (index >= items_.size()) return;
    const JSONNode& item = items_[index];
    if (engine::Node* icon = row.findChild("IconGold")) {
        auto* image = icon->get<engine::Image>();
        const bool any = !icongolds.empty();
        icon->setActive(any);
        // With five pictures, row 2 takes picture 2 and row 7 takes min(7, 4) = 4, the last. The
        // test for an empty list keeps size() - 1 from wrapping round to a huge index.
        if (any && image) image->setSprite(icongolds[std::min(index, icongolds.size() - 1)]);
    }
    const std::string second = item.getString(format_.value2);
    engine::Text* value1 = text(row, "Value1");
    engine::Text* value2 = text(row, "Value2");
    if (value2) {
        value2->setText(second);
        value2->node().setActive(!second.empty());
    }
    // One line alone sits 20 units lower, in the middle of the row.
    if (value1) {
        value1->setText(item.getString(format_.value1));
        value1->node().transform().setAnchoredPosition({220, second.empty() ? -6.f : 14.f});
    }
    if (engine::Node* price = row.findChild("Price"))
        if (engine::Text* cost = text(*price, "Cost")) cost->setText(item.getString(format_.cost));
}

// A "card" format matches neither test, so clicking a price row does nothing.
void PaymentItemListView::clicked(std::size_t index) {
    if (index >= items_.size()) return;
    if (format_.type == "IAP" && onStoreItem) onStoreItem(items_[index]);
    if (format_.type == "sms" && onSmsItem) onSmsItem(items_[index]);
}

void PaymentOption::setData(const JSONNode* array, const ItemFormat& format, PaymentItemListView* list) {
    paymentItemListView = engine::Ref<PaymentItemListView>(list);
    itemFormat = format;
    // A null pointer or a value that is no array becomes an empty array, so the later size and
    // index checks need no special case.
    jsondata = array && array->isArray() ? *array : JSONNode::array();
    type = format.type;
}

void PaymentOption::setSprite(const std::string& activeSprite, const std::string& inactiveSprite) {
    activeLook = look(activeSprite);
    deactiveLook = look(inactiveSprite);
}

void PaymentOption::active(int provider) {
    if (button) button->setLook(activeLook);
    if (type == "IAP") {
        if (paymentItemListView) paymentItemListView->setContent(jsondata, itemFormat, selectedProviderName);
        return;
    }
    activeProvider(provider);
}

void PaymentOption::activeProvider(int provider) {
    // The store has no carrier groups, so a change of tab must leave its list and name alone.
    if (type == "IAP") return;
    // A negative position, or one past the last group, gives no group: with two groups, tab 2
    // clears the provider name and empties the list.
    const JSONNode* group =
        provider >= 0 && static_cast<std::size_t>(provider) < jsondata.size() ? jsondata.at(provider) : nullptr;
    selectedProviderName = group && group->isObject() ? group->getString("op") : std::string();
    const JSONNode* items = group && group->isObject() ? group->getArray("items") : nullptr;
    if (paymentItemListView)
        paymentItemListView->setContent(items ? *items : JSONNode::array(), itemFormat, selectedProviderName);
}

void PaymentOption::deactive() {
    if (button) button->setLook(deactiveLook);
}

// An option whose button was not found counts as not shown.
bool PaymentOption::shown() const {
    return button && button->node().activeSelf();
}

void ProviderOption::active() {
    if (button) button->setLook(activeLook);
}

void ProviderOption::deactive() {
    if (button) button->setLook(deactiveLook);
}

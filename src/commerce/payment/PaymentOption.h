#pragma once
// The parts of the top-up screen that the payment configuration fills: the three ways of paying (store, SMS,
// scratch card), the three carrier tabs, and the list of items of the chosen way and carrier.
//
// The configuration document holds "iap_items" (store products), "sms_items" and "card_items" (carrier groups
// taken by position: group 0 belongs to the first tab). Every value is shown as the text it holds.
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/widgets/Button.h"
#include "json/JSONNode.h"

namespace ui {
class ListView;
}
namespace engine {
class Node;
}

// A look of one picture in every state (a picture the operator's configuration names).
inline engine::ButtonLook look(const std::string& sprite) {
    engine::ButtonLook l;
    l.normal = sprite;
    return l;
}

// Which item keys fill a row's three texts, per way of paying.
struct ItemFormat {
    std::string type, cost, value1, value2;

    static ItemFormat store() { return {"IAP", "USD", "oldChip", "plus"}; }
    static ItemFormat sms() { return {"sms", "cost", "old", "p"}; }
    static ItemFormat card() { return {"card", "cost", "old", "p"}; }
};

// The scrolling list of items: one row per item, each with a coin pile (the i-th picture, the last one for rows
// past the end), its price and what it buys.
class PaymentItemListView : public engine::Behaviour {
  public:
    static constexpr float ROW_HEIGHT = 92;
    // What a click on a store or SMS row does (card rows only show the price table).
    std::function<void(const JSONNode&item)> onStoreItem, onSmsItem;
    // Coin piles, smallest first.
    std::vector<std::string> icongolds;
    std::string selectedProviderName;

    // Builds the list on `node` (a node of the list's size).
    static PaymentItemListView& make(engine::Node& node);
    void setContent(const JSONNode& items, const ItemFormat& format, const std::string& providerName);

    const std::vector<JSONNode>& items() const { return items_; }
    const ItemFormat& format() const { return format_; }
    ui::ListView& list() { return *list_; }

  private:
    void bindRow(engine::Node& row, std::size_t index);
    void clicked(std::size_t index);

    engine::Ref<ui::ListView> list_;
    std::vector<JSONNode> items_;
    ItemFormat format_;
};

// One way of paying: its button, its two looks, and its array of the document.
class PaymentOption {
  public:
    engine::Ref<engine::Button> button;
    engine::ButtonLook activeLook, deactiveLook;
    engine::Ref<PaymentItemListView> paymentItemListView;
    ItemFormat itemFormat;
    JSONNode jsondata = JSONNode::array();
    std::string type;
    std::string selectedProviderName;

    void setData(const JSONNode* array, const ItemFormat& format, PaymentItemListView* list);
    void setSprite(const std::string& active, const std::string& inactive);
    // Shows the active look and fills the list: the whole array for the store, else the carrier's group.
    void active(int provider);
    void activeProvider(int provider);
    void deactive();
    bool shown() const;
};

// One carrier tab.
class ProviderOption {
  public:
    engine::Ref<engine::Button> button;
    engine::ButtonLook activeLook = look("pay_tab_on");
    engine::ButtonLook deactiveLook = engine::ButtonLook::family("pay_tab");
    void active();
    void deactive();
};

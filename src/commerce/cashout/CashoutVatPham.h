#pragma once
// The shop's goods panel: a row per prize from the operator's goods catalogue. Choosing one sends nothing: the
// user's VIP level and gold are checked here and the catalogue's message says what to do next (call the hotline,
// earn more gold, reach a higher VIP level). This edition's shop gives it no tab: it is registered under its own
// name (NAME) for a hub that lists it, and shown by a developer preview.
//
// The catalogue is a JSON array of {"name", "type": picture address, "cost", "minag": gold that must remain,
// "minvip", "ok" (with "%mobile%"), "false" (with "%minag%" and "%GOLD%"), "false2"}.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Gold.h"
#include "engine/Ref.h"
#include "hub/HubPanel.h"
#include "ui/ListView.h"

class CashoutVatPham : public HubPanel {
  public:
    static constexpr const char* NAME = "cashout_goods";

    struct Item {
        std::string name, picture;
        Gold::Amount cost = 0, minag = 0;
        int minvip = 0;
        std::string ok, notEnoughGold, vipTooLow;
    };

    static CashoutVatPham& make(engine::Node& panel);
    void start() override;
    void getData();
    // The rows of the catalogue's reply; none when it is not a JSON array.
    static std::vector<Item> itemsOf(const std::string& reply);
    void addItem(Item item);
    // What the row's button shows for a user of that gold and VIP level.
    static std::string answerFor(const Item& item, std::int64_t gold, int vip);

    engine::Ref<ui::ListOf<Item>> gridView;
};

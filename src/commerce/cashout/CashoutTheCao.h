#pragma once
// The shop's phone-card panel ("cashout_thecao"): a row per card value and carrier from the operator's card
// catalogue; choosing one asks the server to exchange gold for that card ("cashout" {M, T}), whose answer shows
// the card's PIN and serial (the service router's dialog, worded with the carrier and value chosen here).
//
// The catalogue is a JSON array of {"name": value in VND, "cost": price in gold, "type": carrier}. The carrier
// logos come from the update information's addresses once per run and are shared with the payment screen.
#include <string>
#include <vector>

#include "base/Gold.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "hub/HubPanel.h"
#include "ui/ListView.h"

class CashoutTheCao : public HubPanel {
  public:
    static constexpr const char* NAME = "cashout_thecao";
    static constexpr const char* CONFIRM = "Bạn có chắc chắn đổi thẻ này không?";

    struct Item {
        Gold::Amount value = 0;  // the card's value in VND
        std::string type;
        Gold::Amount cost = 0;
    };

    static CashoutTheCao& make(engine::Node& panel);
    // The catalogue and the logos load when the panel is first shown.
    void start() override;

    void getData();
    // The rows of the catalogue's reply ({"name": value in VND, "type": carrier, "cost": price}); none when it
    // is not a JSON array.
    static std::vector<Item> itemsOf(const std::string& reply);
    void addItem(Gold::Amount value, const std::string& type, Gold::Amount cost);
    // The row's action: the carrier and value for the answer's wording, then the confirmation.
    void choose(const Item& item);
    // The logo sprite of a carrier ("VIETTEL", "MOBIFONE", "VINAPHONE", exactly); none for another.
    std::string logoOf(const std::string& type) const;

    std::string Viettel = "logo_viettel", Mobifone = "logo_mobifone", Vinaphone = "logo_vinaphone";
    engine::Ref<ui::ListOf<Item>> gridView;

  private:
    static engine::Routine downloadSprite(engine::Ref<CashoutTheCao> self);
    void useLogos();
};

#pragma once
// The bank's transfer panel ("bank_transfer"): the user sends gold to another player by account name. The amounts
// offered and the fee of each VIP level come from the boot configuration ("bank"); the fee is only shown, and the
// transfer is the server's to do ("10" {AG, Name}), whose answer the service router shows. The receiver goes out
// as a string exactly as typed: "0123456" is another account than 123456.
#include <string>
#include <vector>

#include "base/Gold.h"
#include "engine/Ref.h"
#include "hub/HubPanel.h"
#include "ui/ListView.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

class BankTransferGold : public HubPanel {
  public:
    static constexpr const char* NAME = "bank_transfer";

    // From the boot configuration: the lowest VIP level that may send gold, the amounts offered (document
    // order), and the fee in percent of each VIP level (entry k for level k).
    static inline int vipmin = 0;
    static inline std::vector<Gold::Amount> valuesList;
    static inline std::vector<int> fees;

    // The fee label of a VIP level: the level's entry of the list; a level past the list has no rate to show.
    static std::string feeText(int vip);

    static BankTransferGold& make(engine::Node& panel);
    void init();
    void updateView();
    void transfer();
    void choose(Gold::Amount amount);

    Gold::Amount selectedValue = 0;
    engine::Ref<engine::InputField> input;
    engine::Ref<ui::ListOf<Gold::Amount>> content;
    engine::Ref<engine::Text> lb_acc, lb_value, lb_fee, lb_select_item, lb_btn_confirm;
};

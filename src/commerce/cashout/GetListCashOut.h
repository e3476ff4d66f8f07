#pragma once
// The shop's history panel ("cashout_vatpham", the tab "Nhận thưởng"): the phone cards the user obtained by
// cash-out, with carrier, value, times and status. A row opens a popup with the card's PIN and serial, from which
// the card can be deleted from the list or used at once to top up gold through the card page; the row's own
// top-up button does the same without the popup.
//
// The server's "getListCashOut" answer carries the records as JSON text under "data": {"ID", "Telco", "Value",
// "TimeCash", "TimePay", "Status", "Serial", "CardID" (the PIN)}. PIN and serial show here and in the cash-out
// dialog only: no log line carries them.
#include <string>
#include <vector>

#include "base/Gold.h"
#include "engine/Ref.h"
#include "hub/HubPanel.h"
#include "ui/ListView.h"

namespace engine {
class Text;
}

class GetListCashOut : public HubPanel {
  public:
    static constexpr const char* NAME = "cashout_vatpham";
    static constexpr const char* CONFIRM_DELETE = "Bạn có chắc chắn xóa thẻ này không?";

    struct Record {
        Gold::Id id = 0;
        std::string telco;
        Gold::Amount value = 0;
        std::string timeCash, timePay, status, serial, pin;
    };

    static GetListCashOut& make(engine::Node& panel);

    void updateData(const std::string& text) override;
    // The card records of the message's "data" (a JSON array as text).
    static std::vector<Record> recordsOf(const std::string& text);
    void addItem(Record record);
    void showPopup(const Record& record);
    void closePopup();
    void napGold();
    void xoaItem();
    // Tops up with a stored card.
    static void topUp(const Record& record);

    engine::Ref<ui::ListOf<Record>> itemList;
    engine::Ref<engine::Node> popup;
    // The card the popup shows.
    std::string s_type, s_serial, s_pin;
    Gold::Id idCard = 0;
    Record shown;
};

#pragma once
// The tab hub's SMS panel ("payment_SMS"): the SMS offers of the SIM carrier's list (SMSSyntax); a row confirms
// the offer and opens the SMS composer.
#include <string>

#include "commerce/payment/SMSSyntax.h"
#include "engine/Ref.h"
#include "hub/HubPanel.h"
#include "ui/ListView.h"

class PaymentSMS : public HubPanel {
  public:
    static constexpr const char* NAME = "payment_SMS";
    static PaymentSMS& make(engine::Node& panel);

    // The confirmation of an offer, and the composer address it opens (a short number the composer cannot take
    // gives none).
    static std::string confirmation(const SMSSyntax& offer, const std::string& user);
    static std::string composerAddress(const SMSSyntax& offer, const std::string& user);
    void choose(const SMSSyntax& offer);

    std::string carrier = "Viettel";
    engine::Ref<ui::ListOf<SMSSyntax>> itemsContainer;
};

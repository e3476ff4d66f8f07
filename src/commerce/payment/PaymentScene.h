#pragma once
// The top-up screen: the user's block, up to three ways of paying (store "IAP", SMS "sms", scratch card "card"),
// three carrier tabs and the items of the chosen way and carrier, from the payment configuration the navigation
// fetched (ScreenState::paymentRawData). The card way shows the card form above its price table.
//
// Pictures of the options and carrier logos come from the operator's addresses in the update information, once
// per run (GameApplication::list_sprite_payment, indexes 0/1 SMS, 2/3 card, 4..6 the carrier logos); without them
// the screen shows its own art.
#include <array>
#include <string>

#include "app/scene/IUpdateUserInfo.h"
#include "app/scene/SuperScene.h"
#include "commerce/payment/PaymentOption.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "hub/ScreenChrome.h"

namespace engine {
class Image;
class InputField;
class Node;
}  // namespace engine

class PaymentScene : public SuperScene, public IUpdateUserInfo {
  public:
    // The list's top edge below the screen's top: lower when the card form stands above it.
    static constexpr float LIST_TOP = -150;
    static constexpr float LIST_TOP_WITH_FORM = -230;

    static void registerScene();
    void start() override;
    void updateInfo() override;
    void updateAvatar() override {}
    void showDailyBonus() override {}
    void LoadUserInfo();
    void backToHome();
    void sendUag();

    // Builds the three options from the configuration document.
    void setData(const std::string& document);
    void selectPaymentOptions(PaymentOption& option);
    void selectProviderOptions(int index);
    // The card form's top-up button.
    void doPaymentCard();

    PaymentOption PO_IAP, PO_SMS, PO_Card;
    std::array<ProviderOption, 3> providers;
    std::array<engine::Ref<engine::Image>, 3> logo;
    engine::Ref<PaymentItemListView> paymentItemListView;
    engine::Ref<engine::Node> providerOptionView, cardInputView;
    engine::Ref<engine::InputField> input_card_seri, input_card_code;
    PaymentOption* selectedPaymentOption = nullptr;
    int selectedProviderIndex = 0;

    // The options in the order store, SMS, card.
    std::array<PaymentOption*, 3> paymentOptions() { return {&PO_IAP, &PO_SMS, &PO_Card}; }

  private:
    engine::Routine downloadSprite();
    void build();
    void setListTop(float top);

    ScreenChrome::UserPanel user_;
};

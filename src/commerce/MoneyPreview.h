#pragma once
// Developer previews of the money screens, on a made-up signed-in user and a demo payment configuration:
// "preview-payment" (the top-up screen on its card way; registered with the other flow previews),
// "preview-hub-payment-card", "preview-hub-bank-transfer", "preview-hub-cashout-history" (the history with the
// popup of a card open) and "preview-cashout-goods" (the goods catalogue, which no tab of this edition shows).
class MoneyPreview {
  public:
    static void registerScenes();
    // Before the top-up screen is built: the switches, a promotion and the demo configuration.
    static void preparePayment();
    // Once it has started: its card way chosen.
    static void chooseCard();
};

#pragma once
// The least top-up screen, until the payment screens are built: the ways of paying the configuration switches
// on, the promotion text and the user's balance, read when the screen starts from the payment configuration the
// navigation fetched (ScreenState::paymentRawData).
#include "app/scene/IUpdateUserInfo.h"
#include "app/scene/SuperScene.h"
#include "lobby/ScreenChrome.h"

class PaymentScene : public SuperScene, public IUpdateUserInfo {
  public:
    static void registerScene();
    void start() override;
    void updateInfo() override;
    void backToHome();

  private:
    ScreenChrome::UserPanel user_;
};

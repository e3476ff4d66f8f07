#pragma once
// The Xi To table scene: the opening deal (the user's cards side by side at 2.1 times their size about the table
// centre, each a tap that shows the server the card to turn face up; the others' face down in their fans), the
// pick request 0.8 s after the deal starts, and the streets of open cards ("dc"). The pick request stands at
// (0, 150) in a red banner, the turn request at (0, 60); one banner shows at a time.
#include "games/betting/BettingScene.h"

class GameSceneXiTo : public BettingScene {
  public:
    static constexpr engine::Vec2 DEAL_FROM{0, 200};
    static constexpr float DEAL_SECONDS = 0.6f;
    static constexpr float DEAL_STEP = 0.2f;
    static constexpr float OWN_SCALE = 2.1f;
    static constexpr float PICK_REQUEST_DELAY = 0.8f;

    void startDealing() override;
    // A rejoin before every seat has turned a card up (no turn running, two cards each) deals the opening again
    // with the open cards the others already show; later, each seat's cards lie in its fan as the streets left
    // them, the user's hidden card first and greyed, nothing to pick.
    void rejoinDeal(const JSONNode& data) override;
    // A street: {"N", "C"} per seat; every seat still in the hand gets its open card and its fan grows.
    void dealXitoCards(const JSONNode& data);
    void showStartGameRequest(const std::string& text);
    void removeStartGameRequest() override;

  protected:
    bool leavesByAutoExit() const override { return false; }
};

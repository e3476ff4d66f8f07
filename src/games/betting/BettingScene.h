#pragma once
// The table scene every betting table shares: the one banner place (the user's turn request, the best hand at a
// Poker finish, Xi To's pick request), the leave button's request, and the place tables the deals read. Poker
// puts both banners at (0, -30); the others the turn request at (0, 60) above the buttons and the best hand at
// (0, 30) on the felt. The banner is made from "prefabs/BestPokerHand": an image and a child "Text".
//
// The leave button of Poker, Lieng and 9K sends {"evt":"autoExit"} in place of the common leave request: the
// server lets the seat go once its hand is over. Xi To's sends the common request.
#include <string>

#include "engine/Ref.h"
#include "games/betting/BettingControls.h"
#include "table/GameScene.h"

class BettingGame;
class JSONNode;

class BettingScene : public GameScene {
  public:
    static constexpr const char* BEST_HAND = "prefabs/BestPokerHand";
    static void registerTemplates();

    void start() override;
    void initializeView() override;
    void startDealing() override;
    // The hands of a rejoin (its "ArrP" and "CN"), once the user's cards are in the user's hand without views: the
    // deal, as a hand that begins deals them; Xi To lays what the hand had come to.
    virtual void rejoinDeal(const JSONNode& data) { startDealing(); }
    void send_leaveTable() override;

    // The banner that asks the user to act (shown on the user's turn, gone once the user's seat acts), and the same
    // banner naming the best hand at the end of a Poker hand: one at a time; an empty text shows none.
    void showOnTurnRequest(const std::string& text);
    // The banner goes, and the raise slider with it.
    void removeOnTurnRequest();
    void showBestHand(const std::string& text);
    void removeBestHand();
    // Xi To's "pick a card" request; the other tables have none.
    virtual void removeStartGameRequest() {}
    // The banner on show: its "Text" reads what it asks.
    std::string bannerText() const;

    std::string BestPokerHand = BEST_HAND;
    engine::Ref<engine::Node> bestHandTransform;
    // The turn buttons, the pre-select panel and the raise slider, built with the view in the control layer's
    // "GamePanel".
    BettingControls controls;
    // The betting controls of `scene` when it is a betting table's; none otherwise.
    static BettingControls* controlsOf(GameScene* scene);

  protected:
    BettingGame* table() const;
    // A banner inside `parent` at `at`, first in its drawing order; the text's gradient and shadow as asked.
    engine::Node* showBanner(engine::Node* parent, engine::Vec2 at, const std::string& text, bool styled);
    virtual engine::Vec2 turnRequestAt() const { return {0, 60}; }
    virtual engine::Vec2 bestHandAt() const { return {0, 30}; }
    virtual bool leavesByAutoExit() const { return true; }
};

#pragma once
// The Chan table scene: the common table scene on the floor, with the Chan action panel (ChanFunction, built from
// ChanTemplates in the control layer) and the card template "PFCardChan". It deals a hand (fifty cards flown to
// five piles, the face-up card, the dealing area turned so that the first player's pile faces that player, the
// piles flown to the seats, the middle pile left as the stock), and fans the user's hand and regroups it.
//
// The deal's timeline (n the user's cards): cards leave 0.03 s apart and fly 0.3 s; the face-up card at 1.8 s; the
// area turns from 1.82 s for 1.2 s; then the piles fly to the seats, the user's hand fans 0.03 s a card, and at
// n x 0.03 + 0.2 s after the turn the first player's 15 s ring starts (the discard panel when that is the user).
// The table messages wait meanwhile (ChanMessages holds them for dealSeconds).
#include <memory>
#include <string>
#include <vector>

#include "games/chan/GameChan.h"
#include "table/GameScene.h"

class CardChanView;
class ChanFunction;
class JSONNode;
class Player;

class GameSceneChan : public GameScene, public ChanTableView {
  public:
    static constexpr const char* CARD_TEMPLATE = "PFCardChan";
    static constexpr const char* PANEL_TEMPLATE = "Chan/ChanFunction";
    static constexpr const char* PANEL_NAME = "ChanFunction";
    static constexpr const char* ITEM_TEMPLATE = "Chan/PFCuocUItem";
    static constexpr float DEAL_FLIGHT = 0.3f;
    static constexpr float DEAL_STEP = 0.03f;
    static constexpr float FACE_UP_AT = 1.8f;
    static constexpr float TURN_AT = 1.82f;
    static constexpr float TURN_SECONDS = 1.2f;
    static constexpr float FAN_SECONDS = 0.2f;
    static constexpr float PILE_TURN_SECONDS = 0.4f;
    static constexpr float STOCK_SCALE = 0.6f;
    static constexpr float STOCK_TURN = -15;
    static constexpr float STOCK_Y = 80;
    static constexpr int DEALT = 50;
    static constexpr float HAND_RAISE = 16;
    // The notice banner's place: halfway between the top seat's lower row (274k/720 - 128) and the top of the
    // user's fan (-235k/720 + 275), as narrow as the space between the side seats' rows, its text clear of the
    // close button.
    static constexpr float NOTICE_K = 39, NOTICE_FIXED = 147, NOTICE_WIDTH = 370, NOTICE_TEXT_ROOM = 90;

    std::string TransformCardChan = CARD_TEMPLATE;

    void start() override;
    void initializeView() override;
    // The table's notice banner, where it hides none of the table's seats and cards.
    void placeNotice();

    // The deal of "lc": pl the seat of "N" (whose pile the face-up card joins), npl the first to play, the user's
    // codes. How long it runs for a hand of n cards.
    void virtualDealing(Player& pl, int code, Player& npl, const JSONNode& jcards);
    static float dealSeconds(int n);

    void sortOnHandCards();
    void reOrderThisPlayerCard() override;
    static int getPosDegree(int pos);
    static float getRPos(int i, int count);

    // A card view from the template on the card layer (a code outside 1..100 shows its back).
    std::shared_ptr<CardChanView> newCard(int code) override;
    // A card of the user's hand at the user's seat, fan pivot, hand scale; a tap chooses it.
    std::shared_ptr<CardChanView> newOwnCard(int code);
    // The stock as the deal leaves it: one face-down card in the middle of the table, small and turned.
    void layStock();
    // A deal still under way stops where it stands: its piles, its turn and the hand it would lay out go.
    void stopDealing() override;
    ChanFunction* panel() const;

  private:
    void fanHand(float seconds, float step);
    // The action panel, in the control layer beneath the chat panel.
    engine::Ref<engine::Node> panel_;
};

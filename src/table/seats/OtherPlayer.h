#pragma once
// Every seat but the user's: what the user sees of another player's hand. A face-down stack beside the seat (its
// left for a seat on the right side of the table, else its right) at the stack games; the views of the hand cards
// at the tables that deal them face down; the player's Tien Len or Sam play growing out of the stack and flying
// into a fan on the table; and the row of cards the player still held when a hand ends (shown for 4 s).
#include <memory>
#include <string>
#include <vector>

#include "table/seats/Player.h"

class OtherPlayer : public Player {
  public:
    static constexpr float STACK_OFFSET = 115;
    // A seat further right than this holds its stack on its left.
    static constexpr float RIGHT_SIDE_FROM = 400;
    static constexpr float STACK_PLAY_SCALE = 1.65f;
    static constexpr float FINISH_SECONDS = 4;
    static constexpr float FINISH_DELAY = 0.1f;
    static constexpr const char* FINISH_TAG = "finishCard";

    OtherPlayer(std::string name, Gold::Amount ag, Gold::Amount ov, int vip, bool isReady, int ik,
                std::string avatar_url, std::string sIP);

    engine::Ref<engine::Node> cardTransform;
    int cardsInHand = 0;
    std::vector<engine::Ref<engine::Node>> cardsInHandList;
    CardList cards;
    engine::Ref<engine::Node> alarmAlert;

    // Overrides, with the arguments of the seat's operations.
    void updatePostion(engine::Vec2 position, bool withEffect) override;
    // The timer; another player's seat keeps its normal size during its turn.
    void countDown(int time) override;
    void danhbaiTienlen(const std::vector<Card>& cards, int mc, const std::string& nn) override;
    void finishTienLen(int v, Gold::Amount ag, Gold::Amount winnings, int d, const JSONNode& jcards) override;
    void onTurnTienLen() override;
    // Beside the seat, and below the top edge for a seat near it.
    engine::Vec2 getChatsPos() const override;

    // Attaches a new face-down stack beside the seat.
    void setCardTransform(engine::Node& cardRectTransform);
    engine::Vec2 getCardViewPosition() const;
    // The number of cards held (not shown on the stack).
    void setCards(Gold::Amount value);
    // Every finish row of every seat goes.
    static void removeFinishCards();
    // The floating gold label, which lives on the effect layer once it has shown.
    void removeAllComponentsView();
    // The stack, the hand's views and the count: a rejoin's clean-up, or the shell clearing this seat's hand.
    void clearHand();

  protected:
    // Every view of the list goes, and the list is empty.
    static void destroyAll(std::vector<engine::Ref<engine::Node>>& views);
};

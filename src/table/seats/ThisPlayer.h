#pragma once
// The user's own seat: the face-up hand at the bottom of the table in display order (`cards`, every card with a
// view on the table scene's card layer), the geometry that places each card of it, the user's own Tien Len and Sam
// play leaving the hand, and the hand rebuilt after a rejoin.
//
// Geometry, with W the card width of the table and s the user's hand scale (CardView): a one-row hand spreads its
// card centres 0.8 W s apart until the outer centres would lie more than 972.8 - W s apart, then squeezes into that
// span; its middle stays at (307.2 - W) / 2 - 12 on the card layer. A Mau Binh hand (thirteen slots) lies in three
// rows: slots 0..2 the front, 3..7 the middle, 8..12 the back, columns 0.8 W b apart (b the Mau Binh scale) and rows
// 0.85 H b apart. The display order is the order the cards were dealt or arranged in; the card rules work on a copy
// of the hand (handCards), so nothing sorts it behind the view's back.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "table/seats/Player.h"

namespace engine {
class Button;
}

class ThisPlayer : public Player {
  public:
    static constexpr float SPREAD = 0.8f;
    static constexpr float HAND_SPAN = 972.8f;
    static constexpr float HAND_ROOM = 307.2f;
    static constexpr float HAND_SHIFT = 12;
    static constexpr float BINH_ROW = 0.85f;
    static constexpr float BINH_TOP = 28.8f;
    static constexpr float SLIDE_SECONDS = 0.4f;

    ThisPlayer(std::string name, int ag, int ov, int vip, bool isReady, int ik, std::string avatar_url,
               std::string sIP);

    CardList cards;
    engine::Ref<engine::Button> fbtn_1, fbtn_2, fbtn_3, fbtn_4;
    std::map<std::string, std::string> cloneBet;
    engine::RoutineHandle e_sendboluot_delayed;

    bool isThisPlayer() const override { return true; }

    // Overrides of the seat's operations that belong to the hand.
    void setTransform(engine::Node& view) override;
    // The timer, then the enlarged look of the seat whose turn it is.
    void countDown(int time) override;
    // The user's play: the common step first, then the played cards leave the hand into a fan on the table and the
    // rest of the hand closes up.
    void danhbaiTienlen(const std::vector<Card>& cards, int mc, const std::string& nn) override;
    // Above the seat.
    engine::Vec2 getChatsPos() const override;
    // The hand of a rejoin, from its Tien Len codes, at its slots at once.
    void showCardsInHandByReconnectionTienLen(const JSONNode& jcards) override;

    // The seat's place while a hand is played (x -440, -380 at Mau Binh).
    void setOnPlayingPosition();
    float getMarginCard(int length) const;
    float getMarginCard() const { return getMarginCard(static_cast<int>(cards.size())); }
    // The x of slot i of a one-row hand of `length` cards; of the card's slot in the hand (its index and the hand's
    // size; a card not in the hand counts as past its end).
    float getInHandCardsPos(int i, int length) const;
    float getInHandCardsPos(const CardView& card) const;
    // The position of Mau Binh slot i (0..12), z the slot; for a card, its slot in the hand, and its row
    // (indexChi_Binh: 3 front, 2 middle, 1 back) written into it.
    engine::Vec3 getInHandCardsPosBinh(int i) const;
    engine::Vec3 getInHandCardsPosBinh(CardView& card) const;
    // The first hand card of that generic code, or none.
    std::shared_ptr<CardView> findCardByCode(int code) const;
    // Every hand card slides to its slot (its height kept, so a selected card stays lifted), later cards drawn
    // over earlier ones.
    void reArrangeCards();
    // The ready timer after a hand.
    void countDownReady();

    // The hand's cards as data, in display order: what the card rules take (they sort what they are given).
    std::vector<Card> handCards() const;
    // The hand laid at its slots at once, in the given order, none selected; a tap selects or deselects a card.
    void showHandAtSlots(const std::vector<Card>& hand);
    // The pass and play buttons stop pointing at themselves.
    void stopTurnBlinking();

  private:
    // The index of the card in the hand, or the hand's size when it is not there.
    std::size_t indexOf(const CardView& card) const;
};

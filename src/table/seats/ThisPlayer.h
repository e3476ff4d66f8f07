#pragma once
// The user's own seat: the face-up hand at the bottom of the table in display order (`cards`, every card with a
// view on the table scene's card layer), the geometry that places each card of it, and the hand laid at its slots.
//
// It also acts for the user: the action buttons (fbtn_1 .. fbtn_4) that a family's seat binds to its sends, and
// the user's end of a hand. The client validates no play: a send goes out once and the server's answer moves the
// cards. Every send is one table-channel message whose first key is "evt".
//
// Geometry, with W the card width of the table and s the user's hand scale (CardView): a one-row hand spreads its
// card centres 0.8 W s apart until the outer centres would lie more than 972.8 - W s apart, then squeezes into that
// span; its middle stays at (307.2 - W) / 2 - 12 on the card layer.
// The display order is the order the cards were dealt or arranged in; the card rules work on a copy of the hand
// (handCards), so nothing sorts it behind the view's back.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/DeclaredSend.h"
#include "engine/Ref.h"
#include "table/seats/Player.h"

namespace engine {
class Button;
}

// A game's card numbering on the wire: whether a code names a card, and the card it names.
struct CardNumbering {
    bool (*names)(int code);
    Card (*decode)(int code);
};

class ThisPlayer : public Player {
  public:
    static constexpr float SPREAD = 0.8f;
    static constexpr float HAND_SPAN = 972.8f;
    static constexpr float HAND_ROOM = 307.2f;
    static constexpr float HAND_SHIFT = 12;
    static constexpr float SLIDE_SECONDS = 0.4f;
    // At a table of this stake the account's gold is not taken from a finish.
    static constexpr int NO_GOLD_STAKE = 5;

    ThisPlayer(std::string name, Gold::Amount ag, Gold::Amount ov, int vip, bool isReady, int ik,
               std::string avatar_url, std::string sIP);

    CardList cards;
    engine::Ref<engine::Button> fbtn_1, fbtn_2, fbtn_3, fbtn_4;

    bool isThisPlayer() const override { return true; }

    // Overrides of the seat's operations that belong to the hand.
    void setTransform(engine::Node& view) override;
    // The timer, then the enlarged look of the seat whose turn it is.
    void countDown(int time) override;
    // Above the seat as at every seat, but beside it while the ready or start button stands above it.
    engine::Vec2 getChatsPos() const override;
    static constexpr engine::Vec2 CHAT_BESIDE{240, 10};
    // The account's gold becomes the finish's, except at a table of stake NO_GOLD_STAKE.
    void takeFinishGold(Gold::Amount ag);

    // The seat's place while a hand is played (x the table's GameInfo::playingSeatX).
    void setOnPlayingPosition();
    // The cards of a list of codes in a game's numbering, in their order. A code that names no card is left out
    // with a warning (`step` names the step in it): the user's own hand never shows one as a card.
    static std::vector<Card> cardsFromCodes(const JSONNode& codes, CardNumbering numbering, std::string_view step);
    // The deal of the user's hand: the hand becomes the cards of `codes` (cardsFromCodes), the seat takes its
    // playing position, and on the table scene the leave button goes and the cards fly in.
    void dealFromCodes(const JSONNode& codes, CardNumbering numbering, std::string_view step);
    float getMarginCard(int length) const;
    float getMarginCard() const { return getMarginCard(static_cast<int>(cards.size())); }
    // The x of slot i of a one-row hand of `length` cards; of the card's slot in the hand (its index and the hand's
    // size; a card not in the hand counts as past its end).
    float getInHandCardsPos(int i, int length) const;
    float getInHandCardsPos(const CardView& card) const;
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

  protected:
    // A declared table message, when there is a connection and the table's state allows it.
    template <class... F, class... V>
    static bool sendTable(const OutgoingMessage<F...>& message, V&&... values) {
        return sendDeclared(message, std::forward<V>(values)...);
    }
    // The index of the card in the hand, or the hand's size when it is not there.
    std::size_t indexOf(const CardView& card) const;
};

#pragma once
// A playing card on the table: its face as data (Card: suit, rank, selection, Mau Binh row) bound to a view made
// from the table scene's card template ("prefabs/Card": an image with a button, and the children "DarkCover", a
// tint laid over the face, and "ImgStarDummy", the star of the starred cards). The user's hand, the cards of a trick
// and the seats' rows on the table are lists of these (CardList), shared by whoever shows the card.
//
// Card sizes follow the current table's catalogue row (70 x 94; 84 x 106 at Mau Binh, 66 x 89 at Xi To); the
// user's own hand is drawn at thisPlayerScale (the table's hand scale in the catalogue) or thisPlayerScaleBinh
// (1.7).
//
// Taps and drags: a plain hand card's tap is one action on the view's button (setTapAction). Where the user
// re-orders the hand, a hand card is bound to be dragged sideways (CardAction_Swapable) with the table's own tap
// (bindDragAndTap); the bindings change at run time as the card enters and leaves the hand.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "table/rules/Card.h"

class SwapCardableGame;

namespace engine {
class Button;
class Image;
class Node;
}  // namespace engine

class CardView : public std::enable_shared_from_this<CardView> {
  public:
    static constexpr float thisPlayerScaleBinh = Card::thisPlayerScaleBinh;
    // A selected hand card stands this much higher, reached in LIFT_SECONDS (ease-out quart).
    static constexpr float LIFT = 15;
    static constexpr float LIFT_SECONDS = 0.3f;
    static constexpr const char* DARK_COVER = "DarkCover";
    static constexpr const char* STAR = "ImgStarDummy";

    explicit CardView(Card card) : card(card) { ++alive_; }
    CardView(const CardView&) = delete;
    CardView& operator=(const CardView&) = delete;
    ~CardView() { --alive_; }
    static std::shared_ptr<CardView> make(Card card) { return std::make_shared<CardView>(card); }
    // How many cards exist now, held by a list or by a step for later: what a rebuilt table may keep of the one
    // it replaced is counted by this (main thread only).
    static std::size_t alive() { return alive_; }
    // A card with a new view from the table scene's card template under `parent`, sized for the current table;
    // none when the template is missing.
    static std::shared_ptr<CardView> makeWithView(Card card, engine::Node& parent);

    // The card view's size at the current table, and the scale of the user's own hand cards.
    static int WIDTH();
    static int HEIGHT();
    static float thisPlayerScale();
    // Faces the table is about to show upright at each of these scales of its card size (a showdown's rows): the
    // backend paints them ahead, in time frames leave over, so that the frame that turns them over paints none.
    static void paintAhead(const std::vector<Card>& faces, const std::vector<float>& scales);

    Card card;
    // The card's home in the user's hand; at Mau Binh its z is the hand slot 0..12.
    engine::Vec3 orgPos{};
    engine::Ref<engine::Image> image;

    const engine::Ref<engine::Node>& rectTransform() const { return rectTransform_; }
    // Binds the card to the view: its image shows the card's face (the star on the queen of spades and the two of
    // clubs at a table whose cards carry one).
    void setRectTransform(engine::Node& view);
    std::string getSprite() const;
    int encode() const { return card.encode(); }
    bool isSelected() const { return card.isSelected; }
    std::string getResourceName() const { return card.getResourceName(); }

    // Flips the selection and slides the card up (LIFT) or back to its slot in the user's hand; at Tien Len and
    // Sam the deselect button shows exactly while a hand card is selected.
    void invertSelected();

    // The tint over the face ("DarkCover"); cleared it is transparent black and off.
    void setColor(engine::Colour colour);
    void clearColor();

    // The view's button, or none.
    engine::Button* button() const;
    // The view's tap does this, and nothing else.
    void setTapAction(std::function<void()> action);
    void removeTapListeners();

    // A hand card the user drags sideways to re-order the hand (CardAction_Swapable), whose tap on the view's
    // button (after the button's other listeners are removed, when asked) runs `act` on the table's model; a drag
    // that swapped cards ends without it. The drag goes again.
    void bindDragAndTap(bool replaceListeners, void (*act)(CardView& card, SwapCardableGame& game));
    void removeDrag();

  private:
    void bindSwapable();
    static void removeSwapable(engine::Node& view);
    // Every tap of a dragged card ends with the same log line.
    void logSelection() const;

    engine::Ref<engine::Node> rectTransform_;
    static inline std::size_t alive_ = 0;
};

using CardList = std::vector<std::shared_ptr<CardView>>;

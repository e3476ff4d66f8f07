#pragma once
// A Chan card on the table: its data (CardChan) bound to a view from the card template, 44 x 148, the user's own
// cards at scale 1.25. A chosen card slides 30 units out of its fan along its own upward direction, at once, and is
// the card the Chan action panel acts on; choosing it again moves it again (the move does not look at the old
// value).
#include <cstddef>
#include <memory>
#include <string>

#include "engine/Ref.h"
#include "table/rules/CardChan.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

class CardChanView : public std::enable_shared_from_this<CardChanView> {
  public:
    explicit CardChanView(CardChan card) : card(card) { ++alive_; }
    CardChanView(const CardChanView&) = delete;
    CardChanView& operator=(const CardChanView&) = delete;
    ~CardChanView() { --alive_; }
    // How many Chan cards exist now (main thread only), as CardView::alive counts the others.
    static std::size_t alive() { return alive_; }
    static std::shared_ptr<CardChanView> make(int code) {
        return std::make_shared<CardChanView>(CardChan::decode(code));
    }

    CardChan card;
    engine::Ref<engine::Image> image;

    const engine::Ref<engine::Node>& rectTransform() const { return rectTransform_; }
    // Binds the card to the view, whose image shows the card's face.
    void setRectTransform(engine::Node& view);
    std::string getSprite() const;
    // The face of a code (1..100, one face per group of four codes: "ven2" .. "sach9", "ven0" for the chi chi
    // cards); the back for codes below 1.
    static constexpr const char* BACK = "chan_back";
    static std::string spriteOf(int code);

    bool isSelected() const { return card.isSelected; }
    // Stores the value and moves the view out of the fan (or back), registering the card with the Chan panel.
    void setSelected(bool selected);

    // The Chan panel's chosen card at the current table, or none.
    static std::shared_ptr<CardChanView> selectedCard();

  private:
    engine::Ref<engine::Node> rectTransform_;
    static inline std::size_t alive_ = 0;
};

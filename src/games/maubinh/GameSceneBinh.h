#pragma once
// The Mau Binh table scene: the common table scene with the arrange panel (BinhFunction and its
// BinhFunctionComponent) drawn just beneath the chat panel, the jackpot widget, the result popup and the showdown's
// backdrop on the player layer. It deals the 13 cards, lays the user's hand out in its three rows, keeps the live
// row label of the arrangement, applies the automatic arrangement, shows the hand as submitted or reopened,
// rebuilds it after a rejoin and credits a jackpot win.
//
// `isMovable` is its one state: the hand is open (cards may be dragged, the automatic submission may fire). It is
// true from 1 s after a deal until the server confirms the user's submission, again when it confirms a reopening,
// and false from the finish; a rejoin sets it from the user's entry.
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "games/maubinh/ItemResult.h"
#include "table/GameScene.h"
#include "table/cards/CardView.h"

class BinhFunctionComponent;
class JackPotBinh;
class ResultBinh;

namespace engine {
class Image;
}

class GameSceneBinh : public GameScene {
  public:
    static constexpr const char* PANEL_TEMPLATE = "Binh/BinhFunction";
    static constexpr float DEAL_SECONDS = 0.4f;
    static constexpr float DEAL_FIRST = 0.1f;
    static constexpr float DEAL_STEP = 0.1f;
    static constexpr float ARRANGE_SECONDS = 0.1f;
    static constexpr float SUBMIT_SLIDE_SECONDS = 0.4f;

    GameSceneBinh();
    ~GameSceneBinh() override;

    bool isMovable = true;
    engine::Ref<engine::Node> binhFunc;
    std::unique_ptr<BinhFunctionComponent> binhComp;
    engine::Ref<JackPotBinh> jackpot;
    engine::Ref<ResultBinh> resultBinh;

    void start() override;
    void update() override;

    void showBinhFunction();
    void sendUpdateJackPort();
    void startDealing() override;

    // The hand may be dragged while it is open; a drag relabels the rows.
    bool handCardsMovable() const override { return isMovable; }
    void handRearranged() override { updateTextBinh(); }
    // The live row labels of the arrangement.
    void updateTextBinh();

    // The hand takes the order of `temp` (13 cards: front 3, middle 5, back 5), glides there and is relabelled.
    void xepbai(const std::vector<Card>& temp);
    // The position of the first hand card showing that card's face; -1 for none.
    int getIndex(const Card& card) const;
    void swapThisPlayerCardOnHand(int index1, int index2);
    // The server confirmed the user's submission (front row aside, no drag) or its reopening (back, drag again).
    void fsc();
    void ufsc();
    // The hand of a rejoin (the model already holds it): its views at their homes, the panel for `sobai` (true: not
    // yet submitted).
    void rjtable(bool sobai);
    // Once the user's hand is known, the showdown's faces are painted ahead at the scales it lays them out at: the
    // user's own at `own`, the other 39 (the others' hands among them) at `others`.
    void paintShowdownAhead(const std::vector<float>& own, const std::vector<float>& others);
    // The submitted hand: its top row slides aside over `seconds` (at once for 0) and no card moves any more.
    void submittedLook(float seconds);
    // Every hand card gets its home from its position, its drag (while `armed`) and the top of the drawing order.
    void relayHand(bool armed, float seconds);

    // The shell's jackpot messages.
    void updateMoneyJackpot(std::int64_t amount) override;
    void updateJackPotWin(const std::string& name, std::int64_t amount) override;

    // The showdown's backdrop behind the rows, and the result popup for `seconds`.
    void showBackdrop(bool on);
    void showResult(const std::vector<ItemResult>& results, float seconds);

  protected:
    // The other seats' hands, which stand on the seats and not on the card layers.
    void clearHands() override;

  private:
    engine::Ref<engine::Image> backdrop_;
};

#pragma once
// The Ta La table scene (game id 8006): the common table scene with the deal, the stock pile with its count (a
// tap on it asks to draw), the two marks over a discard the user may eat, the user's turn buttons (TalaFunction)
// and the automatic-lay dialog. The stock count is the model's (GameTaLa::sobai); the pile only shows it.
//
// The deal gives every other seat its face-down stack, then flies the user's cards one by one from the middle of
// the table to their slots (card i leaves 0.1 i + 0.1 s after the start and takes 0.4 s, growing to the hand's
// scale), one card flying to each other seat's stack alongside it; the stock shows 4 x seats - 1.
#include "engine/Ref.h"
#include "games/meld/GameTaLa.h"
#include "table/GameScene.h"

class TalaFunction;

class GameSceneTaLa : public GameScene, public TaLaTableView {
  public:
    static constexpr float DEAL_STEP = 0.1f;
    static constexpr float DEAL_SECONDS = 0.4f;
    // The eat marks stand 50 above what they mark, start at 1.5 times their size and shrink to it after 0.4 s.
    static constexpr float MARK_RISE = 50;
    static constexpr float MARK_START_SCALE = 1.5f;
    static constexpr float MARK_DELAY = 0.4f;
    // The automatic-lay dialog closes itself after this long.
    static constexpr float AUTO_LAY_DIALOG_SECONDS = 5;
    static constexpr const char* AUTO_LAY_QUESTION = "Bạn có muốn hạ tự động không?";

    engine::Ref<engine::Node> bobai;
    // The turn buttons' panel under the control layer.
    engine::Ref<engine::Node> talaPanel;
    engine::Ref<engine::Node> selectedCardArrow1, selectedCardArrow2;

    void start() override;
    void initializeView() override;
    void initializeViewOfPlayers() override;
    void startDealing() override;
    bool handCardsMovable() const override { return true; }
    // The hand stands at the bottom edge, clear of the user's laid melds above it, and ends left of the turn
    // buttons, a tenth card too.
    float handY(float k) const override { return lowestHandY(720) * k / 720; }
    float handSpan() const override { return HAND_SPAN; }
    static constexpr float HAND_SPAN = 750;

    // A new pile at the table's centre showing `sobai` (0 keeps the template's label), whose tap asks to draw; or
    // the pile hidden.
    void showBobai(bool show, int sobai);
    void hideBobai() override { showBobai(false, 0); }
    // The pile's label shows the count.
    void writeStock(int sobai) override;
    // The two marks: over the stock and over the discard at `discard`.
    void showEatMarks(engine::Vec2 discard) override;
    void removeEatMarks() override;
    void showTaLaFuntionsOnTurn(int type) override;
    void hideTaLaOnTurnFuntions(bool onFinish) override;
    // Asks whether to lay automatically; OK sends {"evt":"autod"}. Nothing opens it yet.
    void showHabaitudong();

    TalaFunction* talaFunction() const;
    std::shared_ptr<GameTaLa> tala() const;

  private:
    engine::Ref<engine::Node> makeMark(engine::Vec2 at);
};

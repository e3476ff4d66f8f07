#pragma once
// The user's three buttons at a Tien Len or Sam table (the Xoc Dia scene carries them too): pass ("function1"),
// deselect every card ("function2") and play the selected cards ("function3"). The panel only shows and hides
// them; the user's seat binds what they do (SheddingSeat::initializeTienlenButtons). Each button carries a
// Blinking2 whose first sprite is the button's resting picture, which the button shows when the panel starts.
#include "engine/Behaviour.h"
#include "engine/Ref.h"

class GameScene;

namespace engine {
class Button;
class Node;
}  // namespace engine

class TienLenFunctions : public engine::Behaviour {
  public:
    static constexpr const char* NODE = "TienLenFunctions";

    engine::Ref<engine::Button> function1, function2, function3;

    // The panel in the table's control layer, hidden, made by the scenes that carry it when they set up their view
    // (the one there already when there is one). It stands where the table's panels keep their order: under the
    // game panel and the Sam declaration, the notices and the menus.
    static TienLenFunctions& build(engine::Node& control);
    // The panel of the scene's control layer, or none.
    static TienLenFunctions* of(const GameScene* scene);

    // Clear of the hand: the gap between the lifted cards' top and the buttons' lower edge, and the buttons' height.
    static constexpr float HAND_GAP = 24;
    static constexpr float ROW_HEIGHT = 60;

    void awake() override;
    void start() override;
    // The row stands above the hand whatever the window's shape: the hand's baseline follows the screen's height.
    void update() override;
    // It follows the window's shape, which changes only with a window event (and the frame that takes it).
    engine::Due nextDue() const override { return engine::Due::never(); }
    // The row's height above the screen's bottom edge for the current screen.
    static float rowY();

    // The user's turn: the panel with pass and play, and deselect exactly while a hand card is selected. The
    // argument is the betting panels' mode, which this panel does not use.
    void showTienLenFuntionsOnTurn(int CheckCallOrAllIn = 0);
    // Pass and play go; deselect too when `an_bo_chon`.
    void hideTienLenOnTurnFuntions(bool an_bo_chon);
    // The deselect button follows the hand's selection (and the panel shows with it).
    void showDeselect(bool anySelected);
    // Binds the three buttons by name, once.
    void bindButtons();

  private:
    bool bound_ = false;
};

#pragma once
// The common base of the slot screen's components (the reel controller and the line-count buttons): the parts of
// the screen they use, bound by name when the component wakes, the line count and bet that every slot component
// shares, the line, bet, settings, spin and auto actions, and the machine's two service commands.
#include <array>
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

class ReeloraScene : public engine::Behaviour {
  public:
    void awake() override;

    // The reel column (or border frame) of reel 1..5, kept in `rect`; any other number gives `rect` unchanged.
    engine::Node* getrect(int reel);
    engine::Node* getrectBorder(int reel);
    // The template of symbol id 0..9; empty for any other id.
    static std::string getRectransform(int id);

    static void sendSpin(int lines, int bet);
    static void sendSpin2();  // nineteen paid spins at 9 lines and bet 1: developer builds only
    static void sendFinishMiniGame();

    void upBet();
    void downBet();
    void up_lines();
    void down_lines();
    void showSetting();
    void showbntSpin();
    void onbntAuto();
    void offbntAuto();
    void showbntStop();
    // Shows the overlays of paylines 1..n steadily under `Lline`, each copied from the payline folder.
    void showChooseLine(int n);

    static inline bool isClick = false;
    static inline std::array<engine::Ref<engine::Node>, 100> ListLineshow{};
    static inline int numberRow = 9;
    static inline int bet = 1;
    // Spin requests sent in this run: the developer preview answers each one.
    static inline std::uint64_t spinsSent = 0;

    engine::Ref<engine::Node> rect;
    std::array<engine::Ref<engine::Node>, 5> cot{}, c{};
    engine::Ref<engine::Node> Lline, Betup, Betdown, Linesup, Linesdown, Win, Pay, bnt_setting, Setting, Spin,
        numberAuto, bnt_auto, miniGame, RnumberButton, NumberScatter;
    engine::Ref<engine::Text> Bet, Lines, Coin;
    bool setting_on = false;

    // The settings panel's two places.
    static constexpr float SETTING_IN = 622, SETTING_OUT = 1289;

  protected:
    static void setPressable(const engine::Ref<engine::Node>& button, bool on);
    static int shownNumber(const engine::Ref<engine::Text>& text);
};

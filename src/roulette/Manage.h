#pragma once
// The roulette table's controller: the betting rules and their gold tests, the chip in hand, the spin request
// ("rlm") and the end of the show ("frl"), and the spin itself: camera clips, ball, totem, banner, the winning
// cells flashing and the win counted up. It is the one handler of every event of the roulette's event bus; its
// handlers are owned, so they go when it goes.
//
// State: waiting for the table (the first cell click only brings the camera to the table top), betting, and
// spinning from the request to the server's finish answer. While spinning, bets and further requests are ignored.
// Each spin answer is played once: an answer with no spin pending or a second answer for the same spin is logged
// and leaves the table as it is. One result show and one "frl" follow per spin. A number off the wheel ends its
// spin at once: "frl" goes out (the server takes no other spin before it), the gold is the server's, a notice
// says so, and the table takes bets again.
#include <map>
#include <string>
#include <vector>

#include "base/Gold.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class AudioSource;
class Button;
class Node;
}  // namespace engine

namespace Roulette {

class Ball;
class ChipStore;
class ResultDisplay;
class Statistic;
class UserInfo;

class Manage : public engine::Behaviour {
  public:
    static constexpr const char* NOT_ENOUGH = "Bạn không đủ tiền đặt!";
    // The number, the gold after the stakes and the coin word.
    static constexpr const char* OFF_THE_WHEEL =
        "Lượt quay lỗi: máy chủ trả về số {}, không có trên bàn. Số dư của bạn: {} {}.";
    // The totem's rest place in the table's frame.
    static constexpr engine::Vec3 TOTEM_REST{25.50024f, 64.74017f, -4.825134f};
    static constexpr float FINISH_PAUSE = 3.0f;

    // The roulette's sound switch; not stored.
    static inline bool enableSound = true;

    engine::Ref<UserInfo> Player;
    engine::Ref<ChipStore> chipStore;
    engine::Ref<engine::Node> Totem;
    engine::Ref<Ball> ball;
    engine::Ref<ResultDisplay> resultDisplay;
    engine::Ref<Statistic> statistic;
    engine::Ref<engine::Animator> camera;
    engine::Ref<engine::Node> space;  // the table's root
    std::string soundWin = "roulette_win", soundLose = "roulette_lose";

    bool m_Spinning = false;
    int m_UnitBet = 1;
    bool m_ReadyForBet = false;
    Gold::Id m_IdMatch = 0;
    std::map<int, int> dictBet;
    std::string num, ag;

    void awake() override;
    void start() override;

    // The 19 handlers.
    void cellClick(engine::Node* cell);
    void cellDown(engine::Node* cell);
    void cellUp(engine::Node* cell);
    void unitChange(int v);
    void clear();
    void exit();
    void rebet();
    void rebetAndSpin();
    void doubleBet();
    void doublerebet();
    void sendSpin();
    void undo();
    void changeBet(int amount);
    void camDownComplete();
    void camForwardComplete();
    void camBackComplete();
    void spin(int number, Gold::Id id, Gold::Amount gold);
    void finish(Gold::Amount win);
    void AMFinish(Gold::Amount amount);

    void sendService(const std::string& numbers, const std::string& amounts);
    void displaySpinResult();
    void showViewResult();
    void displayAllCellWin();
    void finishSpin();
    engine::Routine CameraBack(float time);
    engine::Routine hiddenResult(float s);
    engine::Routine flashButton(std::vector<engine::Ref<engine::Button>> buttons, int t, float time);
    void ResetGame();
    void updateRealGold(Gold::Amount val);

    // How many "frl" messages this table has sent (one per spin).
    int finishesSent() const { return finishesSent_; }

  private:
    Gold::Amount gold() const;
    // The user's gold less the stakes on the board that the server has not taken yet (it takes them with its
    // spin answer).
    Gold::Amount shownGold() const;
    int total() const;
    bool lastSpinExists() const;
    void notEnough();
    engine::Node* numberCell(int n) const;
    void setCellAlpha(int n, float alpha);
    void playCamera(const char* clip);
    void endOffTheWheel(int number, Gold::Id id, Gold::Amount goldAfter);

    bool answered_ = false;     // this spin's answer has come
    bool forwardSeen_ = false;  // the ball of this spin has stopped
    bool backSeen_ = false;     // this spin's result show has begun
    int finishesSent_ = 0;
};

}  // namespace Roulette

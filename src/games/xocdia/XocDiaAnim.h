#pragma once
// The bowl of the Xoc Dia table, on the plate that carries the four coins and the lid: it shakes the plate for 3 s
// (the lid closed), opens the lid over the coins laid out at random with the given number of red faces, and runs
// the count-down clock of the betting and sale phases.
//
// The shake swings the plate along a tilted line: each frame the phase grows by 15 pi per second and the plate
// stands at (x0 + 30 cos phase, that x-offset x cos tilt x sin tilt). The tilt is drawn at each reveal, so the next
// shake leans another way. When 3 s of the shake have passed the betting phase begins: packet processing opens
// again, the table plays, the 22 s clock starts and the table notice says so. Times are the engine's game time;
// coin cells and the tilt come from engine::Random.
#include <array>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

class XocDiaAnim : public engine::Behaviour {
  public:
    static constexpr float SHAKE_SECONDS = 3;
    static constexpr int BET_SECONDS = 22;
    static constexpr float R = 30;
    static constexpr float VPHI = 47.12389f;
    static constexpr float LID_OPEN_Y = 500;
    static constexpr float LID_SECONDS = 1;
    static constexpr engine::Vec2 REST{0, 75};

    std::array<engine::Ref<engine::Image>, 4> xus;
    engine::Ref<engine::Node> imgBat;
    float x0 = REST.x, y0 = REST.y;
    float phibias = 0;
    bool isShaking = false;
    float cx = 0, cy = 0;
    float cphi = 0.785398f;
    std::array<engine::Vec2, 4> pos_xus{};
    float startShakingTime = 0;
    int redCount = 0;
    engine::Ref<engine::Node> demgio;
    engine::Ref<engine::Text> timed;
    float thoigianbatdaudemnguoc = 0;
    int ct = 0;
    std::string whiteCoin = "xd_coin_white", redCoin = "xd_coin_red";

    void awake() override;
    void update() override;
    // Each step while the bowl shakes; the countdown at its next whole second.
    engine::Due nextDue() const override;

    void startShaking(int unused = 0);
    void moBat(int red);
    void countDown(int sec);
    void calculateXusPos();
    void toggleShaking();
    void toggleShaking(int red);
    void dayBat();

  private:
    void placePlate(float x, float y);
    void endShake();
};

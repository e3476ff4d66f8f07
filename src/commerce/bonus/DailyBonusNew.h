#pragma once
// The daily wheel: 16 sectors of gold, turned to a sector of the amount won, then the day's bonus counted up part
// by part (wheel, friends, online days, VIP) and in total. Beside it, the friends tiers and the online-days
// tiers of the day's bonus table, the tier the user stands on lit, and the VIP dial turned to the user's band.
// The spin button asks the server for the day's spin ("siamdaily") on every press, and says on itself at once that
// it did.
// The server's answer has the balance asked for again; what else it carries is not read: the wheel turns when
// something calls result(); nothing does yet.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/records/ScreenState.h"
#include "commerce/bonus/PressTaken.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/TweenGroup.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
class Toggle;
}  // namespace engine

class DailyBonusNew : public engine::Behaviour {
  public:
    static constexpr const char* NAME = "DailyBonusNew";
    // Half a sector, in degrees.
    static constexpr float phi0 = 11.25f;
    static constexpr float DEGREES_PER_SECOND = 400;
    static constexpr int TIERS = 5;
    // The gold of each sector, sector 0 first.
    static constexpr std::array<int, 16> SECTORS = {500, 10000, 100,  500,   1000, 5000, 10000, 100,
                                                    500, 1000,  2000, 10000, 100,  500,  1000,  100};
    static constexpr engine::Colour blue = engine::Colour::rgba(0, 6, 188, 255);
    static constexpr engine::Colour yelow = engine::Colour::rgba(255, 248, 0, 255);

    // The day's bonus table: {"CF", "OD", "ListCF", "ListF", "ListO", "ListR"}; none at every login and after
    // the wheel closes.
    static inline std::optional<JSONNode>& data = ScreenState::dailyBonusData;

    // The wheel as a dialog over the whole of `parent`.
    static DailyBonusNew& make(engine::Node& parent);
    static constexpr const char* SPIN = "QUAY";

    // A sector of that amount, chosen at random among its sectors; -1 for an amount no sector has.
    static int getWheelPos(int gold);
    // The turn that lands on a sector: whole turns (4, 5 or 6, at random) backwards, then the sector's middle.
    struct Spin {
        int pos;
        int turns;
        float target;   // degrees, always negative
        float seconds;  // at 400 degrees a second
    };
    static Spin plan(int gold);
    // An angle in [0, 360).
    static float rest(float degrees);
    // The lit tier of a friend count, of a run of online days (-1: none), and the VIP dial's turn.
    static int friendsTier(int cf);
    static int onlineTier(int od);
    static float vipAngle(int vip);

    void start() override;
    void initView();
    // Turns the wheel to a sector of that amount; `action` runs when it rests.
    void doSpin(int gold, std::function<void()> action);
    // The result: the spin, then the parts counted up one after another.
    void result(int wheel, int friends, int daily, int status, int total);
    // Counts the text up from 0 to the amount in 1 s.
    engine::Tween setTextValue(engine::Ref<engine::Text> text, std::int64_t amount, std::function<void()> action = {});
    // Clears the table, removes the wheel, then shares the day's link or looks for mail.
    void closeResult();
    // The spin button.
    static void sendSpin();

    engine::Ref<engine::Image> wheel, vipview;
    engine::Ref<engine::Button> spin, close;
    std::string sactive = "daily_tier_on", sdeactive = "daily_tier_off";
    std::vector<engine::Ref<engine::Node>> CViewLeft, CViewRight;
    engine::Ref<engine::Node> finish;
    engine::Ref<engine::Text> kqQuay, kqBanbe, kqOnline, kqVip, kq;
    engine::Ref<engine::Toggle> shareFB;
    // The count-up running now.
    engine::TweenSequence countUp;

  private:
    std::optional<PressTaken> taken_;
};

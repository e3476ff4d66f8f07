#pragma once
// The login-gift strip: five day panels with their gold, the days still ahead tinted and today's panel raised,
// from the user's run of consecutive days ("OD" of the login data). Its button asks the server for the day's
// gift ("dp"), and says on itself at once that it did; the server's answer has the balance asked for again. The
// strip shows the amounts of DailyBonus::listDailyBonus when it has them.
#include <array>
#include <optional>

#include "commerce/bonus/PressTaken.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

class ShowDailyBonus : public engine::Behaviour {
  public:
    static constexpr const char* NAME = "ShowDailyBonus";
    static constexpr int DAYS = 5;
    static constexpr engine::Colour AHEAD = engine::Colour::rgba(179, 195, 195, 166);
    static constexpr engine::Vec3 TODAY{1, 1.15f, 1};

    // The strip as a dialog over the whole of `parent`.
    static ShowDailyBonus& make(engine::Node& parent);
    static constexpr const char* RECEIVE = "Nhận quà";

    void awake() override;
    void start() override;
    // {"evt":"dp","day":User::od}
    static void sendDaily();

    engine::Ref<engine::Text> title;
    std::array<engine::Ref<engine::Text>, DAYS> day, money;
    std::array<engine::Ref<engine::Node>, DAYS> p_day;

  private:
    std::optional<PressTaken> taken_;
};

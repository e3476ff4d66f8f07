#pragma once
// The Mau Binh table's jackpot widget: the amount in ten digit slots, and the switch the user joins or leaves the
// jackpot with. The switch asks the server ({"evt":"jackpot"} on the table channel); only the server's echo naming
// the user flips `isRunJackPot` and the switch's look.
#include <array>
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class JackPotBinh : public engine::Behaviour {
  public:
    static constexpr const char* TEMPLATE = "Binh/JackPot";
    static constexpr std::size_t SLOTS = 10;

    std::array<engine::Ref<engine::Text>, SLOTS> number;
    engine::Ref<engine::Button> bt_jackpot;
    std::string sp_on = "sp_on", sp_off = "sp_off";
    bool isRunJackPot = true;

    void awake() override;

    void sendJackPot();
    void updateSpriteJackPot();
    // The amount in plain digits, right-aligned in the slots; the slots left of a shorter amount are blank, and an
    // amount of more characters than slots keeps its last ones.
    void updateMoneyJackpot(std::int64_t gold);
};

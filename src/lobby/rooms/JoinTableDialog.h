#pragma once
// The lobby's join-by-number dialog: a table number of 1 to 7 characters joins that table for any seat.
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

class JoinTableDialog : public engine::Behaviour {
  public:
    static constexpr std::size_t MAX_CHARACTERS = 7;

    engine::Ref<engine::InputField> input;
    engine::Ref<engine::Text> textButtonjoin;
    engine::Ref<engine::Button> btnJoin, close;

    void start() override;
    void show();
    void sendJoinTable();
    // The number a text reads as (blanks around and one sign allowed); none when it is not a whole number.
    static std::optional<int> readNumber(const std::string& text);
};

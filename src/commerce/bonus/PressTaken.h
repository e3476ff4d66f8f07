#pragma once
// A button that says, on the button itself, that its press was taken: its caption reads "Đã gửi" for a moment,
// then its own again. On the button rather than in a toast, which would stand over the panel's buttons for its
// five seconds. The wait is a routine of the panel, so it ends with it.
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Behaviour;
class Button;
}  // namespace engine

class PressTaken {
  public:
    static constexpr const char* SENT = "Đã gửi";
    static constexpr float SECONDS = 2;

    // `caption`: the button's own caption, shown again after the moment.
    PressTaken(engine::Button& button, std::string caption);
    // At a press: the caption says so now, and again for the whole moment after a second press.
    void show(engine::Behaviour& owner);

  private:
    engine::Routine restore();
    engine::Ref<engine::Button> button_;
    std::string caption_;
    engine::RoutineHandle waiting_;
};

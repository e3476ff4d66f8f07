#pragma once
// The table notice: a banner of the control layer with a close button. A notice either stays until it is closed
// or goes by itself AUTO_DISMISS seconds after it was shown (a new notice restarts that time). The server's
// "<font color=...>" markup becomes the text widget's "<color=...>".
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class GameNotification : public engine::Behaviour {
  public:
    static constexpr float AUTO_DISMISS = 4.0f;

    void awake() override;

    void showNotification(const std::string& text);
    void showNotificationAutoDismiss(const std::string& text);
    // The close button runs this in place of dismiss.
    void setOnDismiss(std::function<void()> action);
    void dismiss();
    bool isShowing() const;

    // The server's colour markup as the text widget reads it.
    static std::string toWidgetMarkup(std::string text);

    engine::Ref<engine::Button> close;
    engine::Ref<engine::Text> content;
    engine::RoutineHandle delayDismiss;

  private:
    bool show(const std::string& text);
    engine::Routine dismissLater();

    engine::Subscription closeListener_;
};

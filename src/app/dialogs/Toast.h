#pragma once
// The scene's toast: a short text over the screen that the scene hides 5 s after it was last shown. The template
// ("prefabs/PFToast") names its text "Text".
#include <string>

#include "app/dialogs/ModalPanel.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}

class Toast : public ModalPanel {
  public:
    static constexpr float SHOWN_FOR = 5;
    static constexpr float WIDTH = 640, BOTTOM_Y = 120, TOP_WIDTH = 600, TOP_Y = 44;
    // Where it stands: over the bottom of the screen, or at its top where a panel over the bottom holds what the
    // user must read meanwhile.
    enum class Place { Bottom, Top };

    engine::Ref<engine::Text> text;

    void awake() override;
    void setText(const std::string& content);
    void setPlace(Place place);
};

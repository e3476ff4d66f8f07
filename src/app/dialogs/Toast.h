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

    engine::Ref<engine::Text> text;

    void awake() override;
    void setText(const std::string& content);
};

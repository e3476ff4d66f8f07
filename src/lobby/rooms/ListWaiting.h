#pragma once
// A busy mark over one part of a screen (the lobby's table list while a room is asked for), apart from the scene's
// own waiting overlay. Past its time limit it closes itself with the network message.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}

class ListWaiting : public engine::Behaviour {
  public:
    static constexpr float LIMIT = 20;

    engine::Ref<engine::Text> content;
    float shownFor = 0;

    void show(const std::string& text);
    void dismiss();
    bool isShown() const;
    void fixedUpdate() override;
};

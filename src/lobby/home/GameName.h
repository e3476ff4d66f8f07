#pragma once
// A label that names the game of the current connection ("Tiến Lên", "Mậu Binh", ...); without a connection, or
// for an id it does not know, the label keeps its own text.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}

class GameName : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> text;

    void awake() override;
    // The label's name of a game id; empty for an id it does not know.
    static std::string nameOf(int gameId);
};

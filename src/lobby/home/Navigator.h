#pragma once
// Loads a scene by its build index: the position of its name in the ordered list of the client's scenes (the
// order in which an engine build would number them).
#include <string>
#include <vector>

#include "engine/Behaviour.h"

class Navigator : public engine::Behaviour {
  public:
    // The scenes in build order: start-up first, then sign-in, home, lobby, table, tab hub and the others.
    static const std::vector<std::string>& buildOrder();
    // The scene of that index; none (logged) for an index outside the list or a scene not registered.
    static void NavigateTo(int level);
};

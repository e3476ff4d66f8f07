#pragma once
// The title bar of the tab hub's current tab: its label "Text" shows `name`, which the hub sets before it opens a
// tab. Read when it starts; shown literally.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

class NameTitle : public engine::Behaviour {
  public:
    static inline std::string name;

    engine::Ref<engine::Node> title;

    void start() override;
};

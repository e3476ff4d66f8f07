#pragma once
// The pictures of the table's top bar (leave, chat, settings) for the game: the floor-coloured set at a table on a
// floor (the catalogue's tableFloor), whose leave button is also wider, the felt set elsewhere, once the
// application is signed in.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Image;
}

class BGControllerTopFunctionGameScene : public engine::Behaviour {
  public:
    void start() override;

    std::string backbg = "btn_back", chatbg = "btn_chat", settingbg = "btn_setting";
    std::string backbg_floor = "btn_back", chatbg_floor = "btn_chat", settingbg_floor = "btn_setting";
    engine::Ref<engine::Image> backimg, chatimg, settingimg;
};

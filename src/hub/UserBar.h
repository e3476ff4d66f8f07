#pragma once
// The user's part of a lobby screen's top bar: the name (or the screen's title in its place), the gold, the VIP
// level and the avatar, bound by path below the screen's node.
#include <string>

#include "engine/Ref.h"

namespace engine {
class Behaviour;
class Image;
class Text;
}  // namespace engine
class SuperScene;

struct UserBar {
    engine::Ref<engine::Text> name, balance, vip;
    engine::Ref<engine::Image> avatar;

    // `bar` holds `nameChild`, "Balance", "Vip/Text" and "Avatar"; a missing one is logged once and left empty.
    static UserBar bind(const engine::Behaviour& screen, const std::string& bar, const std::string& nameChild);
    // The user's avatar: the picture already loaded, else the one at the user's address, kept on the user for the
    // next screen once it arrives.
    static void showAvatar(SuperScene& scene, engine::Image* avatar);
};

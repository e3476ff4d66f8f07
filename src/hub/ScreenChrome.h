#pragma once
// What the sign-in, home, lobby, tab hub and top-up screens share on screen: the backdrop that is the scene's
// main canvas, the user's panel (name, gold, VIP level), a back button and a title, and the notice bar and the
// settings menu where a screen has them.
#include <functional>
#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "ui/Build.h"

namespace engine {
class Behaviour;
class Button;
class Image;
class Node;
class Text;
}  // namespace engine
class SuperScene;
class User;

class ScreenChrome {
  public:
    // A new top-level node over the whole screen on the backdrop, tagged as the main canvas.
    static engine::Node& root(const std::string& name, const std::string& backdrop = "loading_bg");

    // The user's avatar, name, gold and VIP level at the top left.
    struct UserPanel {
        engine::Ref<engine::Text> name, gold, vip;
        engine::Ref<engine::Image> avatar;
        // The name is the user's own text: shown literally.
        void show(const User& user) const;
    };
    // `x`: the panel's middle from the left edge.
    static UserPanel userPanel(engine::Node& root, float x = 190);

    static engine::Button& backButton(engine::Node& root, std::function<void()> action);
    // The back button and the user's panel beside it, on the scene's main canvas.
    static UserPanel backAndUser(SuperScene& scene, std::function<void()> back);
    // Every screen after the sign-in starts so: false, after asking for the login scene, when the application is
    // not signed in (no connection or no user).
    static bool signedIn();
    // The button at `path` below the screen runs `action` for as long as the screen lives; a missing button is
    // logged once.
    static void wire(engine::Behaviour& screen, std::string_view path, std::function<void()> action);
    static engine::Text& title(engine::Node& root, const std::string& text);
    // The scene's notice bar, found by the scene base when it starts: made after the scene's controller, whose
    // start step then runs first and finds it before the bar hides itself for want of a standing message.
    // `at` is its centre below the top edge's middle, `width` its width: each screen puts it where it covers none
    // of its own controls.
    static void noticeBar(engine::Node& root, engine::Vec2 at, float width);
    // The settings menu and the gear button at the top right that opens it.
    static void settingsMenu(engine::Node& root);
    // A caption that is a button (a link under a form): no plate, the text takes the pointer.
    static engine::Button& textLink(engine::Node& parent, const std::string& name, const ui::Place& place,
                                    const std::string& text, const ui::TextStyle& style);
    // A picture that is a button, without looks of its own (an icon, a flag).
    static engine::Button& imageButton(engine::Node& parent, const std::string& name, const ui::Place& place,
                                       const std::string& sprite);
};

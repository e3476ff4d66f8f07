/*
 * Checks how SDL events become the engine's own input events. Small helpers build events by hand,
 * with no window or SDL start-up needed, and the tests pass them to a translator together with the
 * window size. The answer is empty for events the engine has no use for, and otherwise holds one
 * of several event kinds, so the tests check which kind it is before reading it. The translator
 * remembers which fingers are down, so the order of touch events matters.
 */
#include "engine/backend/sdl/EventTranslator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::InputEvent;
using engine::PointerEvent;

// The device number defaults to an ordinary mouse; SDL_TOUCH_MOUSEID there marks a mouse event
// that SDL made up from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
    return e;
}

SDL_Event motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x, e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse, which comes
// in window coordinates.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    // Only the key code is filled in and the scan code stays zero, so a translation has to go by
    // the code.
    e.key.keysym.sym = code;
    return e;
}

SDL_Event text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array; this cuts longer text to fit and keeps the ending
    // zero.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
    return e;
}

SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

TEST(EventTranslatorTest, PointerPositionsBecomeScreenUnitsAtAnyWindowSize) {
    struct Case {
        SDL_Event event;
        engine::Vec2 window;
        PointerEvent::Type type;
        engine::Vec2 units;
        int pointer;
    };
    // Positions are scaled by 1280 / window width. In a 640 wide window (320, 240) doubles to
    // (640, 480), and in a 2560 wide one (1920, 1080) halves to (960, 540). The finger is at a
    // quarter of 1280 and half of the 960 units that an 800 x 600 window is high. The mouse is
    // pointer 0 and fingers count from 1.
    const std::vector<Case> cases = {
        {mouseButton(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_BUTTON_LEFT),
         {1280, 720},
         PointerEvent::Type::Down,
         {640, 360},
         0},
        {mouseButton(SDL_MOUSEBUTTONUP, 320, 240, SDL_BUTTON_LEFT), {640, 480}, PointerEvent::Type::Up, {640, 480}, 0},
        {motion(1920, 1080), {2560, 1440}, PointerEvent::Type::Move, {960, 540}, 0},
        {finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f), {800, 600}, PointerEvent::Type::Down, {320, 480}, 1},
    };
    for (const Case& c : cases) {
        // A new translator for each case, so no finger from an earlier one holds a number.
        engine::EventTranslator t;
        auto out = t.translate(c.event, c.window);
        ASSERT_TRUE(out && std::holds_alternative<PointerEvent>(*out));
        const auto& p = std::get<PointerEvent>(*out);
        EXPECT_EQ(p.type, c.type);
        EXPECT_NEAR(p.position.x, c.units.x, 1e-3);
        EXPECT_NEAR(p.position.y, c.units.y, 1e-3);
        EXPECT_EQ(p.pointerId, c.pointer);
    }
}

TEST(EventTranslatorTest, FingersKeepTheirPointerUntilLiftedAndTouchMouseCopiesAreDropped) {
    engine::EventTranslator t;
    engine::Vec2 w{1280, 720};
    // Usable only for events that do give a pointer event, as it reads the answer without checking
    // it.
    auto pointerOf = [&](const SDL_Event& e) { return std::get<PointerEvent>(*t.translate(e, w)).pointerId; };
    EXPECT_EQ(pointerOf(finger(SDL_FINGERDOWN, 100, 0.1f, 0.1f)), 1);
    EXPECT_EQ(pointerOf(finger(SDL_FINGERDOWN, 200, 0.2f, 0.2f)), 2);
    EXPECT_EQ(pointerOf(finger(SDL_FINGERMOTION, 100, 0.3f, 0.1f)), 1);
    // The lifting event itself still carries the finger's number; the number is free only
    // afterwards.
    EXPECT_EQ(pointerOf(finger(SDL_FINGERUP, 100, 0.3f, 0.1f)), 1);
    EXPECT_EQ(pointerOf(finger(SDL_FINGERDOWN, 300, 0.5f, 0.5f)), 1);  // the freed number comes back
    EXPECT_EQ(pointerOf(finger(SDL_FINGERMOTION, 200, 0.2f, 0.3f)), 2);

    // The touch already arrives as a finger event, so letting its mouse copy through would press
    // twice. Buttons other than the left one give nothing either.
    EXPECT_FALSE(t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), w));
    EXPECT_FALSE(t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT), w));
}

TEST(EventTranslatorTest, KeysTextQuitAndPause) {
    engine::EventTranslator t;
    engine::Vec2 w{1280, 720};
    struct KeyCase {
        SDL_Event event;
        engine::Key key;
        bool down;
    };
    // Several SDL keys may stand for one engine key, as the main and keypad Enter do, and the
    // event type decides between down and up.
    const std::vector<KeyCase> keys = {
        {key(SDL_KEYDOWN, SDLK_RETURN), engine::Key::Enter, true},
        {key(SDL_KEYUP, SDLK_KP_ENTER), engine::Key::Enter, false},
        {key(SDL_KEYDOWN, SDLK_BACKSPACE), engine::Key::Backspace, true},
        {key(SDL_KEYDOWN, SDLK_ESCAPE), engine::Key::Escape, true},
        {key(SDL_KEYDOWN, SDLK_AC_BACK), engine::Key::Back, true},
        {key(SDL_KEYDOWN, SDLK_LEFT), engine::Key::Left, true},
        {key(SDL_KEYDOWN, SDLK_END), engine::Key::End, true},
    };
    for (const KeyCase& c : keys) {
        auto out = t.translate(c.event, w);
        ASSERT_TRUE(out && std::holds_alternative<engine::KeyEvent>(*out));
        EXPECT_EQ(std::get<engine::KeyEvent>(*out).key, c.key);
        EXPECT_EQ(std::get<engine::KeyEvent>(*out).down, c.down);
    }
    // Letters come as text, not as keys.
    EXPECT_FALSE(t.translate(key(SDL_KEYDOWN, SDLK_a), w));

    // A character of several bytes has to come through whole.
    auto typed = t.translate(text("ặ"), w);
    ASSERT_TRUE(typed && std::holds_alternative<engine::TextEvent>(*typed));
    EXPECT_EQ(std::get<engine::TextEvent>(*typed).text, "ặ");

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    auto q = t.translate(quit, w);
    EXPECT_TRUE(q && std::holds_alternative<engine::QuitEvent>(*q));

    // Minimising and restoring the window give the same kind of event, told apart by its flag;
    // other window events, such as a move, give nothing.
    auto paused = t.translate(window(SDL_WINDOWEVENT_MINIMIZED), w);
    ASSERT_TRUE(paused && std::holds_alternative<engine::PauseEvent>(*paused));
    EXPECT_TRUE(std::get<engine::PauseEvent>(*paused).paused);
    auto back = t.translate(window(SDL_WINDOWEVENT_RESTORED), w);
    ASSERT_TRUE(back && std::holds_alternative<engine::PauseEvent>(*back));
    EXPECT_FALSE(std::get<engine::PauseEvent>(*back).paused);
    EXPECT_FALSE(t.translate(window(SDL_WINDOWEVENT_MOVED), w));
}

}  // namespace

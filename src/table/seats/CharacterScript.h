#pragma once
// The seat view: the component on each seat's node ("prefabs/Character", built by SeatTemplates). It draws what
// the seat model (Player) asks: the turn timer ring round the picture, the VIP tint and its turning decorations,
// the gold label with its count, the result badge, emoticons (animated over the picture, and thrown from one seat
// to another), the seat's chat bubble on the scene's chat layer, the two hole cards of a showdown and the win
// mark. It finds its parts by name when it wakes.
//
// The ring and the gold count are value tweens of their own parts (the ring's picture, the gold label), so that
// what stops one stops that one alone: stopping the ring leaves a gold count to reach its amount, and a seat that
// moves (which cancels the tweens on the seat's node) keeps its ring and its count. A new count takes over from
// the one running. Every text from the server is shown literally.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

class Player;

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

class CharacterScript : public engine::Behaviour {
  public:
    static constexpr const char* TEMPLATE = "prefabs/Character";
    static constexpr const char* CHAT_TEMPLATE = "prefabs/PlayersChat";
    static constexpr const char* FLY_EMO_TEMPLATE = "prefabs/FlyEmoItem";
    static constexpr const char* CHATS_LAYER = "ChatsLayer";
    static constexpr float EMO_SECONDS = 3.5f;
    static constexpr float FLY_SECONDS = 0.5f;
    static constexpr float WIN_MARK_SECONDS = 3.2f;
    // A VIP seat's rays and sparkles turn for ever, the other way round each other.
    static constexpr double RAYS_DEGREES_PER_SECOND = 5, SPARKLES_DEGREES_PER_SECOND = -10;
    // Each is shown anew at the pace its motion needs: a turn a degree a picture (a degree moves the rays' and the
    // sparkles' tips a pixel or two); the glow, a pulse of about two seconds, twenty pictures a pulse, with the
    // sparkles (its bright ring grows or shrinks at most ten units between two).
    static constexpr double RAYS_SECONDS = 1 / RAYS_DEGREES_PER_SECOND,
                            SPARKLES_SECONDS = 1 / -SPARKLES_DEGREES_PER_SECOND, GLOW_SECONDS = SPARKLES_SECONDS;
    // How far the turn ring's edge may move round its rim between two showings, in screen units.
    static constexpr double RING_STEP_PIXELS = 3;
    static constexpr engine::Colour RING_COLOUR = engine::Colour::rgba(0, 255, 0, 255);
    static constexpr engine::Colour VIP_TINT = engine::Colour::rgba(200, 0, 0, 220);
    static constexpr engine::Colour PLAIN_TINT = engine::Colour::rgba(20, 0, 255, 220);
    static constexpr engine::Colour BADGE_INK = engine::Colour::rgba(0x14, 0x24, 0x1e);
    // The result badge: over the avatar's top, or under the plate at a seat under the table's top bar; its text's
    // width and some room, within bounds.
    static constexpr float BADGE_Y = 48, BADGE_UNDER_PLATE_Y = -118;
    static constexpr float BADGE_PADDING = 48, BADGE_MIN_WIDTH = 110, BADGE_MAX_WIDTH = 200;
    // Moved along the top bar, it stays this close to the avatar's middle, and this far from the bar.
    static constexpr float BADGE_MOST_ASIDE = 80, BAR_GAP = 4;

    // A sprite-sequence animation (an emoticon, a thrown item in flight or landing).
    struct Clip {
        std::vector<std::string> frames;
        float fps = 8;
        bool loop = true;
    };

    CharacterScript();

    engine::Ref<engine::Image> Circle;
    engine::Ref<engine::Node> WinnerImage;
    std::string PFChatTransform = CHAT_TEMPLATE;
    engine::Ref<engine::Image> emo;
    engine::Ref<engine::Node> info;
    engine::Ref<engine::Text> ag;
    engine::Ref<engine::Image> vipbg;
    engine::Ref<engine::Node> hosticon;
    engine::Ref<engine::Node> card1, card2;
    std::array<Clip, 12> emos;
    std::string defaultFBAvatar = "avatar_default";
    engine::Ref<engine::Node> chatsLayer;
    engine::Ref<engine::Node> chatTransform;
    std::function<void(float)> updateCountValue;
    engine::RoutineHandle delayedEmoHide;
    engine::Ref<engine::Image> bg, bg1, bg2;
    std::array<Clip, 6> emoFly;
    std::array<Clip, 6> emoPlayer;
    std::string pfflyEmo = FLY_EMO_TEMPLATE;
    engine::Ref<engine::Node> flyEmo;
    engine::Ref<engine::Node> win_mark;

    void awake() override;
    // The VIP decorations turn and pulse on the fixed-step clock, all seats alike.
    void fixedUpdate() override;
    // A still table wakes for the decorations shown: each at its next showing.
    engine::Due nextDue() const override;

    // The VIP tint behind the seat, and the decorations on a VIP seat.
    void updateVipView(bool isvip);

    // The ring runs from empty (or `countedAmount`: 0 for below 0 or above 1) to full in `time` seconds; full, it
    // shows empty at once.
    void countDown(float time);
    void countDownByRemaining(float countedAmount, float time);
    void stopCountDown();
    bool countingDown() const { return ring_.active(); }

    // Counts the gold label ("$" and the full form) from one amount to the other.
    void updateGoldViewAnimate(std::int64_t from, std::int64_t to, float time);

    // The result badge with the text, in the winner's, another's or a poker hand's tint; empty text hides it.
    void showWinnerImage(const std::string& text);
    void showOtherImage(const std::string& text);
    void showPokerHandImage(const std::string& text);
    // Whether a place on screen runs into the table scene's top bar, and the part of the bar it runs into.
    static bool underTopBar(const engine::Rect& shown);
    static std::optional<engine::Rect> topBarUnder(const engine::Rect& shown);

    // A still picture over the seat for 3.5 s.
    void showEmo(const std::string& sprite);
    // Animated emoticon i (1..12) over the seat for 3.5 s; other numbers show nothing.
    void showEmoticon(int i);
    // Thrown item i (0..5), already made on the card layer at the thrower's seat, flies to `player` (whose view
    // this is) and lands there.
    void showEmoticonPlayer(int i, engine::Node& rect, const Player& player);

    // One line in the seat's bubble at (x, y) of the chat layer; the line goes 5 s after it came, the bubble 5 s
    // after its last line.
    void addChatContent(const std::string& content, float pos_x, float pos_y);

    // The hole cards of a poker showdown by their poker codes (or a JSON array of the two), and away again.
    void showPokerCards(int icard1, int icard2);
    void showPokerCards(const std::string& json);
    void hidePokerCards();

    void show_win_mark();

  private:
    void showBadge(const std::string& text, engine::Colour tint);
    void playClip(engine::Image& image, const Clip& clip);
    void stopClip(engine::Image& image);
    void hideEmoLater();
    engine::Routine hideEmo();

    engine::Tween ring_;
    engine::Tween goldCount_;
    // Unpaced, the step of its own pace each decoration (rays, glow, sparkles) was last set in.
    std::array<std::int64_t, 3> decorationSteps_{-1, -1, -1};
};

#pragma once
// The seat view: a player's picture in its ring, the name and gold on a plate below it, the VIP level, the host's
// crown, the ready mark, the timer ring, the chat bubble and the emoticon. It is the root component of the seat
// template ("prefabs/Character", built by TableTemplates), and finds its parts by name when it wakes.
//
// The least form the seat issue replaces: the parts that the common table events draw. Every text from the server
// (names, chat) is shown literally: markup is escaped here.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

class CharacterScript : public engine::Behaviour {
  public:
    static constexpr const char* TEMPLATE = "prefabs/Character";
    static constexpr float CHAT_SECONDS = 3.0f;
    static constexpr float GOLD_FLOAT_SECONDS = 1.5f;
    static constexpr float BUBBLE_Y = 118;
    static constexpr float BUBBLE_LEAN = 70;
    static constexpr float BUBBLE_LEAN_FROM = 300;
    static constexpr float BUBBLE_BESIDE_FROM = 150;
    static constexpr float BUBBLE_BESIDE_X = 190;
    static constexpr float BUBBLE_BESIDE_Y = 40;
    // Where the chat bubble stands for a seat at that place on the player layer.
    static engine::Vec2 bubblePlace(engine::Vec2 seat);

    void awake() override;

    void setName(const std::string& name);
    // "$" and the full form of the amount.
    void setGold(int ag);
    void setVip(int vip);
    void setHost(bool host);
    void setReady(bool ready);
    void setAvatarSprite(const std::string& sprite);

    // A chat line in the bubble above the seat for a few seconds; a new line replaces the old one.
    void showChat(const std::string& text);
    // The animated emoticon n (1..12) over the picture for a few seconds.
    void showEmoticon(int n);
    // "+1,000" or "-500" rising from the seat; the label goes by itself and is returned for early removal.
    engine::Ref<engine::Node> showGoldChange(int amount);

    // The ring around the picture runs down over `seconds`, then hides.
    void startCountDown(float seconds);
    void stopCountDown();
    bool countingDown() const;

    engine::Ref<engine::Text> nameText, agText, vipText, chatText;
    engine::Ref<engine::Image> avatar, hostIcon, readyMark, circle, chatBubble, emo;

  private:
    engine::Routine runCountDown(float seconds);
    engine::Routine hideChatLater();
    engine::Routine hideEmoticonLater();

    engine::RoutineHandle countDown_, chatTimer_, emoTimer_;
};

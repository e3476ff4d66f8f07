#pragma once
// The chat panel of a card table: ten ready phrases of the table's game, twelve emoticons and a line to type,
// each sent as "chattable" on the table channel. The panel shows nothing itself: the server relays the line to
// every seat and the table shows it at the sender's seat. Beside them, the table's chat log (ChatLogAdapter).
//
// The table's chat button shows and hides it; sending hides it; a tap beside it ("closePanel") hides it too.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class InputField;
class Node;
class Text;
}  // namespace engine

class ChatPanel : public engine::Behaviour {
  public:
    static constexpr const char* NAME = "ChatPanel";
    static constexpr const char* QUICK_CHAT_ITEM = "prefabs/QuickChatItem";
    static constexpr const char* PF_EMO = "prefabs/PFEmo";
    static constexpr int PHRASES = 10;
    static constexpr int EMOTICONS = 12;

    // Registers the templates and makes the panel in every table scene's control layer.
    static void registerAll();
    static ChatPanel& make(engine::Node& control);

    // The set word of the table's phrases ("tala", "xocdia", ...; "" the generic set) and the ten phrases.
    static std::string quickChatSet(int gameId);
    static std::vector<std::string> quickChats(int gameId);
    // "*e1" .. "*e12", and the picture of a code ("" for a code without one).
    static std::vector<std::string> emoticonCodes();
    static std::string getSpriteFromString(const std::string& code);

    void start() override;
    void toggle();
    void show();
    void dismiss();
    bool shown() const;
    // The send button: the typed line, when there is one.
    void sendChat();
    void sendPhrase(const std::string& phrase);
    void sendEmoticon(const std::string& code);

    engine::Ref<engine::Text> sendText, placeHolder;
    engine::Ref<engine::InputField> inputField;
    engine::Ref<engine::Node> quickChatPanelScrollPanel, quickEmoPanelScrollPanel, chatLogScrollPanel, closePanel;
    std::vector<std::string> emoS;
    std::vector<std::string> quickChatList;
    std::vector<std::string> quickEMO;

  private:
    // Sends one "chattable" from the user's seat and hides the panel; false when there is nobody to send as, or
    // when the user's lines come faster than the chat pace (ChatPace) lets them go.
    bool send(const std::string& data, const std::string& type);
    bool built_ = false;
};

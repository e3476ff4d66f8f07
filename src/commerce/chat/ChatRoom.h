#pragma once
// The lobby chat room: the one panel behind the four tabs of the chat hub (all, game, world, private). Each
// rebuild (`init`) picks the list and the sending channel from the hub's selected tab and shows the lines in a
// list view: only the rows in sight are nodes, and the lists themselves keep their last lines only (MsgChat).
//
// What the user types goes out as "16" on the service channel; a line shows only when the server relays it. A
// leading "@name " sends privately to that name; on the private tab nothing else is accepted.
#include <string>

#include "app/records/MsgChat.h"
#include "engine/Ref.h"
#include "hub/HubPanel.h"

namespace engine {
class Button;
class InputField;
class Node;
class Text;
}  // namespace engine
namespace ui {
class ListView;
}

class ChatRoom : public HubPanel {
  public:
    static constexpr const char* ROW_TEMPLATE = "prefabs/ChatItem";
    static constexpr const char* PRIVATE_SYNTAX = "cú pháp chat riêng @tên_người_nhận 'khoảng cách' nội_dung";
    // The hub's tab positions, in their order.
    enum Tab { ALL = 0, GAME_TAB = 1, WORLD_TAB = 2, PRIVATE_TAB = 3 };

    static ChatRoom& make(engine::Node& panel);

    // Rebuilds title and list for the hub's selected tab.
    void init() override;
    // The send button: checks the private form, picks the channel, sends, and empties the field (a line past the
    // chat pace, ChatPace, is not sent and stays in the field).
    void send();
    // Sends "16" on that channel; an empty text sends nothing. Private: "@name text".
    static void sendChat(const std::string& msg, int type);
    // The reply of a line's button: the private tab, with "@name " typed.
    void reply(const MsgChat& line);

    // A line as its row shows it: the sender in yellow, name and text escaped.
    static std::string lineText(const MsgChat& line);
    // The recipient of a private text and the line after it: "@bob hi there" gives "bob" and "hi there"; none
    // unless the text begins with "@" and a name of at least one character ends at its first space.
    struct PrivateLine {
        std::string to, text;
    };
    static std::optional<PrivateLine> privateLine(const std::string& text);

    // The list shown now.
    const MsgChat::List& shown() const { return *shown_; }

    engine::Ref<engine::Text> title;
    engine::Ref<ui::ListView> itemList;
    engine::Ref<engine::InputField> inputField;
    engine::Ref<engine::Button> sendButton;
    int current = 0;
    int type = 0;

  private:
    const MsgChat::List* shown_ = &MsgChat::all;
};

/*
 * Shows the chat lines of the selected hub tab and sends the user's own. init() reads
 * STabsScene::currentTabPos and sets from it the list on show, the channel for sending and the tab
 * last used. send() then chooses between that channel and a private line, and sendChat() adds the
 * sender's name and level and passes the line to the server connection. reply() moves to the
 * private tab and begins a line to that player.
 */
#include "commerce/chat/ChatRoom.h"

#include <fmt/format.h>

#include "app/ChatPace.h"
#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "commerce/CommerceSends.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "hub/STabsScene.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "texts/Strings.h"
#include "ui/Build.h"
#include "ui/ListView.h"

namespace {

constexpr float ROW_HEIGHT = 50;
constexpr const char* NAME_COLOUR = "<color=#ffff00ff>";

// One line: its text ("content") and, at its end, the reply button ("Button").
void buildRow(engine::Node& row) {
    row.transform().setSize({1100, ROW_HEIGHT});
    ui::image(row, "Background", ui::Place::fill(), "chat_row");
    // In a row 1100 wide the text runs from 16 to 926 and the button from 941 to 1091, so widening
    // one means narrowing the other.
    engine::Text& content = ui::label(
        row, "content", {.anchor = {0, 0}, .position = {-79, 0}, .size = {-190, 0}, .stretchTo = engine::Vec2{1, 1}},
        "", ui::type::BODY.withAlign(engine::TextAlign::Left));
    // lineText() wraps the name in a colour tag, which needs rich text to show as a colour and not
    // as letters.
    content.setRichText(true);
    ui::button(row, "Button", {.anchor = {1, 0.5f}, .position = {-84, 0}, .size = {150, 38}}, "btn_blue", "Nhắn riêng",
               {}, ui::type::BUTTON.withSize(18));
}

void registerRowTemplate() {
    if (!engine::Templates::has(ChatRoom::ROW_TEMPLATE)) engine::Templates::add(ChatRoom::ROW_TEMPLATE, buildRow);
}

// Null when there is no scene or when the current one is not the tabbed hub.
STabsScene* hub() {
    return dynamic_cast<STabsScene*>(SuperScene::instance());
}

}  // namespace

ChatRoom& ChatRoom::make(engine::Node& panel) {
    registerRowTemplate();
    ChatRoom& self = panel.add<ChatRoom>();
    self.title = &ui::label(panel, "title", {.anchor = {0.5f, 1}, .position = {0, -20}, .size = {800, 36}}, "",
                            ui::type::HEADING.withColour(ui::palette::GOLD));
    engine::Node& list =
        ui::node(panel, "itemList",
                 {.anchor = {0, 0}, .position = {0, 20}, .size = {-40, -140}, .stretchTo = engine::Vec2{1, 1}});
    auto& view = list.add<ui::ListView>();
    view.setRowTemplate(ROW_TEMPLATE).setRowSize({0, ROW_HEIGHT}).setSpacing(4).setPadding(6, 6);
    view.setBinder([&self](engine::Node& row, std::size_t i) {
        // Guards against a row index beyond a list that has become shorter since init() last set
        // the count.
        if (i >= self.shown().size()) return;
        const MsgChat& line = self.shown()[i];
        if (auto* text = row.findChild("content")->get<engine::Text>()) text->setText(lineText(line));
        // A line of the server, or the user's own line come back, has nobody to answer.
        const bool own = line.name == GameApplication::user().name;
        // Set both ways, since a row that held a server line may later hold a player's.
        if (engine::Node* button = row.findChild("Button")) button->setActive(!line.isSystem() && !own);
    });
    view.setRowBuilder([&view, &self](engine::Node& row) {
        buildRow(row);
        auto* button = row.findChild("Button")->get<engine::Button>();
        button->own(button->onClick([&view, &self, &row] {
            auto i = view.indexOf(row);
            if (!i || *i >= self.shown().size()) return;
            SoundManager::playButtonClicked();
            MsgChat line = self.shown()[*i];  // the reply rebuilds the list under this row
            self.reply(line);
        }));
    });
    self.itemList = &view;
    self.inputField = &ui::field(panel, "inputField", {.anchor = {0, 0}, .position = {490, 44}, .size = {960, 64}},
                                 "Nhập nội dung chat...");
    self.sendButton = &ui::button(panel, "send", {.anchor = {1, 0}, .position = {-110, 44}, .size = {200, 64}},
                                  "btn_green", Strings::instance()->gamescene_chatpanel_send(), [&self] {
                                      SoundManager::playButtonClicked();
                                      self.send();
                                  });
    self.own(self.inputField->onSubmit([&self] { self.send(); }));
    return self;
}

void ChatRoom::init() {
    const Strings& t = *Strings::instance();
    std::string caption = title ? title->text() : std::string();
    switch (STabsScene::currentTabPos) {
        case GAME_TAB:
            caption = t.chatroom_game(), current = GAME_TAB, type = MsgChat::GAME, shown_ = &MsgChat::game;
            break;
        case WORLD_TAB:
            caption = t.chatroom_thegioi(), current = WORLD_TAB, type = MsgChat::WORLD, shown_ = &MsgChat::thegio;
            break;
        case PRIVATE_TAB:
            caption = t.chatroom_rieng(), current = PRIVATE_TAB, type = MsgChat::PRIVATE, shown_ = &MsgChat::rieng;
            break;
        case ALL:
            // The all tab sends on the channel of the tab the user came from; its next rebuild (a line arriving)
            // returns it to the game channel.
            if (current == WORLD_TAB)
                caption = t.chatroom_thegioi(), type = MsgChat::WORLD;
            else if (current == PRIVATE_TAB)
                caption = t.chatroom_rieng(), type = MsgChat::PRIVATE;
            else if (current == ALL || current == GAME_TAB)
                caption = t.chatroom_game(), type = MsgChat::GAME;
            // Must follow the tests above, which need the tab the user came from. Coming from the
            // world tab, the first pass gives WORLD; the second finds ALL here and gives GAME.
            current = ALL;
            shown_ = &MsgChat::all;
            break;
        default: {
            // Static, so that shown_ stays valid after the return. On any other tab position the
            // caption, type and current keep their values.
            static const MsgChat::List none;
            shown_ = &none;
        }
    }
    if (title) title->setText(caption);
    if (itemList) {
        itemList->setCount(shown_->size());
        // Two tabs can have the same number of lines, so the rows are bound again even when the
        // count has not changed.
        itemList->refresh();
        itemList->scrollToEnd();
    }
}

// "@an hello" has its space at 3 and gives the name "an" and the text "hello". "@ hello" fails
// because a space at 1 leaves no name, and "@an" fails for want of a space. With nothing after the
// space, the text is empty.
std::optional<ChatRoom::PrivateLine> ChatRoom::privateLine(const std::string& text) {
    const std::size_t space = text.find(' ');
    if (text.empty() || text[0] != '@' || space == std::string::npos || space < 2) return std::nullopt;
    return PrivateLine{text.substr(1, space - 1), text.substr(space + 1)};
}

// On the private tab a line without a leading @name gets a toast and, being tested first, takes no
// turn of the pace; an empty line on another tab takes none either. The field is cleared in both
// cases, as after sending.
void ChatRoom::send() {
    if (!inputField) return;
    const std::string text = inputField->text();
    auto line = privateLine(text);
    if (type == MsgChat::PRIVATE && !line) {
        if (SuperScene* scene = SuperScene::instance()) scene->showToast(PRIVATE_SYNTAX);
    } else if (!text.empty() && !ChatPace::take()) {
        return;  // the user is told; the typed line stays for when the pace lets it go
    } else {
        // A leading @name makes the line private on whatever tab it is typed.
        sendChat(text, line ? MsgChat::PRIVATE : type);
    }
    inputField->setText("");
}

// The parameter hides the member of the same name: the channel is the caller's choice and can
// differ from the tab's.
void ChatRoom::sendChat(const std::string& msg, int type) {
    if (msg.empty()) return;
    const auto& connection = GameApplication::connection();
    if (!connection) return;
    const User& user = GameApplication::user();
    // The level with at least two digits: "#07", "#12".
    std::string level = std::to_string(user.vip);
    if (user.vip >= 0 && user.vip < 10) level = "0" + level;
    const std::string from = user.name + "#" + level;
    // What the person typed arrives as typed: "007" stays a text.
    if (type == MsgChat::PRIVATE) {
        auto line = privateLine(msg);
        if (!line) return;  // only a leading "@name " names the recipient
        connection->send(CommerceSends::chatPrivate, type, from, line->to, line->text);
    } else if (type == MsgChat::GAME) {
        connection->send(CommerceSends::chatGame, type, from, connection->gameId.load(), msg);
    } else {
        connection->send(CommerceSends::chatLine, type, from, msg);
    }
}

// The tab position is set before selectTab(), and the field is filled after it, so that nothing
// done during the switch can replace the "@name " put there.
void ChatRoom::reply(const MsgChat& line) {
    if (line.isSystem()) return;
    STabsScene::currentTabPos = PRIVATE_TAB;
    if (STabsScene* scene = hub()) scene->selectTab(PRIVATE_TAB);
    if (!inputField) return;
    inputField->setText("@" + line.name + " ");
    // The keys typed next are the message to that player.
    inputField->focus();
}

// With the shown name "an", the text "hi" and level 7 the row reads V7-[an]:hi, the name in
// yellow; a server line has no level in front.
std::string ChatRoom::lineText(const MsgChat& line) {
    const std::string sender = fmt::format("[{}{}</color>]:{}", NAME_COLOUR, line.shownName(), line.shownMsg());
    return line.isSystem() ? sender : "V" + std::to_string(line.vip) + "-" + sender;
}

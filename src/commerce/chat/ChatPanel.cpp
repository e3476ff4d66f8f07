/*
 * Builds a table's chat panel and sends what the user picks or types. registerAll() hands make()
 * to the table scene; make() lays out the hidden panel, and start() fills in the texts and the
 * phrase and emoticon buttons for the current game. Phrases, emoticons and typed lines all end in
 * send(), which checks the connection and the chat pace, sends, and hides the panel. The typed
 * line is cleared only when send() reports success.
 */
#include "commerce/chat/ChatPanel.h"

#include "app/ChatPace.h"
#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "commerce/chat/ChatLogAdapter.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/GridLayout.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "session/GameType.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "table/model/Game.h"
#include "table/scene/TableScene.h"
#include "table/seats/ThisPlayer.h"
#include "texts/Strings.h"
#include "ui/Build.h"

namespace {

// Serves as both the template's size and the grid's cell, so the two cannot drift apart. In
// make(), two columns take 2 x 270 + 12 = 552 of 556 units, and ten phrases take 5 x 50 + 4 x 8 =
// 282 of 290.
constexpr engine::Vec2 PHRASE_SIZE{270, 50};
// Six columns take 6 x 64 + 5 x 24 = 504 of 540 units, and twelve emoticons in two rows take 2 x
// 64 + 10 = 138 of 140.
constexpr engine::Vec2 EMO_SIZE{64, 64};

// A grid of same-size buttons hanging from `top` below the box's top edge.
engine::Node& buttonGrid(engine::Node& box, const char* name, float top, engine::Vec2 size, engine::Vec2 cell,
                         int columns, float spacing, float rowSpacing) {
    engine::Node& area = ui::node(box, name, {.anchor = {0.5f, 1}, .position = {0, top}, .size = size});
    // With the pivot at the top middle, `top` is the grid's upper edge: the phrases run from -60
    // to -350, and the emoticons begin at -366.
    area.transform().setPivot({0.5f, 1});
    auto& grid = area.add<engine::GridLayout>();
    grid.cellSize = cell;
    grid.columns = columns;
    grid.spacing = spacing;
    grid.rowSpacing = rowSpacing;
    return area;
}

// Called from registerAll() and again from make(), so make() also works alone; the has() checks
// keep a repeated call from adding a template twice.
void registerTemplates() {
    if (!engine::Templates::has(ChatPanel::QUICK_CHAT_ITEM))
        engine::Templates::add(ChatPanel::QUICK_CHAT_ITEM, [](engine::Node& root) {
            root.transform().setSize(PHRASE_SIZE);
            root.add<engine::Image>().setSprite("chat_phrase");
            root.add<engine::Button>().setLook(engine::ButtonLook::family("chat_phrase"));
            // The text is 60 narrower than the button and its middle lies 18 to the right, which
            // leaves 48 units free on the left and 12 on the right.
            ui::label(root, "Text",
                      {.anchor = {0, 0}, .position = {18, 0}, .size = {-60, 0}, .stretchTo = engine::Vec2{1, 1}}, "",
                      ui::type::BODY.withSize(20));
        });
    if (!engine::Templates::has(ChatPanel::PF_EMO))
        engine::Templates::add(ChatPanel::PF_EMO, [](engine::Node& root) {
            root.transform().setSize(EMO_SIZE);
            root.add<engine::Image>().setSprite("emo_slot");
            root.add<engine::Button>();
            ui::image(root, "Picture", ui::Place::fill(6), "");
        });
}

}  // namespace

void ChatPanel::registerAll() {
    registerTemplates();
    TableScene::setChatPanelMaker([](engine::Node& control) { make(control); });
}

ChatPanel& ChatPanel::make(engine::Node& control) {
    registerTemplates();
    // A tap anywhere beside the panel closes it.
    engine::Node& root = ui::node(control, NAME, ui::Place::fill());
    engine::Node& closing = ui::node(root, "closePanel", ui::Place::fill());
    closing.add<engine::Image>().setColour(engine::Colour{0, 0, 0, 0.35f});
    engine::Node& box =
        ui::panel(root, "Box", {.anchor = {0.5f, 0.5f}, .position = {0, 0}, .size = {600, 640}}, "chat_panel").node();
    // The behaviour sits on the root, so hiding its node hides the dimmed backdrop, the box and
    // the log together.
    auto& self = root.add<ChatPanel>();
    self.closePanel = &closing;
    closing.add<engine::Button>();
    self.own(closing.get<engine::Button>()->onClick([&self] { self.dismiss(); }));
    ui::button(box, "Close", {.anchor = {1, 1}, .position = {-26, -26}, .size = {44, 44}}, "btn_close", "",
               [&self] { self.dismiss(); });
    ui::label(box, "Title", {.anchor = {0.5f, 1}, .position = {0, -30}, .size = {400, 36}}, "Trò chuyện",
              ui::type::HEADING.withColour(ui::palette::GOLD));

    self.quickChatPanelScrollPanel =
        &buttonGrid(box, "quickChatPanelScrollPanel", -60, {556, 290}, PHRASE_SIZE, 2, 12, 8);
    self.quickEmoPanelScrollPanel = &buttonGrid(box, "quickEmoPanelScrollPanel", -366, {540, 140}, EMO_SIZE, 6, 24, 10);

    self.inputField = &ui::field(box, "inputField", {.anchor = {0, 0}, .position = {210, 56}, .size = {380, 60}}, "");
    engine::Button& send = ui::button(box, "Send", {.anchor = {1, 0}, .position = {-100, 56}, .size = {160, 60}},
                                      "btn_green", "", [&self] {
                                          SoundManager::playButtonClicked();
                                          self.sendChat();
                                      });
    self.sendText = send.node().findChild("Text")->get<engine::Text>();
    // Submitting from the field goes the same way as the send button, but without the click sound.
    self.own(self.inputField->onSubmit([&self] { self.sendChat(); }));

    // The table's chat log, to the left of the panel.
    engine::Node& logArea = ui::panel(root, "chatLogScrollPanel",
                                      {.anchor = {0.5f, 0.5f}, .position = {-472, 0}, .size = {320, 640}}, "chat_panel")
                                .node();
    ui::label(logArea, "Title", {.anchor = {0.5f, 1}, .position = {0, -30}, .size = {300, 32}}, "Nhật ký bàn",
              ui::type::BODY.withColour(ui::palette::GOLD));
    engine::Node& logList =
        ui::node(logArea, "ChatLog",
                 {.anchor = {0, 0}, .position = {0, -20}, .size = {-20, -80}, .stretchTo = engine::Vec2{1, 1}});
    ChatLogAdapter::make(logList);
    self.chatLogScrollPanel = &logArea;

    // The table's chat button opens and closes the panel (which starts, and builds its buttons, when first shown).
    if (engine::Node* button = control.findChild("ChatButton"))
        if (auto* b = button->get<engine::Button>())
            self.own(b->onClick([&self] {
                SoundManager::playButtonClicked();
                self.toggle();
            }));
    for (int n = 1; n <= EMOTICONS; ++n) self.emoS.push_back("emo_" + std::to_string(n) + "_0");
    root.setActive(false);
    return self;
}

std::string ChatPanel::quickChatSet(int gameId) {
    const GameInfo* game = GameCatalogue::find(gameId);
    return game ? std::string(game->chatPhrases) : std::string();
}

// Builds key names and looks them up: for the word "tala" the first is
// gamescene_chatpanel_quickchat_tala_chat1, without a word gamescene_chatpanel_quickchat_chat1. A
// key that is not in the table is skipped, so the list can be shorter than PHRASES.
std::vector<std::string> ChatPanel::quickChats(int gameId) {
    const std::string word = quickChatSet(gameId);
    const std::string prefix = "gamescene_chatpanel_quickchat_" + (word.empty() ? std::string() : word + "_") + "chat";
    std::vector<std::string> list;
    for (int n = 1; n <= PHRASES; ++n) {
        const std::string key = prefix + std::to_string(n);
        // The position in TEXT_KEY_NAMES is cast to the key itself, so that table must stay in the
        // order of TextKey.
        for (std::size_t i = 0; i < TEXT_KEY_COUNT; ++i)
            if (TEXT_KEY_NAMES[i] == key) list.push_back(Strings::instance()->text(static_cast<TextKey>(i)));
    }
    return list;
}

std::vector<std::string> ChatPanel::emoticonCodes() {
    std::vector<std::string> codes;
    for (int n = 1; n <= EMOTICONS; ++n) codes.push_back("*e" + std::to_string(n));
    return codes;
}

// Only a whole match counts: "*e3" gives "emo_3_0", while "*e13" and "*e03" give an empty string.
std::string ChatPanel::getSpriteFromString(const std::string& code) {
    for (int n = 1; n <= EMOTICONS; ++n)
        if (code == "*e" + std::to_string(n)) return "emo_" + std::to_string(n) + "_0";
    return {};
}

// built_ keeps a second call from adding every button again. The phrases are those of the game
// connected at this moment; a later change of game does not rebuild them.
void ChatPanel::start() {
    if (built_) return;
    built_ = true;
    const Strings& t = *Strings::instance();
    if (sendText) sendText->setText(t.gamescene_chatpanel_send());
    if (inputField) inputField->setPlaceholder(t.gamescene_chatpanel_placeholder_enter_text());

    const int gameId = GameApplication::connectionGameId();
    quickChatList = quickChats(gameId);
    for (const std::string& phrase : quickChatList) {
        engine::Node* item = engine::Templates::instantiate(QUICK_CHAT_ITEM, quickChatPanelScrollPanel.get());
        if (!item) continue;
        item->setName("Phrase " + phrase);
        item->findChild("Text")->get<engine::Text>()->setText(phrase);
        // The phrase is captured by value, so the handler does not depend on quickChatList staying
        // as it is.
        own(item->get<engine::Button>()->onClick([this, phrase] { sendPhrase(phrase); }));
    }
    quickEMO = emoticonCodes();
    for (const std::string& code : quickEMO) {
        engine::Node* item = engine::Templates::instantiate(PF_EMO, quickEmoPanelScrollPanel.get());
        if (!item) continue;
        item->setName("Emo " + code);
        if (auto* picture = item->findChild("Picture")->get<engine::Image>())
            picture->setSprite(getSpriteFromString(code));
        own(item->get<engine::Button>()->onClick([this, code] { sendEmoticon(code); }));
    }
}

void ChatPanel::toggle() {
    if (shown())
        dismiss();
    else
        show();
}

void ChatPanel::show() {
    node().setActive(true);
}

void ChatPanel::dismiss() {
    node().setActive(false);
}

bool ChatPanel::shown() const {
    return node().activeSelf();
}

// The order matters: the connection is used unchecked further down, so IsInitialized() comes
// first, and the pace is asked after it, so that a line nobody can send does not take a turn.
bool ChatPanel::send(const std::string& data, const std::string& type) {
    if (!GameApplication::IsInitialized()) return false;
    if (!ChatPace::take()) return false;  // the user is told; the panel and the typed line stay
    auto table = Game::current();
    // The name at the seat comes first; without a table or a seated player the account's name is
    // sent.
    const std::string name = table && table->thisPlayer ? table->thisPlayer->name : GameApplication::user().name;
    GameApplication::connection()->sendChatInGame(name, data, type, "");
    dismiss();
    return true;
}

void ChatPanel::sendPhrase(const std::string& phrase) {
    SoundManager::playButtonClicked();
    send(phrase, "");
}

// The reverse of a phrase, which travels as the data with an empty type: here the code is the type
// and the data is empty.
void ChatPanel::sendEmoticon(const std::string& code) {
    SoundManager::playButtonClicked();
    send("", code);
}

void ChatPanel::sendChat() {
    if (!inputField || inputField->text().empty()) return;
    if (send(inputField->text(), "")) inputField->setText("");
}

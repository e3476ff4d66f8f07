/*
 * Reads a table number from the input and asks the server for that table. start() sets the texts
 * and wires the buttons, and both the join button and submitting the field end in sendJoinTable(),
 * which checks the length, then the number, then the connection before it sends.
 */
#include "lobby/rooms/JoinTableDialog.h"

#include <utf8cpp/utf8.h>

#include <charconv>

#include "app/GameApplication.h"
#include "app/scene/SuperScene.h"
#include "app/tracking/KWOFBEvent.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "session/ServerClient.h"
#include "texts/Strings.h"

void JoinTableDialog::start() {
    const Strings& t = *Strings::instance();
    if (input) input->setPlaceholder(t.lobby_dialog_join_table_placeholder());
    if (textButtonjoin) textButtonjoin->setText(t.lobby_dialog_join_table_join());
    if (close) own(close->onClick([this] { node().setActive(false); }));
    if (btnJoin) own(btnJoin->onClick([this] { sendJoinTable(); }));
    if (input) {
        own(input->onSubmit([this] { sendJoinTable(); }));
        input->focus();
    }
}

// start() does not run again when the dialog is reopened, so the old number is cleared and the
// focus set here.
void JoinTableDialog::show() {
    node().setActive(true);
    if (input) {
        input->setText("");
        input->focus();
    }
}

// " +12 " reads as 12; "12a", "1 2", a blank text and a number too large for an int give none.
std::optional<int> JoinTableDialog::readNumber(const std::string& text) {
    std::size_t from = text.find_first_not_of(" \t");
    if (from == std::string::npos) return std::nullopt;
    std::size_t to = text.find_last_not_of(" \t") + 1;
    std::string_view digits(text.data() + from, to - from);
    // std::from_chars takes a minus sign but no plus, so one leading plus is removed first.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
    return value;
}

void JoinTableDialog::sendJoinTable() {
    const std::string t = input ? input->text() : "";
    // Counts characters, not bytes. The unchecked count needs valid UTF-8, so other text is
    // measured in bytes.
    const std::size_t length =
        utf8::is_valid(t.begin(), t.end()) ? utf8::unchecked::distance(t.begin(), t.end()) : t.size();
    // Blanks count too, as the text is measured before trimming. An empty or overlong text closes
    // the dialog, whereas a text that is no number of 1 or more leaves it open.
    if (length < 1 || length > MAX_CHARACTERS) {
        node().setActive(false);
        return;
    }
    std::optional<int> number = readNumber(t);
    if (!number || *number < 1) return;
    SuperScene* scene = SuperScene::instance();
    const auto& connection = scene && scene->connection() ? scene->connection() : GameApplication::connection();
    if (!connection) return;
    connection->sendJoinTable(*number);
    if (scene) scene->showWaittingDialog(Strings::instance()->common_waitingdialog_loading());
    KWOFBEvent::LogAppEvent(KWOFBEvent::LumoGameTableClick, 1, KWOFBEvent::defaultParams());
}

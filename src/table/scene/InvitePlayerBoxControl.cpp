/*
 * Runs the invitation box as a request and an answer. send_refresh asks the server, empties the
 * list and puts up the waiting sign; showPlayers later fills the list from the answer and takes
 * the sign down. Each line carries its own button, which sends the invitation and removes the
 * line. Widgets are bound in awake and tested before use, so a layout lacking one loses just that
 * part.
 */
#include "table/scene/InvitePlayerBoxControl.h"

#include "app/GameApplication.h"
#include "app/Utils.h"
#include "base/GoldRead.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"
#include "table/TableSends.h"
#include "table/model/Game.h"
#include "texts/Strings.h"

namespace {

void setLabel(engine::Node& line, std::string_view path, const std::string& text) {
    engine::Node* child = line.findChild(path);
    // A missing child or a child without a text widget is skipped, so an item template may leave
    // out a label.
    if (auto* label = child ? child->get<engine::Text>() : nullptr) label->setText(text);
}

}  // namespace

void InvitePlayerBoxControl::awake() {
    content = bind<engine::Node>("List");
    waitingDialog = bind<engine::Node>("Waiting");
    refresh = bind<engine::Button>("Refresh");
    close = bind<engine::Button>("Close");
    status = bind<engine::Text>("Status");
    if (refresh) own(refresh->onClick([this] { send_refresh(); }));
    if (close) own(close->onClick([this] { dismiss(); }));
}

int InvitePlayerBoxControl::tableStake() {
    auto game = Game::current();
    // Without a current game the stake is 0, and requests go out with that value.
    return game ? game->stake : 0;
}

void InvitePlayerBoxControl::show() {
    send_refresh();
    node().setActive(true);
}

void InvitePlayerBoxControl::dismiss() {
    node().setActive(false);
}

bool InvitePlayerBoxControl::isShown() const {
    return node().activeSelf();
}

void InvitePlayerBoxControl::send_refresh() {
    // With no connection nothing is sent, yet the box still clears and shows the waiting sign.
    if (const auto& connection = GameApplication::connection()) connection->send(TableSends::inviteList, tableStake());
    if (status) status->setText("");
    if (waitingDialog) waitingDialog->setActive(true);
    clearLines();
}

void InvitePlayerBoxControl::clearLines() {
    if (content) content->destroyChildren();
}

std::size_t InvitePlayerBoxControl::lineCount() const {
    if (!content) return 0;
    std::size_t n = 0;
    for (const auto& child : content->children())
        if (!child->destroyRequested()) ++n;
    return n;
}

void InvitePlayerBoxControl::showPlayers(const JSONNode& players) {
    // An answer replaces the list rather than extending it, even when no refresh came just before.
    clearLines();
    std::size_t row = 0;
    if (content) {
        for (const JSONNode& entry : players.items()) {
            engine::Node* line = engine::Templates::instantiate(pfPlayerInviteItem, content.get());
            if (!line) break;
            JSONNode item = entry;
            // Lines are stacked downwards, each offset by half a line: row 0 sits at -32, row 1 at
            // -96, row 2 at -160.
            line->transform().setAnchoredPosition({0, -LINE_HEIGHT * (static_cast<float>(row++) + 0.5f)});
            setLabel(*line, "Name", engine::Markup::escape(item.getString("N")));
            setLabel(*line, "Vip", "Vip " + std::to_string(item.getInt("V")));
            setLabel(*line, "Gold", Utils::formatCurrency(Gold::amount(item, "AG"), true));
            const Gold::Id id = Gold::id(item, "Id");
            if (auto* button = line->get<engine::Button>()) {
                // The handler outlives this loop, so it keeps its own reference to the line and a
                // copy of the id instead of the loop's variables. The stake is read at the tap,
                // not when the list arrived.
                engine::Ref<engine::Node> self = *line;
                own(button->onClick([self, id] {
                    if (const auto& connection = GameApplication::connection())
                        connection->send(TableSends::invite, id, tableStake());
                    if (self) self->destroy();
                }));
            }
        }
    }
    if (waitingDialog) waitingDialog->setActive(false);
    // Judged by the server's answer, not by the lines made; send_refresh blanks this text before
    // the next request.
    if (status && players.size() == 0) status->setText(Strings::instance()->gameplay_no_find_player());
}

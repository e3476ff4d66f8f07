/*
 * Shows the last lines of MessageLog in a scrolling list. make() builds the list and the adapter
 * over it; start() registers with the log and then copies the lines already stored, after which
 * new ones come through addItem(). onDestroy() must take the registration back, because the log
 * was given a plain pointer to this object.
 */
#include "commerce/chat/ChatLogAdapter.h"

#include "base/MessageLog.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Text.h"
#include "ui/Build.h"

namespace {

constexpr float ROW_HEIGHT = 30;

void buildRow(engine::Node& row) {
    row.transform().setSize({300, ROW_HEIGHT});
    ui::label(row, "Text", ui::Place::fill(), "",
              ui::type::CAPTION.withColour(ui::palette::CREAM).withAlign(engine::TextAlign::Left));
}

}  // namespace

ChatLogAdapter& ChatLogAdapter::make(engine::Node& area) {
    if (!engine::Templates::has(CHAT_LOG_ITEM)) engine::Templates::add(CHAT_LOG_ITEM, buildRow);
    auto& list = area.add<ui::ListOf<std::string>>();
    list.setRowTemplate(CHAT_LOG_ITEM).setRowSize({0, ROW_HEIGHT});
    list.setRowBinder([](engine::Node& row, const std::string& line) {
        if (engine::Node* text = row.findChild("Text"))
            if (auto* label = text->get<engine::Text>()) label->setText(engine::Markup::escape(line));
    });
    auto& self = area.add<ChatLogAdapter>();
    self.list_ = &list;
    return self;
}

void ChatLogAdapter::start() {
    MessageLog::instance().setChatLogAdapter(this);
    initializeContent();
}

void ChatLogAdapter::onDestroy() {
    MessageLog::instance().removeChatLogAdapter(this);
}

// Goes through addItem(), so the limit of 30 holds here too: after 30 chat lines, 5 debug lines
// push out the 5 oldest chat lines.
void ChatLogAdapter::initializeContent() {
    MessageLog& log = MessageLog::instance();
    for (const std::string& line : log.messagesList()) addItem(line);
    if (debugOn_)
        for (const std::string& line : log.debugsList()) addItem(line);
}

void ChatLogAdapter::addItem(const std::string& text) {
    if (!list_) return;
    list_->push(text);
    while (list_->data().size() > ROWS) list_->remove(0);
    list_->scrollToEnd();
}

const std::vector<std::string>& ChatLogAdapter::rows() const {
    // Static, so that a reference can still be returned when the list is gone.
    static const std::vector<std::string> none;
    return list_ ? list_->data() : none;
}

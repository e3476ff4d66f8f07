/*
 * Registers, under TabTable's names, functions that build a panel on the node they are given. Both
 * inboxes come from CTInbox::make and differ only in the flag passed. The compose tab needs
 * ComposePanel as its HubPanel: it sits on the panel node and passes a receiver on to the form
 * below it.
 */
#include "commerce/CommercePanels.h"

#include "commerce/CommunityPanels.h"
#include "commerce/chat/ChatRoom.h"
#include "commerce/mail/CTComposeMail.h"
#include "commerce/mail/CTInbox.h"
#include "engine/Node.h"
#include "engine/widgets/InputField.h"
#include "hub/TabTable.h"

namespace {

// The compose tab of the editions that have one: the form, and the receiver the hub puts into it.
class ComposePanel : public HubPanel {
  public:
    // The form is looked up on each call; when it or its field is missing, the receiver is
    // dropped, not kept for later.
    void setReceiver(const std::string& receiver) override {
        if (engine::Node* form = node().findChild(CTComposeMail::PART))
            if (auto* compose = form->get<CTComposeMail>(); compose && compose->EdtReceiver)
                compose->EdtReceiver->setText(receiver);
    }
};

}  // namespace

void CommercePanels::registerAll() {
    CommunityPanels::registerAll();
    HubPanel::registerPanel(TabTable::CHATROOM, [](engine::Node& panel) -> HubPanel& { return ChatRoom::make(panel); });
    HubPanel::registerPanel(TabTable::INBOX,
                            [](engine::Node& panel) -> HubPanel& { return CTInbox::make(panel, false); });
    HubPanel::registerPanel(TabTable::INBOX_ADMIN,
                            [](engine::Node& panel) -> HubPanel& { return CTInbox::make(panel, true); });
    HubPanel::registerPanel(TabTable::COMPOSE, [](engine::Node& panel) -> HubPanel& {
        CTComposeMail::make(panel);
        return panel.add<ComposePanel>();
    });
}

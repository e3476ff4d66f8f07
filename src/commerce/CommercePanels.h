#pragma once
// The tab hub's panels that the commerce and social screens make: the chat room ("chatRoom"), the two inboxes
// ("mail_Inbox_admin", "mail_Inbox") and the compose panel of the editions that give it a tab ("mail_Compose").
class CommercePanels {
  public:
    static void registerAll();
};

#pragma once
// The inbox of the mail, feedback and bank hubs: the mails of the shared lists in a list view (each row with its
// tick box), a reading view for one mail, and the action on the ticked mails (take their gold, or delete them).
// CTInboxAdmin is the same panel showing the administrators' mail where this one shows the players'.
//
// The lists come from the server ("15" asks, "20", "21" and "22" answer); the panel rebuilds from them at every
// answer. A rebuild, and every action on the ticked mails, empties the selection: an action takes only what is
// ticked on screen now.
#include <optional>
#include <string>
#include <vector>

#include "app/records/Mail.h"
#include "base/Gold.h"
#include "engine/Ref.h"
#include "hub/HubPanel.h"

class CTComposeMail;

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine
namespace ui {
class ListView;
}

class CTInbox : public HubPanel {
  public:
    static constexpr const char* ROW_TEMPLATE = "prefabs/PFMailItem";
    // The mail lists by their request code: 10 answered by "20", 11 by "21", 12 (gold transfers) by "22".
    static constexpr int LIST_20 = 10, LIST_21 = 11, LIST_BANK = 12;
    static constexpr const char* TAKE_GOLD = "Nhận Gold";
    static constexpr const char* DELETE = "Xóa thư";

    static CTInbox& make(engine::Node& panel, bool admin);

    void start() override;
    void init();
    // Asks for the lists of the hub on show.
    void getMails();
    static void getMails(int list);
    void refreshMail() override;
    void updateViewDeleteReadingMail() override;
    void setReceiver(const std::string& receiver) override;
    bool showComposePart(bool shown) override;

    void showMailReadingView(bool show);
    // Opens the mail of row i: the reading view, and the mail marked read.
    void openMail(std::size_t i);
    void showHideDelMails(const Mail& mail, bool ticked);
    // The action of `delMails` on the ticked mails.
    void actOnSelected();
    static std::vector<Mail>& addmail(std::vector<Mail>& list, const Mail& mail);

    static void readMail(Gold::Id id);
    static void deleteMail(const std::vector<Gold::Id>& ids);
    static void getGoldFromMail(const std::vector<Gold::Id>& ids);

    // A mail's row texts: "18/12/2026"; "(50K) text" for a gold mail.
    static std::string timeText(std::int64_t millis);
    static std::string contentText(const Mail& mail);

    // The mails shown, in their order; the ticked ones.
    const std::vector<Mail>& mails() const { return mails_; }
    const std::vector<Mail>& selected() const { return idMailsDel; }

    bool is_admin_inbox = false;
    engine::Ref<ui::ListView> itemList;
    engine::Ref<engine::Node> Header, Content, Reading;
    engine::Ref<engine::Text> TextFrom, TextContent, TextReply, TextGetGold, TextDelete;
    engine::Ref<engine::Button> BtnBack, BtnReply, BtnGetGold, BtnDelete, delMails, BtnComposeMail;
    engine::Ref<CTComposeMail> compose;
    std::optional<Mail> readingMail;
    std::vector<Mail> idMailsDel;

  private:
    void bindRow(engine::Node& row, const Mail& mail) const;
    // Marks the mail read here and in the shared lists, and lowers the unread counters.
    void markRead(Mail& mail);
    void updateDelMails();
    void showParts();
    bool shows(const Mail& mail) const;

    std::vector<Mail> mails_;
    bool reading_ = false;
    bool goldAsked_ = false;  // a take-gold went out from here and its answer has not come
};

class CTInboxAdmin : public CTInbox {};

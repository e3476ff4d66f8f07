/*
 * Shows the mails of the hub's selected tab, opens one for reading, and deletes mails or takes
 * their gold. `refreshMail` builds `mails_` from the shared lists of `Mail`, and the rows refer to
 * it by index. What is visible follows from `reading_` and from whether the compose form is
 * active; `showParts` turns the two into one of three views. Ticks are kept in `idMailsDel` by
 * mail, not by row, until `actOnSelected` sends them or `refreshMail` clears them. `start` has to
 * follow `make`, since `init` attaches handlers and texts to the parts made there.
 */
#include "commerce/mail/CTInbox.h"

#include <algorithm>
#include <chrono>

#include "app/Edition.h"
#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/dialogs/DialogInfo.h"
#include "base/BaseUtils.h"
#include "base/Debug.h"
#include "commerce/CommerceSends.h"
#include "commerce/mail/CTComposeMail.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "hub/STabsScene.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"
#include "session/SessionSends.h"
#include "session/User.h"
#include "session/cmsg.h"
#include "texts/Strings.h"
#include "ui/Build.h"
#include "ui/ListView.h"

namespace {

// Sizes both the row node and the list's row slot, which have to agree.
constexpr float ROW_HEIGHT = 64;
// Colour of the content text while a mail is unread; `bindRow` switches to cream once it is read.
constexpr engine::Colour UNREAD = engine::Colour::rgba(255, 227, 0, 255);

// One mail: its tick box ("Toggle"), the row's button ("Button") that opens it, and its "from", "time" and
// "content".
void buildRow(engine::Node& row) {
    row.transform().setSize({1100, ROW_HEIGHT});
    row.add<engine::Image>().setSprite("mail_row");
    row.add<engine::Button>();
    ui::toggle(row, "Toggle", {.anchor = {0, 0.5f}, .position = {40, 0}, .size = {44, 44}});
    const ui::TextStyle left = ui::type::BODY.withAlign(engine::TextAlign::Left);
    // Each column shows what fits on its one row: a long sender name stops short of the date, a long text short of
    // the row's marks.
    ui::label(row, "from", {.anchor = {0, 0.5f}, .position = {190, 0}, .size = {190, 40}}, "", left)
        .setWrap(true)
        .setMaxLines(1);
    ui::label(row, "time", {.anchor = {0, 0.5f}, .position = {370, 0}, .size = {150, 40}}, "",
              left.withColour(ui::palette::DIM).withSize(20));
    ui::label(row, "content", {.anchor = {0, 0.5f}, .position = {740, 0}, .size = {560, 40}}, "", left)
        .setWrap(true)
        .setMaxLines(1);
    // The row's own button is the opening one; "Button" names it for those who look it up.
    row.addChild("Button");
}

void registerRowTemplate() {
    // `make` comes here for every inbox, so the check keeps the shared template from being added
    // twice.
    if (!engine::Templates::has(CTInbox::ROW_TEMPLATE)) engine::Templates::add(CTInbox::ROW_TEMPLATE, buildRow);
}

engine::Text* textOf(engine::Node& row, const char* name) {
    engine::Node* n = row.findChild(name);
    return n ? n->get<engine::Text>() : nullptr;
}

bool sablon() {
    return GameApplication::gameApp == GameApp::Sablon;
}

template <class Message, class... Values>
void send(const Message& message, const Values&... values) {
    // Without a connection the message is dropped: nothing is queued and the caller is not told.
    if (const auto& connection = GameApplication::connection()) connection->send(message, values...);
}

JSONNode idArray(const std::vector<Gold::Id>& ids) {
    // Deleting and taking gold both send a list, so a single mail 7 goes as [7].
    JSONNode arr = JSONNode::array();
    for (Gold::Id id : ids) arr.append(id);
    return arr;
}

STabsScene* hub() {
    // Null when another kind of scene, or none, is running, so the result has to be checked.
    return dynamic_cast<STabsScene*>(SuperScene::instance());
}

}  // namespace

CTInbox& CTInbox::make(engine::Node& panel, bool admin) {
    registerRowTemplate();
    // Both kinds are handled through the base type from here on; `is_admin_inbox` is what `shows`
    // reads to tell them apart.
    CTInbox& self = admin ? panel.add<CTInboxAdmin>() : panel.add<CTInbox>();
    self.is_admin_inbox = admin;

    // The list view: a header over the rows, the action on the ticked mails and the compose button below.
    engine::Node& header = ui::node(
        panel, "Header", {.anchor = {0, 1}, .position = {0, -24}, .size = {0, 40}, .stretchTo = engine::Vec2{1, 1}});
    const ui::TextStyle head = ui::type::CAPTION.withAlign(engine::TextAlign::Left);
    // The three headings repeat the positions and widths of the columns in `buildRow` (190, 370,
    // 740), so a column has to be moved in both places.
    ui::label(header, "From", {.anchor = {0, 0.5f}, .position = {190, 0}, .size = {190, 30}}, "Người gửi", head);
    ui::label(header, "Time", {.anchor = {0, 0.5f}, .position = {370, 0}, .size = {150, 30}}, "Ngày", head);
    ui::label(header, "Content", {.anchor = {0, 0.5f}, .position = {740, 0}, .size = {560, 30}}, "Nội dung", head);
    self.Header = &header;
    // As high as the panel less 140, and moved up by 26: this leaves 44 at the top, where the
    // header ends, and 96 at the bottom, clear of the buttons, which reach up to 74.
    engine::Node& content =
        ui::node(panel, "Content",
                 {.anchor = {0, 0}, .position = {0, 26}, .size = {-20, -140}, .stretchTo = engine::Vec2{1, 1}});
    auto& view = content.add<ui::ListView>();
    view.setRowTemplate(ROW_TEMPLATE).setRowSize({0, ROW_HEIGHT}).setSpacing(6);
    view.setRowBuilder([&view, &self](engine::Node& row) {
        buildRow(row);
        // The index is asked for at the click, because a row node can stand for another mail by
        // then. A row without an index does nothing.
        row.get<engine::Button>()->own(row.get<engine::Button>()->onClick([&view, &self, &row] {
            if (auto i = view.indexOf(row)) {
                SoundManager::playButtonClicked();
                self.openMail(*i);
            }
        }));
        auto* tick = row.findChild("Toggle")->get<engine::Toggle>();
        tick->own(tick->onValueChanged([&view, &self, &row](bool on) {
            auto i = view.indexOf(row);
            if (i && *i < self.mails_.size()) self.showHideDelMails(self.mails_[*i], on);
        }));
    });
    // The bound is checked because `refreshMail` replaces `mails_` before it tells the view the
    // new count.
    view.setBinder([&self](engine::Node& row, std::size_t i) {
        if (i < self.mails_.size()) self.bindRow(row, self.mails_[i]);
    });
    self.Content = &content;
    self.itemList = &view;
    self.delMails = &ui::button(panel, "delMails", {.anchor = {1, 0}, .position = {-130, 44}, .size = {220, 60}},
                                "btn_amber", DELETE);
    // Hidden until something is ticked; `showParts` brings it back.
    self.delMails->node().setActive(false);
    self.BtnComposeMail =
        &ui::button(panel, "BtnComposeMail", {.anchor = {0, 0}, .position = {130, 44}, .size = {220, 60}}, "btn_blue",
                    "Soạn thư", [&self] {
                        SoundManager::playButtonClicked();
                        self.showComposePart(true);
                    });

    // The reading view: the mail on a sheet of paper, its buttons below.
    engine::Node& reading = ui::node(panel, "Reading", ui::Place::fill());
    ui::panel(reading, "Paper", {.anchor = {0.5f, 0.5f}, .position = {0, 40}, .size = {1000, 360}}, "mail_paper");
    const ui::TextStyle ink = ui::type::BODY.withColour(engine::Colour::black()).withAlign(engine::TextAlign::Left);
    self.TextFrom = &ui::label(reading, "TextFrom", {.anchor = {0.5f, 0.5f}, .position = {-40, 176}, .size = {840, 40}},
                               "", ink.withSize(28));
    self.TextFrom->setBold(true);
    self.TextContent = &ui::label(reading, "TextContent",
                                  {.anchor = {0.5f, 0.5f}, .position = {0, 30}, .size = {900, 220}}, "", ink.wrapped());
    self.TextContent->setVerticalAlign(engine::VerticalAlign::Top);
    // Makes one button of the reading view and stores its caption through the reference, so that
    // `init` can set the text later.
    auto readingButton = [&reading](const char* name, float x, const char* sprite, engine::Ref<engine::Text>& caption) {
        engine::Button& b =
            ui::button(reading, name, {.anchor = {0.5f, 0}, .position = {x, 44}, .size = {220, 64}}, sprite, "");
        caption = b.node().findChild("Text")->get<engine::Text>();
        return &b;
    };
    engine::Ref<engine::Text> backCaption;
    self.BtnBack = readingButton("BtnBack", -360, "btn_grey", backCaption);
    backCaption->setText("Quay lại");
    self.BtnReply = readingButton("BtnReply", 0, "btn_blue", self.TextReply);
    // Shares its place with the reply button: `openMail` shows this one for a mail with gold and
    // the reply button otherwise.
    self.BtnGetGold = readingButton("BtnGetGold", 0, "btn_green", self.TextGetGold);
    self.BtnDelete = readingButton("BtnDelete", 360, "btn_red", self.TextDelete);
    self.Reading = &reading;
    reading.setActive(false);

    self.compose = &CTComposeMail::make(panel, [&self] { self.showComposePart(false); });
    // `showParts` takes an active form as "composing", so the form has to start inactive for the
    // list to show.
    self.compose->node().setActive(false);
    return self;
}

void CTInbox::start() {
    init();
    // What the lists hold already shows until the answers bring the server's.
    refreshMail();
    if (GameApplication::IsInitialized()) getMails();
}

void CTInbox::init() {
    // Moves the panel to x 0 and keeps its height.
    node().transform().setAnchoredPosition({0, node().transform().anchoredPosition().y});
    const Strings& t = *Strings::instance();
    if (TextFrom) TextFrom->setText("");
    if (TextContent) TextContent->setText("");
    if (TextReply) TextReply->setText(t.stabs_mail_reply());
    if (TextGetGold) TextGetGold->setText(t.stabs_mail_getgold());
    if (TextDelete) TextDelete->setText(t.stabs_mail_delete());
    // Only the mail hub writes mail; the bank's list is of gold transfers.
    showMailReadingView(false);

    if (BtnBack)
        own(BtnBack->onClick([this] {
            SoundManager::playButtonClicked();
            showMailReadingView(false);
        }));
    if (BtnReply)
        own(BtnReply->onClick([this] {
            SoundManager::playButtonClicked();
            // No mail has been opened or acted on yet, so there is nobody to reply to.
            if (!readingMail) return;
            if (STabsScene* scene = hub()) scene->changeToComposeMailTab(readingMail->from);
            // The compose part of this inbox shows the reply (the editions with a compose tab have just opened it).
            if (sablon()) showComposePart(true);
        }));
    if (BtnGetGold)
        own(BtnGetGold->onClick([this] {
            SoundManager::playButtonClicked();
            if (!readingMail) return;
            // Marks this inbox as the one that asked, which `updateViewDeleteReadingMail` requires
            // before it drops the mail.
            goldAsked_ = true;
            getGoldFromMail({readingMail->id});
        }));
    if (BtnDelete)
        own(BtnDelete->onClick([this] {
            SoundManager::playButtonClicked();
            if (!readingMail) return;
            DialogInfo info = DialogInfo::OKCancelDialog();
            info.content = Strings::instance()->stabs_mail_delete_mail_confirm();
            // The id is fixed when the dialog opens, so the confirmation deletes that mail even if
            // `readingMail` has changed meanwhile.
            const Gold::Id id = readingMail->id;
            info.ePositive = [this, id] {
                // The delete is sent before `getMails` asks for the list again, so the request for
                // a new list follows it.
                deleteMail({id});
                showMailReadingView(false);
                getMails();
            };
            if (SuperScene* scene = SuperScene::instance()) scene->showDialog(info);
        }));
    if (delMails)
        own(delMails->onClick([this] {
            SoundManager::playButtonClicked();
            actOnSelected();
        }));
}

void CTInbox::getMails() {
    if (STabsScene::tabsType == STabType::BANK) {
        getMails(LIST_BANK);
        return;
    }
    // This edition asks for two lists, the others for list 21 alone; `refreshMail` merges whatever
    // both hold.
    if (GameApplication::gameApp == GameApp::GWispa) getMails(LIST_20);
    getMails(LIST_21);
}

void CTInbox::getMails(int list) {
    send(SessionSends::queryMail, list, 0);
}

void CTInbox::readMail(Gold::Id id) {
    send(CommerceSends::mailRead, id);
}

void CTInbox::getGoldFromMail(const std::vector<Gold::Id>& ids) {
    send(CommerceSends::mailTakeGold, idArray(ids));
}

void CTInbox::deleteMail(const std::vector<Gold::Id>& ids) {
    send(CommerceSends::mailDelete, idArray(ids));
}

std::vector<Mail>& CTInbox::addmail(std::vector<Mail>& list, const Mail& mail) {
    // The first mail with an id wins: adding 7 and 9 to a list of 5 and 7 gives 5, 7, 9, with the
    // 7 that was there.
    if (std::none_of(list.begin(), list.end(), [&](const Mail& m) { return m.id == mail.id; })) list.push_back(mail);
    return list;
}

// Outside the Sablon edition both inboxes show every mail.
bool CTInbox::shows(const Mail& mail) const {
    // Gold mails show in both inboxes; the others by their sender, the administrators' (t 0) in the admin inbox.
    if (!sablon() || mail.hasGold()) return true;
    return is_admin_inbox ? mail.t == 0 : mail.t != 0;
}

void CTInbox::refreshMail() {
    Debug::Log("refreshMail");
    // Stays empty on any tab other than bank, mail and feedback, which empties the view as well.
    std::vector<Mail> gathered;
    if (STabsScene::tabsType == STabType::BANK) {
        gathered = Mail::mails22;
    } else if (STabsScene::tabsType == STabType::MAIL || STabsScene::tabsType == STabType::FEEDBACK) {
        gathered = Mail::mails20;
        for (const Mail& m : Mail::mails21) addmail(gathered, m);
    }
    mails_.clear();
    for (const Mail& m : gathered)
        if (shows(m)) mails_.push_back(m);
    // New rows, none ticked: the selection starts again with them.
    idMailsDel.clear();
    // Has to follow the clearing, since the button's visibility and caption are read from the
    // selection.
    updateDelMails();
    if (itemList) {
        // `mails_` is complete at this point, so the rows bound by these two calls find their
        // mails.
        itemList->setCount(mails_.size());
        itemList->refresh();
    }
}

std::string CTInbox::timeText(std::int64_t millis) {
    const auto at = std::chrono::system_clock::time_point(std::chrono::milliseconds(millis));
    // Shifts the time to the local zone before splitting it, as a mail from around midnight may
    // fall on another day there. The numbers carry no leading zeros, as in 5/3/2024.
    const engine::WallClock c = engine::Time::breakDown(at, engine::Time::timeZoneOffsetMinutes());
    return std::to_string(c.day) + "/" + std::to_string(c.month) + "/" + std::to_string(c.year);
}

std::string CTInbox::contentText(const Mail& mail) {
    // A mail with gold gets its amount in brackets before the text, in the row and in the reading
    // view alike.
    if (!mail.hasGold()) return mail.msg;
    return "(" + BaseUtils::formatCurrency(mail.gold) + ") " + mail.msg;
}

void CTInbox::bindRow(engine::Node& row, const Mail& mail) const {
    // `s` is true once the mail has been read; `markRead` sets it.
    const bool unread = !mail.s;
    if (auto* image = row.get<engine::Image>()) image->setSprite(unread ? "mail_row_unread" : "mail_row");
    // The sender and the text are the players' own: shown as text, never as markup.
    const std::pair<const char*, std::string> texts[] = {{"from", engine::Markup::escape(mail.from)},
                                                         {"time", timeText(mail.time)},
                                                         {"content", engine::Markup::escape(contentText(mail))}};
    for (const auto& [name, value] : texts)
        if (engine::Text* text = textOf(row, name)) {
            text->setText(value);
            text->setBold(unread);
        }
    if (engine::Text* content = textOf(row, "content")) content->setColour(unread ? UNREAD : ui::palette::CREAM);
    // The tick comes from the selection by id, so a row node that now shows another mail does not
    // keep the earlier one's tick.
    const bool ticked =
        std::any_of(idMailsDel.begin(), idMailsDel.end(), [&](const Mail& m) { return m.id == mail.id; });
    if (auto* tick = row.findChild("Toggle")->get<engine::Toggle>()) tick->setIsOn(ticked, false);
}

void CTInbox::showMailReadingView(bool show) {
    reading_ = show;
    showParts();
}

void CTInbox::showParts() {
    // One of three at a time: the mail being read, the compose form, or the list with its buttons.
    const bool composing = compose && compose->node().activeSelf();
    // The form wins over reading: with both on, the sheet stays hidden.
    if (Reading) Reading->setActive(reading_ && !composing);
    const bool list = !reading_ && !composing;
    for (engine::Ref<engine::Node>* part : {&Header, &Content})
        if (*part) (*part)->setActive(list);
    // Needs the list in view and at least one ticked mail, so it disappears while a mail is read
    // and returns with the selection still held.
    if (delMails) delMails->node().setActive(list && !idMailsDel.empty());
    if (BtnComposeMail) BtnComposeMail->node().setActive(list && STabsScene::tabsType == STabType::MAIL);
}

void CTInbox::openMail(std::size_t i) {
    // A click may carry an index from a longer list, which is ignored.
    if (i >= mails_.size()) return;
    Mail& mail = mails_[i];
    showMailReadingView(true);
    if (TextFrom) TextFrom->setText(engine::Markup::escape(mail.from));
    if (TextContent) TextContent->setText(engine::Markup::escape(contentText(mail)));
    const bool gold = mail.hasGold();
    // A mail with gold offers only the taking of it; reply and delete are for the others.
    if (BtnGetGold) BtnGetGold->node().setActive(gold);
    if (BtnReply) BtnReply->node().setActive(!gold);
    if (BtnDelete) BtnDelete->node().setActive(!gold);
    // Tested first, so that opening a read mail again sends nothing and leaves the counters alone.
    if (!mail.s) markRead(mail);
    readingMail = mail;
    // Binds this one row again, so that it loses its unread look.
    if (itemList) itemList->refresh(i);
}

// Lowers the counters without looking at `s`, so callers test that first.
void CTInbox::markRead(Mail& mail) {
    readMail(mail.id);
    // The overall count falls only if one of the two mail lists holds something; the bank list
    // does not count here.
    if (!Mail::mails20.empty() || !Mail::mails21.empty()) User::cmsg -= 1;
    (mail.hasGold() ? cmsg::unreadbankmail : cmsg::unreadmail) -= 1;
    mail.s = true;
    // The shared lists too, so that the next rebuild, or the other inbox, shows it read.
    for (std::vector<Mail>* list : {&Mail::mails20, &Mail::mails21, &Mail::mails22})
        for (Mail& m : *list)
            if (m.id == mail.id) m.s = true;
}

void CTInbox::showHideDelMails(const Mail& mail, bool ticked) {
    // Searched by id, so ticking a mail already selected adds no second entry and unticking an
    // absent one does nothing.
    auto at = std::find_if(idMailsDel.begin(), idMailsDel.end(), [&](const Mail& m) { return m.id == mail.id; });
    if (ticked && at == idMailsDel.end()) idMailsDel.push_back(mail);
    if (!ticked && at != idMailsDel.end()) idMailsDel.erase(at);
    for (const Mail& m : idMailsDel) Debug::Log("selected mail id ==> " + std::to_string(m.id));
    updateDelMails();
}

void CTInbox::updateDelMails() {
    if (!delMails) return;
    // An added or removed tick can make the button appear or vanish, so the visible parts are
    // settled before the caption.
    showParts();
    // One mail with gold among the ticked is enough to turn the caption to taking gold, the same
    // test by which `actOnSelected` chooses its request.
    const bool gold = std::any_of(idMailsDel.begin(), idMailsDel.end(), [](const Mail& m) { return m.hasGold(); });
    if (engine::Node* caption = delMails->node().findChild("Text"))
        if (auto* text = caption->get<engine::Text>()) text->setText(gold ? TAKE_GOLD : DELETE);
}

void CTInbox::actOnSelected() {
    if (idMailsDel.empty()) return;
    std::vector<Gold::Id> ids;
    bool gold = false;
    // `m` is a copy, so `markRead` does not reach the entry in `mails_`; the inner loop marks that
    // one by id.
    for (Mail m : idMailsDel) {
        ids.push_back(m.id);
        gold = gold || m.hasGold();
        if (!m.s) {
            markRead(m);
            for (Mail& shown : mails_)
                if (shown.id == m.id) shown.s = true;
        }
        // Leaves the last ticked mail as the current one, which `updateViewDeleteReadingMail`
        // removes when the gold has been taken.
        readingMail = m;
    }
    if (gold) {
        goldAsked_ = true;
        getGoldFromMail(ids);
    } else {
        deleteMail(ids);
    }
    // The ids are already sent, so the selection can go; the update after it hides the button.
    idMailsDel.clear();
    updateDelMails();
    if (itemList) itemList->refresh();
    // Asked last, so the request for the lists goes out after the delete or take-gold message.
    getMails();
}

void CTInbox::updateViewDeleteReadingMail() {
    // The answer to a take-gold: only the inbox that asked drops its mail.
    if (!goldAsked_) return;
    // Reset at once, so a second answer without a new request changes nothing.
    goldAsked_ = false;
    showMailReadingView(false);
    if (readingMail) {
        const Gold::Id id = readingMail->id;
        // Removed from all three shared lists, since the same mail may stand in more than one and
        // would otherwise return with the next rebuild.
        for (std::vector<Mail>* list : {&Mail::mails20, &Mail::mails21, &Mail::mails22})
            list->erase(std::remove_if(list->begin(), list->end(), [id](const Mail& m) { return m.id == id; }),
                        list->end());
    }
    // `mails_` is separate from the shared lists, so the removal shows only after this rebuild.
    refreshMail();
}

void CTInbox::setReceiver(const std::string& receiver) {
    // Works on a hidden form too, so the receiver can be filled in before the form is shown.
    if (compose && compose->EdtReceiver) compose->EdtReceiver->setText(receiver);
}

bool CTInbox::showComposePart(bool shown) {
    // False tells the caller that this inbox has no form to show or hide.
    if (!compose) return false;
    compose->node().setActive(shown);
    // Leaves the reading view for good, so closing the form leads back to the list and not to the
    // mail.
    if (shown) reading_ = false;
    showParts();
    return true;
}

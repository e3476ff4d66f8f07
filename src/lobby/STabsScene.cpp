/*
 * Shows one tab of the hub as a title, a position line and a single block of text. The tab is read
 * from the static TabRequest, by start() for the title and by contentText() at each redraw, so it
 * has to be set before the scene loads. News of mail, chat and the cash-out history ends in
 * showContent(), which builds the whole text anew instead of adding to it.
 */
#include "lobby/STabsScene.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/records/Mail.h"
#include "app/records/MsgChat.h"
#include "app/tracking/Tracking.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Text.h"
#include "lobby/ScreenChrome.h"
#include "session/ServerClient.h"
#include "texts/Strings.h"
#include "ui/Build.h"

namespace {

// Lines of the last items of a list, newest last.
template <class T, class F>
std::string lastLines(const std::vector<T>& items, std::size_t count, F line) {
    std::string text;
    // The sizes are compared before subtracting because an unsigned difference would wrap round.
    // With 3 items and a count of 8 the start is 0; with 11 items it is 3, and items 3 to 10 are
    // shown.
    std::size_t from = items.size() > count ? items.size() - count : 0;
    for (std::size_t i = from; i < items.size(); ++i) text += line(items[i]) + "\n";
    return text;
}

}  // namespace

void STabsScene::registerScene() {
    engine::Scenes::add(GameApplication::STABSSCENE, [] {
        engine::Node& root = ScreenChrome::root("TabsCanvas");
        // The title stays empty here; start() writes it once the requested tab is read.
        ScreenChrome::title(root, "");
        ui::label(root, "Position", {.anchor = {0.5f, 1}, .position = {0, -100}, .size = {560, 30}}, "",
                  ui::type::CAPTION);
        engine::Node& page =
            ui::panel(root, "Page", {.anchor = {0.5f, 0.5f}, .position = {0, -60}, .size = {1000, 480}}, "panel_info")
                .node();
        ui::label(page, "Content", ui::Place::fill(40), "", ui::type::BODY.withAlign(engine::TextAlign::Left).wrapped())
            .setVerticalAlign(engine::VerticalAlign::Top);
        root.add<STabsScene>();
    });
}

std::string STabsScene::tabTitle(STabType type) {
    const Strings& t = *Strings::instance();
    // There is no default label, so a compiler can warn when a new tab type lacks a title. A value
    // outside the listed ones reaches the empty text at the end.
    switch (type) {
        case STabType::XOSO:
            return "Xổ số";
        case STabType::BANK:
            return t.stabs_title_bank_transfer();
        case STabType::MAIL:
            return "Hộp thư";
        case STabType::FEEDBACK:
            return t.common_setting_feedback();
        case STabType::PAYMENT:
            return "Nạp Gold";
        case STabType::LEADERBOARD:
            return "Cao thủ";
        case STabType::LEADERBOARD_GAME:
            return "Cao thủ theo game";
        case STabType::HEROBOARD:
            return "Thần bài";
        case STabType::NEWS:
            return "Tin tức";
        case STabType::HELP:
            return t.common_setting_help();
        case STabType::PERSONAL:
            return t.common_setting_accountinfo();
        case STabType::CASHOUT:
            return "Đổi thưởng";
        case STabType::BONGDA:
            return "Bóng đá";
        case STabType::CHATROOM:
            return "Phòng chat";
    }
    return {};
}

void STabsScene::start() {
    SuperScene::start();
    if (!ScreenChrome::signedIn()) return;
    // Without a main canvas the screen gets no back button, but the rest is still filled in.
    if (engine::Node* canvas = mainCanvas ? &mainCanvas->node() : nullptr)
        ScreenChrome::backButton(*canvas, [this] { backToHome(); });
    if (auto title = bind<engine::Text>("Title")) title->setText(tabTitle(TabRequest::tabsType));
    if (auto position = bind<engine::Text>("Position"))
        position->setText(
            fmt::format("{} · mục {}", TabRequest::nameOf(TabRequest::tabsType), TabRequest::currentTabPos));
    // Bound before the first showContent(), which does nothing as long as content_ is empty.
    content_ = bind<engine::Text>("Page/Content");
    showContent();
}

std::string STabsScene::contentText() const {
    switch (TabRequest::tabsType) {
        case STabType::MAIL: {
            if (Mail::mails20.empty()) return "Chưa có thư.";
            // Sender and message are escaped one by one, so markup characters in a mail cannot
            // change the look of the lines after it.
            return lastLines(Mail::mails20, 8, [](const Mail& m) {
                return engine::Markup::escape(m.from) + ": " + engine::Markup::escape(m.msg);
            });
        }
        case STabType::CHATROOM:
            return lastLines(MsgChat::all, 8, [](const MsgChat& c) { return c.shownName() + ": " + c.shownMsg(); });
        case STabType::CASHOUT:
            // The history is empty until updateListCarshOut() brings one, and the coming-soon text
            // stands in for it.
            return cashoutHistory_.empty() ? Strings::instance()->common_comming_soon() : cashoutHistory_;
        default:
            return Strings::instance()->common_comming_soon();
    }
}

void STabsScene::showContent() {
    // A refresh can come before start() has bound the label, or after start() stopped for want of
    // a signed-in user. It is then ignored.
    if (content_) content_->setText(contentText());
}

void STabsScene::updateListCarshOut(const std::string& text) {
    // Stored whichever tab is open, though contentText() uses it for the cash-out tab alone. It is
    // escaped here once and must not be escaped again when shown.
    cashoutHistory_ = engine::Markup::escape(text);
    showContent();
}

void STabsScene::backToHome() {
    if (const auto& c = connection()) c->sendUAG();
    SoundManager::playButtonClicked();
    const std::string& self = GameApplication::STABSSCENE;
    std::string target;
    // The hub's own name is not accepted as a target, since loading it would bring the user
    // straight back here.
    if (previousScene && *previousScene != self) {
        target = *previousScene;
    } else {
        target = previousScene == std::string("TabsSceneWP") ? GameApplication::LOBBYSCENE : GameApplication::HOMESCENE;
    }
    engine::Scenes::load(target);
    Tracking::changeScene(target, false);
    // Recorded last, because the choice of the target above still needs the old value.
    previousScene = self;
}

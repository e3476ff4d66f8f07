/*
 * Turns a hub kind, a requested tab, an edition and a set of switches into a HubLayout: title,
 * tabs in order, opening position and a few adjustments to panels. HubSwitches::current reads the
 * application's state once, and TabTable::of then decides from its arguments alone, apart from the
 * captions, which come from Strings. A tab refers to its panel by name, so several tabs may share
 * one panel and differ only by position. The names used must be among those panelNames lists.
 */
#include "hub/TabTable.h"

#include "app/GameApplication.h"
#include "app/records/PaymentManager.h"
#include "session/OperatorGame.h"
#include "session/User.h"
#include "texts/Strings.h"

namespace {

// The key for OperatorGame::isDisabled; the answer decides whether the Sablon hero board has its
// intro tab.
constexpr int CASHOUT_FEATURE = 1001;

// Fetched at each use, so captions follow the current instance, which must exist before
// TabTable::of is called.
const Strings& t() {
    return *Strings::instance();
}

// All the tabs name the one leaderboard panel: three captions give three tabs that only their
// position tells apart, so the order of the captions matters.
std::vector<HubTab> boardTabs(std::initializer_list<std::string> captions) {
    std::vector<HubTab> tabs;
    for (const auto& caption : captions) tabs.push_back({caption, TabTable::LEADERBOARD});
    return tabs;
}

}  // namespace

// A copy of the values at the time of the call: a switch that changes later does not alter a
// layout already built.
HubSwitches HubSwitches::current() {
    HubSwitches s;
    s.card = PaymentManager::card_enable;
    s.sms = PaymentManager::sms_enable;
    s.iap = PaymentManager::iap_ios_enable;
    s.rate = PaymentManager::exchange_rate_enable;
    s.atm = PaymentManager::atm_enable;
    s.cashoutDisabled = OperatorGame::isDisabled(CASHOUT_FEATURE);
    s.loginName = GameApplication::user().loginInfo.name;
    return s;
}

std::string TabTable::titleOf(STabType type, GameApp edition) {
    // There is no default case, so a compiler that checks enum switches can point out a new kind
    // without a title.
    switch (type) {
        case STabType::XOSO:
            return "Xổ Số";
        case STabType::BANK:
            return "Ngân Hàng";
        case STabType::MAIL:
            return "Hộp Thư";
        case STabType::FEEDBACK:
            return "Góp ý";
        case STabType::PAYMENT:
            return "Nạp";
        case STabType::LEADERBOARD:
        case STabType::LEADERBOARD_GAME:
            return "Cao Thủ";
        case STabType::HEROBOARD:
            return edition == GameApp::GWispa ? "Vua bài" : "Dũng sĩ";
        case STabType::NEWS:
            return "Tin Tức";
        case STabType::HELP:
            return "Giúp Đỡ";
        case STabType::PERSONAL:
            return "Cá Nhân";
        case STabType::CASHOUT:
            return "Shop";
        case STabType::BONGDA:
            return "Bóng Đá";
        case STabType::CHATROOM:
            return "Chat";
    }
    // Reached only by a value outside the cases above, which gets an empty title.
    return {};
}

HubLayout TabTable::of(STabType type, int requested, GameApp edition, const HubSwitches& on) {
    const bool sablon = edition == GameApp::Sablon;
    HubLayout hub;
    hub.title = titleOf(type, edition);
    // The request stands unless a case below replaces it: feedback outside Sablon opens on 1 even
    // when 0 was asked for.
    hub.position = requested;
    auto& tabs = hub.tabs;
    switch (type) {
        case STabType::XOSO:
            // This order sets the positions, not the order in panelNames, where the intro comes
            // before the top list.
            tabs = {{t().gameplay_xoso_tab_result(), "xs_Result"},
                    {t().gameplay_xoso_tab_bet(), "xs_Bet"},
                    {t().gameplay_xoso_tab_top(), "xs_Top"},
                    {t().gameplay_xoso_tab_intro(), "xs_Intro"}};
            break;
        case STabType::BANK:
            tabs = {{t().stabs_title_bank_get(), INBOX}, {t().stabs_title_bank_transfer(), "bank_transfer"}};
            if (sablon) hub.inboxOffsets = PanelOffsets{{40, 20}, {-40, 10}};
            break;
        case STabType::MAIL:
            // The same position means different things by edition: 1 is the players' inbox in
            // Sablon and the compose tab elsewhere. Sablon has no compose tab in this row.
            if (sablon) {
                tabs = {{t().gameplay_mail_inbox_admin(), INBOX_ADMIN}, {t().gameplay_mail_inbox_players(), INBOX}};
                hub.hideInboxCompose = true;
                hub.inboxOffsets = PanelOffsets{{40, 20}, {-40, 20}};
            } else {
                tabs = {{t().gameplay_mail_inbox(), INBOX}, {t().gameplay_mail_compose(), COMPOSE}};
            }
            break;
        case STabType::FEEDBACK:
            if (sablon) {
                tabs = {{t().gameplay_mail_inbox_admin(), INBOX_ADMIN}, {t().gameplay_mail_inbox(), INBOX}};
                // The request is ignored: Sablon opens on the admin inbox, the other editions on
                // the compose tab.
                hub.position = 0;
                hub.adminCompose = true;
                hub.inboxOffsets = PanelOffsets{{40, 20}, {-40, 20}};
            } else {
                tabs = {{t().gameplay_mail_inbox(), INBOX}, {t().gameplay_mail_compose(), COMPOSE}};
                hub.position = 1;
            }
            break;
        case STabType::PAYMENT:
            // Positions depend on the switches: with card off and sms on, the SMS tab is at 0.
            // With all four off the row is empty while the position is still the requested one.
            if (on.card) tabs.push_back({t().gameplay_payment_card(), "payment_Card"});
            if (on.sms) tabs.push_back({t().gameplay_payment_sms(), "payment_SMS"});
            if (on.iap) tabs.push_back({t().gameplay_payment_iap(), "payment_IAP_android"});
            if (on.rate) tabs.push_back({t().gameplay_payment_rate(), "payment_Rate"});
            break;
        case STabType::LEADERBOARD:
            tabs = boardTabs({t().gameplay_leaderboard_ngay(), t().gameplay_leaderboard_tuan(),
                              t().gameplay_leaderboard_thang(), t().gameplay_leaderboard_homqua(),
                              t().gameplay_leaderboard_giaithuong()});
            break;
        case STabType::LEADERBOARD_GAME:
            // Seven tabs, past the five up to which the tab hub keeps its wider buttons.
            tabs = boardTabs({t().gameplay_leaderboard_tienlen(), t().gameplay_leaderboard_phom(),
                              t().gameplay_leaderboard_xito(), t().gameplay_leaderboard_binh(),
                              t().gameplay_leaderboard_lieng(), t().gameplay_leaderboard_chan(),
                              t().gameplay_leaderboard_sam()});
            break;
        case STabType::HEROBOARD:
            if (sablon) {
                tabs = boardTabs({"Hiện tại", "Hôm qua", "Tháng trước"});
                // The intro goes last so that its absence does not shift the boards: Sablon has
                // three or four tabs, the other editions always six.
                if (!on.cashoutDisabled) tabs.push_back({"Giới Thiệu", "heroIntro"});
            } else {
                tabs = boardTabs({"Hôm Qua", "Tuần", "Tháng", "Giải Tuần", "Giải Tháng"});
                tabs.push_back({"Giới Thiệu", "heroIntro"});
            }
            break;
        case STabType::NEWS:
            tabs = {{t().gameplay_news(), "news"}};
            break;
        case STabType::HELP:
            tabs = {{t().gameplay_help_rules(), "rules"}, {t().gameplay_help_dieukhoan(), "dieukhoan"}};
            // One of the three switches is enough for the guide. It comes last, so the two tabs
            // before it keep positions 0 and 1.
            if (on.card || on.sms || on.atm) tabs.push_back({t().gameplay_help_huongdan(), "huongdan"});
            break;
        case STabType::PERSONAL:
            tabs = {{t().person_info(), "personal_updateInfo"}, {t().person_avatar(), "personal_avatar"}};
            // A login name of "1" leaves two tabs instead of three.
            if (on.loginName != "1") tabs.push_back({"Đổi mật khẩu", "change_pass"});
            // Only the first two tabs can be opened by request: 1 stays 1, while 2 or more becomes
            // 0, which exists with or without the password tab.
            if (hub.position > 1) hub.position = 0;
            if (edition != GameApp::GWispa) hub.captionSize = 32;
            break;
        case STabType::CASHOUT:
            tabs = {{t().cashout_thecao(), "cashout_thecao"}, {"Nhận thưởng", "cashout_vatpham"}};
            // Opens on the first tab whatever was requested, as do the football and chat hubs
            // below.
            hub.position = 0;
            break;
        case STabType::BONGDA:
            tabs = {{t().bongda_live(), "bongda_live"},
                    {t().bongda_history(), "bongda_history"},
                    {t().bongda_top(), "bongda_top"}};
            hub.position = 0;
            break;
        case STabType::CHATROOM:
            // Four tabs on a single panel, so the room has to be told from the tab's position.
            tabs = {{t().chatroom_all(), CHATROOM},
                    {t().chatroom_game(), CHATROOM},
                    {t().chatroom_thegioi(), CHATROOM},
                    {t().chatroom_rieng(), CHATROOM}};
            hub.position = 0;
            break;
    }
    return hub;
}

// Built on the first call and kept for the rest of the program, so the reference stays valid. Each
// name appears once, however many tabs share it; a tab added above with a new panel needs its name
// here too, spelled the same.
const std::vector<std::string>& TabTable::panelNames() {
    static const std::vector<std::string> names = {"xs_Result",
                                                   "xs_Bet",
                                                   "xs_Intro",
                                                   "xs_Top",
                                                   INBOX,
                                                   INBOX_ADMIN,
                                                   COMPOSE,
                                                   "payment_Card",
                                                   "payment_SMS",
                                                   "payment_ATM",
                                                   "payment_IAP",
                                                   "payment_IAP_android",
                                                   "payment_Rate",
                                                   "news",
                                                   "rules",
                                                   "dieukhoan",
                                                   "huongdan",
                                                   "personal_updateInfo",
                                                   "personal_avatar",
                                                   "change_pass",
                                                   "bank_transfer",
                                                   LEADERBOARD,
                                                   "cashout_thecao",
                                                   "cashout_vatpham",
                                                   "bongda_live",
                                                   "bongda_history",
                                                   "bongda_top",
                                                   CHATROOM,
                                                   "heroIntro"};
    return names;
}

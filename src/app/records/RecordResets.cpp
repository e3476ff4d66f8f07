/*
 * Clears the process-wide static records in one pass, by assigning or emptying each in place. The
 * records are independent of one another here, so the order of the steps carries no meaning. A new
 * static field is not picked up by itself: it needs its own line here.
 */
#include "app/records/RecordResets.h"

#include "app/GameApplication.h"
#include "app/records/GamesLogs.h"
#include "app/records/Mail.h"
#include "app/records/MsgChat.h"
#include "app/records/PaymentManager.h"
#include "app/records/SceneControl.h"
#include "app/records/ScreenState.h"
#include "app/records/SlotResult.h"
#include "app/records/TabRequest.h"

void RecordResets::resetAll() {
    PaymentManager::sms_enable = PaymentManager::iap_ios_enable = PaymentManager::card_enable = false;
    PaymentManager::atm_enable = PaymentManager::exchange_rate_enable = PaymentManager::payment = false;
    PaymentManager::gamenotification = PaymentManager::discount = false;
    PaymentManager::kmMessage.clear();
    PaymentManager::iap_items.clear();
    TabRequest::tabsType = STabType::MAIL;
    TabRequest::currentTabPos = 0;
    Mail::mails20.clear();
    Mail::mails21.clear();
    Mail::mails22.clear();
    // Also forgets the account name the chat lists belong to.
    MsgChat::clearAll();
    // Leaves no document at all, which readers take as not loaded, rather than an empty one.
    ScreenState::dailyBonusData.reset();
    ScreenState::expValue = 0;
    ScreenState::newPass.clear();
    ScreenState::cashoutType.clear();
    ScreenState::cashoutValue.clear();
    ScreenState::paymentRawData.clear();
    SlotResult::totalWin = SlotResult::soduong = 0;
    SlotResult::numberLine.clear();
    SlotResult::soluong.clear();
    SlotResult::checkRun = SlotResult::checkAuto = false;
    SlotResult::resultsMatrix = {};
    // A default log has the id "notset" and no event list; addGameLog() creates the list when the
    // first message comes.
    GamesLogs::currentGame = {};
    GamesLogs::gameslogs.clear();
    GamesLogs::IN_REPLAY_MODE = false;
    SceneControl::showInviteFriendOnStart = SceneControl::showBuyGoldOnStart = false;

    GameApplication::DEBUG_ON = false;
    GameApplication::isClicklogin = GameApplication::onReconnect = GameApplication::showRegName = false;
    GameApplication::notify_MT = GameApplication::inChangingAvatar = 0;
    GameApplication::stakeList.clear();
    GameApplication::ccusList.clear();
    GameApplication::bannerData.clear();
}

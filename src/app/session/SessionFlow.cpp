/*
 * Connects the two routers to the application's handlers and logs scene changes. A session packet
 * reaches its handler through the packet rows, a service message through the key table that
 * serviceRows builds. The object has no work of its own after construction: it only holds the
 * three subscriptions.
 */
#include "app/session/SessionFlow.h"

#include "app/session/ServiceCommands.h"
#include "app/session/SessionCommands.h"
#include "app/session/SessionPacketHandlers.h"
#include "base/Debug.h"
#include "engine/Scenes.h"
#include "session/routing/PacketRouter.h"
#include "session/routing/ServiceTransportPacketProcessor.h"

namespace {

// An empty command rather than a null one, so a row can be called without a check.
void nothing(JSONNode&) {}

}  // namespace

SessionFlow::SessionFlow() {
    packets_ = PacketRouter::rows(SessionPacketHandlers::rows());
    services_ = ServiceTransportPacketProcessor::rows(serviceRows());
    // The listener captures nothing, so it does not depend on this object's address.
    sceneLog_ = engine::Scenes::addLoadListener([](const std::string& name) { Debug::Log("scene: " + name); });
}

std::vector<MessageRow> SessionFlow::serviceRows() {
    using S = SessionCommands;
    using C = ServiceCommands;
    // A command gets only the message, not the key that matched, so "2" and "getLR" run the same
    // roomList, and "20", "21" and "22" the same mailList. A new key must differ from those
    // present: a second row with an equal key would not be reached.
    return {
        {"changepass", S::changepass},
        {"slotmini", nothing},
        {"slot", C::slot},
        {"0", S::loginData},
        {"2", S::roomList},
        {"getLR", S::roomList},
        {"3", S::roomSelected},
        {"selectR", S::roomSelected},
        {"firstlogin", nothing},
        {"siamdaily", nothing},
        {"ca", S::inGameName},
        {"ltv", S::stakeList},
        {"pctable", S::tableOptions},
        {"100", S::serverNotice},
        {"uvip", S::vipReached},
        {"uag", S::balances},
        {"SAON", S::promotionOn},
        {"SAOFF", S::promotionOff},
        {"salert", S::alert},
        {"autoExit", S::autoExit},
        {"rl", C::rouletteSpin},
        {"frl", C::rouletteFinish},
        {"am", C::goldAdded},
        {"xs", C::lotteryBet},
        {"jackpot", C::jackpot},
        {"jackpotwin", C::jackpotWin},
        {"10", S::serverTextWithCoin},
        {"13", S::serverText},
        {"15", C::newMail},
        {"ivp", S::invitation},
        {"20", C::mailList},
        {"21", C::mailList},
        {"22", C::mailList},
        {"31", C::goldFromMail},
        {"RUF", S::userNameRegistered},
        {"reconnect", S::reconnect},
        {"dp", nothing},
        {"pf", S::profileSaved},
        {"changea", S::avatarChanged},
        {"fb", C::footballBet},
        {"iap_ios", C::storePurchase},
        {"searchTErr", S::quickJoinFailed},
        {"cashout", C::cashout},
        {"7", C::gift},
        {"16", C::chatLine},
        {"getListCashOut", C::cashoutHistory},
        {"deleteCardByID", C::cashoutDeleted},
    };
}

/*
 * Applies service messages to the user's balance and to static records, then tells whichever
 * screen is open. The handlers keep nothing themselves: they share GameApplication::user(), the
 * SlotResult, Mail and ScreenState statics, and the scene helpers of CommandSupport. Balance
 * fields come in two kinds: one read with Gold::amount replaces the balance, one read with
 * Gold::change is added to it with Gold::sum. Screens are optional, so the balance still changes
 * between scenes or on a scene of another kind, and only the display step is left out.
 */
#include "app/session/ServiceCommands.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "app/GameApplication.h"
#include "app/Utils.h"
#include "app/dialogs/SDialog.h"
#include "app/records/Mail.h"
#include "app/records/MsgChat.h"
#include "app/records/RouletteEventSink.h"
#include "app/records/ScreenState.h"
#include "app/records/SlotResult.h"
#include "app/records/TabRequest.h"
#include "app/scene/ITabsScreen.h"
#include "app/scene/IUpdateUserInfo.h"
#include "app/session/CommandSupport.h"
#include "app/tracking/KWOFBEvent.h"
#include "base/Debug.h"
#include "base/Gold.h"
#include "base/GoldRead.h"
#include "engine/widgets/Markup.h"
#include "session/GameType.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "session/cmsg.h"
#include "texts/Strings.h"

using namespace commands;

namespace {

// The "T" value that newMail counts; it ignores messages with another one.
constexpr int ADMIN_MAIL = 10;

// The numbers of a list written "n;n;...;" (each followed by ";"); a piece that is not a whole number reads as 0.
std::vector<int> semicolonList(std::string_view text) {
    std::vector<int> numbers;
    std::size_t from = 0;
    // Only a piece closed by ";" counts: "3;7;" gives 3 and 7, "3;7" gives 3 alone, and ";;" gives
    // two zeros.
    for (std::size_t at = text.find(';'); at != std::string_view::npos; at = text.find(';', from)) {
        numbers.push_back(JSONNode(text.substr(from, at - from)).asInt());
        from = at + 1;
    }
    return numbers;
}

// A table that shows the jackpot (Mau Binh).
bool inMauBinhTable() {
    // The catalogue entry is found by the connection's game id; the scene test is needed too,
    // since that id alone does not say that a table is open.
    const GameInfo* info = GameCatalogue::find(GameApplication::connectionGameId());
    return inTableScene() && info && info->jackpot;
}

}  // namespace

void ServiceCommands::slot(JSONNode& message) {
    constexpr std::size_t CELLS = SlotResult::ROWS * SlotResult::COLUMNS;
    // Symbol ids are whole numbers of any length, each followed by ";".
    const std::string symbols = message.getString("R");
    std::vector<int> ids = semicolonList(symbols);
    // A wrong count rejects the whole spin before a result field is written: with 14 ids the
    // matrix, lines and total of the last spin stay, and checkRun is not raised.
    if (ids.size() != CELLS) {
        Debug::LogWarning(fmt::format("slot: \"R\" holds {} symbols, not {}; skipped", ids.size(), CELLS));
        SlotResult::unreadable = true;
        SlotResult::checkAuto = true;
        return;
    }
    // Ids arrive from the top row down while row indexes count from the bottom up: k = 7 lands in
    // row 3 - 1 - 7 / 5 = 1, column 7 % 5 = 2.
    SlotResult::Matrix matrix{};
    // The first five ids are the top row (row 2), the last five the bottom row (row 0).
    for (std::size_t k = 0; k < CELLS; ++k)
        matrix[SlotResult::ROWS - 1 - k / SlotResult::COLUMNS][k % SlotResult::COLUMNS] = ids[k];

    // The count of winning lines is this spin's, whatever the last spin left.
    const bool hasLines = message.has("RW");
    const std::string rw = message.getString("RW"), npr = message.getString("NPR");
    SlotResult::soduong = hasLines ? static_cast<int>(std::count(rw.begin(), rw.end(), ';')) : 0;
    std::vector<int> lines = semicolonList(rw), matches = semicolonList(npr);
    lines.resize(static_cast<std::size_t>(SlotResult::soduong));
    matches.resize(static_cast<std::size_t>(SlotResult::soduong));

    SlotResult::totalWin = Gold::amount(message, "Total");
    SlotResult::numberLine = std::move(lines);
    SlotResult::soluong = std::move(matches);
    SlotResult::revMatrix(matrix);
    // Raised after the result fields are in place, so whoever sees checkRun finds this spin's
    // values.
    SlotResult::checkRun = true;
    SlotResult::checkAuto = true;
}

void ServiceCommands::rouletteSpin(JSONNode& message) {
    const int number = message.getInt("N");
    const Gold::Id id = Gold::id(message, "id");
    const Gold::Amount gold = Gold::amount(message, "OV");
    // Replaces the balance outright, where rouletteFinish adds its gold to it. Both change the
    // balance even when no table listens for the event.
    GameApplication::user().ag = gold;
    if (!Roulette::EventSink::onSpin.empty())
        Roulette::EventSink::onSpin(number, id, gold);
    else
        Debug::LogWarning("rl: no roulette table to spin");
}

void ServiceCommands::rouletteFinish(JSONNode& message) {
    const Gold::Amount gold = Gold::change(message, "AG");
    GameApplication::user().ag = Gold::sum(GameApplication::user().ag, gold);
    if (!Roulette::EventSink::onFinish.empty())
        Roulette::EventSink::onFinish(gold);
    else
        Debug::LogWarning("frl: no roulette table to finish");
}

void ServiceCommands::goldAdded(JSONNode& message) {
    const Gold::Amount gold = Gold::change(message, "M");
    GameApplication::user().ag = Gold::sum(GameApplication::user().ag, gold);
    // The gold is credited on every scene; the event fires only in the roulette scene and only
    // with a listener, and otherwise nothing is logged.
    SuperScene* current = scene();
    if (current && current->isRouletteScene() && !Roulette::EventSink::onAMFinish.empty())
        Roulette::EventSink::onAMFinish(gold);
}

void ServiceCommands::lotteryBet(JSONNode& message) {
    GameApplication::user().ag = Gold::amount(message, "AG");
    dismissWaiting();
    showInfo(texts().gameplay_xoso_bet_success());
    if (ITabsScreen* hub = tabs()) hub->updateBetHistory();
}

void ServiceCommands::jackpot(JSONNode& message) {
    if (!inMauBinhTable()) {
        Debug::LogWarning("jackpot: no Mau Binh table to show it; skipped");
        return;
    }
    // inMauBinhTable has already shown that there is a current scene, so the pointer needs no test
    // here.
    scene()->updateMoneyJackpot(Gold::amount(message, "G"));
}

void ServiceCommands::jackpotWin(JSONNode& message) {
    const std::string winner = message.getString("N");
    const Gold::Amount amount = Gold::amount(message, "M");
    // The notice appears on whichever scene is current, at a table or not. The winner's name is
    // escaped for the notice, but updateJackPotWin below gets it as it came.
    if (SuperScene* current = scene())
        current->showServerNotification(
            NotificationCenter::Type::red,
            engine::Markup::escape(winner) + " đã thắng hũ " + Utils::formatNumber(amount) + " Gold", 1, 20);
    if (!inTableScene()) return;
    if (!inMauBinhTable()) {
        Debug::LogWarning("jackpotwin: the table is not Mau Binh; the notice only");
        return;
    }
    scene()->updateJackPotWin(winner, amount);
}

void ServiceCommands::newMail(JSONNode& message) {
    // A mail that arrives while a table is open is not counted either, so both counters rise only
    // outside tables.
    if (inTableScene() || message.getInt("T") != ADMIN_MAIL) return;
    User::cmsg += 1;
    cmsg::unreadmail += 1;
    if (SuperScene* current = scene()) current->showHasMail();
}

void ServiceCommands::mailList(JSONNode& message) {
    const std::string key = message.getString("evt");
    // The key picks the list to refill, so one loop serves all three; an unknown key stops here
    // with the lists and the overlay unchanged.
    std::vector<Mail>* list = key == "20"   ? &Mail::mails20
                              : key == "21" ? &Mail::mails21
                              : key == "22" ? &Mail::mails22
                                            : nullptr;
    if (!list) {
        Debug::LogWarning("mail list: no list \"" + key + "\"");
        return;
    }
    // The answer ends the wait of the lobby's mail button.
    dismissWaiting();
    std::optional<JSONNode> mails = nestedArray(message, "mail list");
    if (!mails) return;
    // Emptied only once the new document has parsed, so a bad answer keeps the old mails. Starting
    // from empty also keeps a repeated answer from doubling them.
    list->clear();
    for (JSONNode& m : mails->items()) {
        if (!m.isObject()) {
            Debug::LogWarning("mail list " + key + ": an entry that is not an object, skipped");
            continue;
        }
        list->emplace_back(Gold::id(m, "Id"), m.getInt("T"), m.getInt("Vip"), m.getString("From"), m.getString("To"),
                           Gold::amount(m, "AG"), m.getInt("I"), m.getString("Msg"), m.getLong("Time"), m.getBool("S"),
                           m.getBool("D"));
    }
    if (ITabsScreen* hub = tabs()) hub->refreshMail();
}

void ServiceCommands::goldFromMail(JSONNode& message) {
    // The value is a difference: a balance of 500 and an "AG" of 200 give 700, and the dialog
    // names the 200.
    const Gold::Amount gold = Gold::change(message, "AG");
    GameApplication::user().ag = Gold::sum(GameApplication::user().ag, gold);
    showInfo(Utils::replaceAll(texts().common_noti_get_gold(), "%value%",
                               Utils::formatNumber(gold) + " " + GameApplication::COIN));
    if (ITabsScreen* hub = tabs()) hub->updateListMailWhenGetGoldOK();
}

// Code 0 is an accepted bet and 1 a refused one. Both close the overlay and the bet dialog, but
// only 0 replaces the balance.
void ServiceCommands::footballBet(JSONNode& message) {
    const int error = message.getInt("error");
    if (error != 0 && error != 1) return;  // the overlay stays
    SuperScene* current = scene();
    if (error == 1) {
        if (current) current->showToast(texts().bongda_error1());
    } else {
        if (current) current->showToast(texts().gameplay_xoso_bet_success());
        GameApplication::user().ag = Gold::amount(message, "AG");
    }
    dismissWaiting();
    if (ITabsScreen* hub = tabs())
        hub->closeDialogDatcuocbongda();
    else
        Debug::LogWarning("fb: the tab hub is not open; no bet dialog to close");
}

void ServiceCommands::storePurchase(JSONNode& message) {
    dismissWaiting();
    showInfo(engine::Markup::escape(message.getString("msg")));
    // The server's text has been shown whatever the status; only status 0 goes on to replace the
    // balance and VIP level and redraw them.
    if (message.getInt("status") != 0) return;
    User& user = GameApplication::user();
    user.ag = Gold::amount(message, "gold");
    user.vip = message.getInt("vip");
    refreshUserInfo();
}

void ServiceCommands::cashout(JSONNode& message) {
    // The PIN and serial are the user's to see here and nowhere else: the router's log line leaves them out.
    const std::string text = "Chúc mừng bạn đã đổi thành công thẻ " + ScreenState::cashoutType + " mệnh giá " +
                             ScreenState::cashoutValue + "\nMã PIN: " + message.getString("C") +
                             " Số Serial: " + message.getString("S");
    dismissWaiting();
    showInfo(engine::Markup::escape(text));
    KWOFBEvent::log(KWOFBEvent::LumoCashOutSuccess);
}

void ServiceCommands::gift(JSONNode& message) {
    const Gold::Amount amount = Gold::change(message, "data");
    GameApplication::user().ag = Gold::sum(GameApplication::user().ag, amount);
    std::string text = Utils::replaceAll(texts().common_gift_money(), "%Game%", GameApplication::gameName);
    text = Utils::replaceAll(text, "%1000%", Utils::formatNumber(amount));
    text = Utils::replaceAll(text, "%Gold%", GameApplication::COIN);
    SuperScene* current = scene();
    // The gold is already credited here; without a scene only the dialog is lost, and its text
    // goes to the log.
    if (!current) {
        Debug::LogWarning("no scene to show: " + text);
        return;
    }
    // The balance shown is that of the scene current when the user closes the dialog.
    if (SDialog* dialog = current->showInfoDialog(text)) dialog->setOnDismiss(refreshUserInfo);
}

void ServiceCommands::chatLine(JSONNode& message) {
    std::optional<MsgChat> line = MsgChat::from(message);
    if (!line) {
        Debug::LogWarning("16: the sender's level is not a whole number; no line");
        return;
    }
    // The line is kept whatever screen is open; the redraw is only for a hub that has the chat
    // room tab in front.
    MsgChat::receive(*line);
    if (ITabsScreen* hub = tabs(); hub && TabRequest::tabsType == STabType::CHATROOM) hub->refreshChat(line->type);
}

void ServiceCommands::cashoutHistory(JSONNode& message) {
    dismissWaiting();
    if (ITabsScreen* hub = tabs()) hub->updateListCarshOut(message.toChannelText());
}

void ServiceCommands::cashoutDeleted(JSONNode& message) {
    dismissWaiting();
    if (message.getInt("status") != 0) return;
    // After a deletion the history is asked for anew and the overlay goes back up; cashoutHistory
    // takes it down when the list arrives.
    if (const auto& c = GameApplication::connection()) c->getLogCashOut();
    if (SuperScene* current = scene()) current->showWaittingDialog(texts().common_waitingdialog_loading());
}

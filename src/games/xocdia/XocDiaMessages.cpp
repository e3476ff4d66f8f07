/*
 * Applies the table's server messages to the model, the seats and the betting panel. The router
 * calls a row from rows(); run gathers the game, scene, panel and user into a Table and passes it
 * to the handler with the message. Bets live in two places that must agree: a betMap per seat and
 * the scene's betTotal over the seats, both keyed by door as text. The handlers bet and stable add
 * to them, unbet takes away and finish empties them. The user's last bets also go to cloneBet for
 * a re-bet. Handlers that start an animation hold the table gate, so later packets wait for it.
 */
#include "games/xocdia/XocDiaMessages.h"

#include <fmt/format.h>

#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/Utils.h"
#include "app/tracking/Tracking.h"
#include "base/Debug.h"
#include "base/GoldRead.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Text.h"
#include "games/xocdia/GameSceneXocDia.h"
#include "games/xocdia/GameXocDia.h"
#include "games/xocdia/XocDiaAnim.h"
#include "games/xocdia/XocDiaPanel.h"
#include "games/xocdia/XocDiaRebet.h"
#include "games/xocdia/XocDiaRules.h"
#include "games/xocdia/XocDiaSeat.h"
#include "json/JSONNode.h"
#include "table/cards/CardCodes.h"
#include "table/control/GameSceneControl.h"
#include "table/model/TableGate.h"
#include "table/routing/TableRecords.h"
#include "table/routing/TableRows.h"
#include "table/scene/GameNotification.h"
#include "table/seats/ThisPlayer.h"
#include "texts/Strings.h"

namespace {

using Bets = std::map<std::string, std::string>;

// What a handler works on, gathered anew for one message. The game is there by reference, but
// scene, panel and user may be null, so handlers test them and still update the model when there
// is nothing to draw on. These pointers must not be kept for later: the delayed step in finish
// looks the panel up again.
struct Table {
    GameXocDia& game;
    GameSceneXocDia* scene;
    XocDiaPanel* panel;
    XocDiaUser* user;
};

using Handler = void (*)(Table& t, JSONNode& message);

// Compares the objects, not names; with no thisPlayer the answer is false.
bool isUser(const Table& t, const Player& seat) {
    return t.game.thisPlayer.get() == &seat;
}

// Drops the text silently when the scene or its notification control is absent.
void notice(const Table& t, const std::string& text) {
    if (t.scene && t.scene->controllerControl && t.scene->controllerControl->gameNotification)
        t.scene->controllerControl->gameNotification->showNotificationAutoDismiss(text);
}

void showBanker(const Table& t, bool on) {
    if (t.panel && t.panel->lamcai) t.panel->lamcai->node().setActive(on);
}

bool handRunning(const Table& t) {
    return t.game.state() == Game::State::PLAYING || t.game.state() == Game::State::MUABANCUA;
}

// The parse result is ignored, unlike in bet: the texts passed here come from the bet maps, which
// the handlers fill with std::to_string.
Gold::Amount amountOf(const std::string& text) {
    Gold::Amount a = 0;
    XocDiaRules::parseAmount(text, a);
    return a;
}

// A door number 1..6 of a message (text or number), or 0.
int doorOf(const std::string& text) {
    // The range is tested before the cast to int, so a huge number cannot wrap round into a door.
    // Since doors start at 1, 0 can stand for none: "6" gives 6, "7" gives 0.
    Gold::Amount d = 0;
    return XocDiaRules::parseAmount(text, d) && d >= 1 && d <= XocDiaRules::DOORS ? static_cast<int>(d) : 0;
}

// The map rule: the door's amount grows by `amount` (a new door starts at it).
void addTo(Bets& map, const std::string& door, Gold::Amount amount) {
    // The lookup comes before map[door], which would create the entry. With door "2" at "500",
    // adding 300 stores "800"; with no entry it stores "300".
    auto found = map.find(door);
    map[door] = std::to_string(found == map.end() ? amount : Gold::sum(amountOf(found->second), amount));
}

// Doors missing from betTotal are left as they are on the panel, so this cannot clear a label.
void showTotals(const Table& t) {
    if (!t.panel || !t.scene) return;
    for (const auto& [door, total] : t.scene->betTotal) t.panel->updateMoneyTotal(door, total);
}

void showUserAmounts(const Table& t, const XocDiaSeating& seat) {
    if (!t.panel) return;
    for (const auto& [door, amount] : seat.betMap) t.panel->updateMoneyUser(door, amount);
}

// "/Name/ bán /gold/ cửa /1/!" and its like, with the name, the amount with the currency word and the door's side.
std::string saleText(std::string text, const std::string& name, Gold::Amount amount, Gold::Amount door) {
    // The name is escaped so that characters in it are not read as text markup. Door 1 reads
    // "chẵn" and any other number "lẻ".
    text = Utils::replaceAll(std::move(text), "/Name/", engine::Markup::escape(name));
    text = Utils::replaceAll(std::move(text), "/gold/", Utils::formatNumber(amount) + " " + GameApplication::COIN);
    return Utils::replaceAll(std::move(text), "/1/", door == 1 ? "chẵn" : "lẻ");
}

// --- the rows ------------------------------------------------------------------------------------------------------

void startgame(Table& t, JSONNode&) {
    showBanker(t, false);
    // The last round's marks go as the bowl shakes again.
    for (const auto& seat : t.game.players) seat->clearResult();
    // The bowl reopens the gate when its shake ends; the gate's own timer does too, should the scene go meanwhile.
    TableGate::hold(XocDiaMessages::SHAKE_GATE_SECONDS);
    if (t.panel) {
        // A sale mark left over from the last hand would make the doors refuse bets in the new
        // one.
        t.panel->saleRunning = false;
        t.panel->xocdia();
    }
}

// Adds one seat's bet to its betMap, its chips and the table's totals, then lowers its gold once
// by the sum. For example "Num" 1;5; with "M" 1000;500; adds 1000 to door 1 and 500 to door 5, and
// the gold changes by -1500. Items that are skipped do not count in the sum.
void bet(Table& t, JSONNode& message) {
    auto seat = TableRecords::seatNamed(t.game, message, "N", "Xoc Dia bet");
    XocDiaSeating* bets = XocDiaSeats::of(seat.get());
    if (!bets) return;
    const auto doors = XocDiaRules::splitList(message.getString("Num"));
    const auto amounts = XocDiaRules::splitList(message.getString("M"));
    // Items are paired by index, so lists of unequal length cannot be matched; the return comes
    // before any sound, chip or amount changes.
    if (doors.size() != amounts.size()) {
        Debug::LogWarning(
            fmt::format("Xoc Dia bet: {} doors and {} amounts; the bet is left out", doors.size(), amounts.size()));
        return;
    }
    SoundManager::play_to();
    Gold::Amount sum = 0;
    for (std::size_t i = 0; i < doors.size(); ++i) {
        const int door = doorOf(doors[i]);
        Gold::Amount amount = 0;
        if (!door || !XocDiaRules::parseAmount(amounts[i], amount)) {
            Debug::LogWarning("Xoc Dia bet: an item names no door or no amount; it is left out");
            continue;
        }
        // The key is rebuilt from the parsed number, so different spellings of one door share an
        // entry.
        const std::string key = std::to_string(door);
        addTo(bets->betMap, key, amount);
        // The last argument asks for the flight from the seat; stable passes false for bets that
        // already lie there.
        bets->datcuoc_xocdia(door, amount, true);
        if (t.scene) addTo(t.scene->betTotal, key, amount);
        sum = Gold::sum(sum, amount);
    }
    showTotals(t);
    seat->updateGoldWithAnimation(Gold::difference(0, sum), Player::GOLD_COUNT_SECONDS);
    if (!isUser(t, *seat)) return;
    // A new bet of the user ends the offer to repeat the old ones. The copy and the XocDiaRebet
    // record go together, just as unbet and finish fill them together.
    bets->cloneBet.clear();
    XocDiaRebet::forget();
    showUserAmounts(t, *bets);
    // The chips follow what is left of the user's gold, the chosen one kept.
    if (t.panel) {
        // The chip values are worked out first, because changeBackground sets the amount of a door
        // bet for the chosen chip.
        t.panel->getValue();
        t.panel->changeBackground(t.panel->chosenChip());
    }
}

// Undoes the seat's bets of this hand. If the seat has "1" at 1000 and "5" at 500 and the table's
// total on door 1 is 4000, that total falls to 3000, door 5 falls by 500 and the seat's gold rises
// by 1500. The user's bets are copied to cloneBet first, so that they can be placed again.
void unbet(Table& t, JSONNode& message) {
    auto seat = TableRecords::seatNamed(t.game, message, "N", "Xoc Dia unbet");
    XocDiaSeating* bets = XocDiaSeats::of(seat.get());
    if (!bets) return;
    const bool user = isUser(t, *seat);
    Gold::Amount sum = 0;
    for (const auto& [door, amount] : bets->betMap) {
        const Gold::Amount a = amountOf(amount);
        sum = Gold::sum(sum, a);
        if (user) bets->cloneBet[door] = amount;
        // Sum and copy are done by now, so the gold comes back even without a scene.
        if (!t.scene) continue;
        auto total = t.scene->betTotal.find(door);
        if (total == t.scene->betTotal.end()) continue;
        // An entry that falls to 0 stays in the map as "0", and passing that to the panel hides
        // the label.
        total->second = std::to_string(Gold::difference(amountOf(total->second), a));
        if (t.panel) t.panel->updateMoneyTotal(door, total->second);
    }
    // Cleared after the loop, which reads the amounts from this map.
    bets->betMap.clear();
    bets->huycuoc();
    seat->updateGoldWithAnimation(sum, Player::GOLD_COUNT_SECONDS);
    if (!user || !t.user) return;
    XocDiaRebet::remember(*t.user);
    if (t.panel) {
        t.panel->thisPlayerUpdate();
        t.panel->getValue();
        // Goes back to the first chip, whereas bet keeps the chosen one.
        t.panel->changeBackground(0);
    }
}

void dc(Table& t, JSONNode& message) {
    std::vector<Card> cards;
    if (const JSONNode* codes = message.getArray("Arr")) {
        // The list is bounded by the game's hand size before decoding, so an overlong message
        // cannot make more cards than a hand holds. A missing "Arr" leaves the cards empty.
        const JSONNode bounded = CardCodes::bounded(*codes, t.game.handCards(), "play");
        for (const JSONNode& code : bounded.items()) cards.push_back(Card::decode_tienlen(code.asInt()));
    }
    // A single card whose N is 15 has a sound of its own, two or more cards share another, and the
    // rest, an empty list included, get the plain one. The sound plays even if "N" matches no
    // seat.
    if (cards.size() == 1 && cards[0].N == 15)
        SoundManager::playHaiNeAudio();
    else if (cards.size() >= 2)
        SoundManager::playListAudio();
    else
        SoundManager::playDanhbai();
    if (auto seat = t.game.getPlayer(message.getString("N")))
        seat->danhbaiTienlen(cards, message.getInt("MC"), message.getString("NN"));
}

// Ends the hand in a fixed order: hold the gate, open the bowl and light the doors, settle the
// seats, empty the totals, then pass the results to the game. The seats must be settled while
// their betMap still holds the bets.
void finish(Table& t, JSONNode& message) {
    if (t.panel) {
        t.panel->muacua = false;
        t.panel->saleRunning = false;
    }
    TableGate::hold(XocDiaMessages::FINISH_GATE_SECONDS);
    // Runs as the gate's hold runs out. The panel is looked up again from the game, because the
    // scene may have gone in those seconds.
    t.game.laterAs<GameXocDia>(XocDiaMessages::FINISH_GATE_SECONDS, [](GameXocDia& g) {
        if (auto* panel = GameSceneXocDia::panelOf(g.gameScene.get())) panel->updateLamCai();
    });
    auto parsed = TableRecords::data(message);
    // Data that is no array counts as an empty list, so the bowl still opens and the game still
    // finishes.
    const JSONNode results = parsed && parsed->isArray() ? std::move(*parsed) : JSONNode::array();
    const int r = message.getInt("result");
    if (t.panel) {
        // The board takes the result as text, the bowl and the doors as a number.
        t.panel->setImgResult(message.getString("result"));
        t.panel->mobat(r);
        t.panel->finish(r);
    }
    for (const JSONNode& item : results.items()) {
        if (!item.isObject()) continue;
        auto seat = TableRecords::seatNamed(t.game, item, "N", "Xoc Dia finish");
        XocDiaSeating* bets = XocDiaSeats::of(seat.get());
        if (!bets) continue;
        // The amounts are read from a copy, so the results handed on at the end stay as they came.
        JSONNode entry = item;
        const Gold::Amount won = Gold::change(entry, "M");
        // The server's figure replaces the gold that bet and unbet had been counting.
        seat->ag = Gold::amount(entry, "AG");
        if (isUser(t, *seat)) {
            // A result of 0 gets the same sound as a loss.
            if (won >= 1)
                SoundManager::playNhatAudio();
            else
                SoundManager::playBetAudio();
            // Must come before betMap is cleared below, or there would be nothing left to bet
            // again.
            for (const auto& [door, amount] : bets->betMap) bets->cloneBet[door] = amount;
            if (t.user) XocDiaRebet::remember(*t.user);
        }
        bets->betMap.clear();
        bets->finishXocDia(r, won, seat->ag);
    }
    if (t.scene) t.scene->betTotal.clear();
    if (t.panel) {
        t.panel->textTotalMoneyUpdate();
        t.panel->thisPlayerUpdate();
        t.panel->getValue();
        t.panel->changeBackground(0);
    }
    Tracking::sendInfoFinish(results);
    t.game.finishThisGame(results);
}

// Rebuilds the table from a snapshot, as after joining in mid-hand: state and clock, history, then
// the bets of the seats. Data that is no object changes nothing. An unknown "S" leaves the state
// alone, but history and bets are still taken.
void stable(Table& t, JSONNode& message) {
    auto snapshot = TableRecords::data(message);
    if (!snapshot || !snapshot->isObject()) return;
    XocDiaAnim* bowl = t.panel ? t.panel->xocDiaAnim.get() : nullptr;
    const Strings& texts = *Strings::instance();
    switch (snapshot->getInt("S")) {
        case 0:
            t.game.setState(Game::State::WAITING);
            notice(t, texts.xocdia_status0());
            showBanker(t, true);
            break;
        case 1:
            t.game.setState(Game::State::PLAYING);
            if (bowl) bowl->countDown(snapshot->getInt("T"));
            notice(t, texts.xocdia_status1());
            showBanker(t, false);
            break;
        case 2: {
            showBanker(t, false);
            t.game.setState(Game::State::MUABANCUA);
            // The sale is read from the outer message, not from the snapshot. Without it both
            // numbers stay 0 and the general sale notice is shown.
            JSONNode* sale = message.getObject("TS");
            const Gold::Amount m = sale ? Gold::amount(*sale, "M") : 0;
            const Gold::Amount d = sale ? sale->getLong("N") : 0;
            if (bowl) bowl->countDown(snapshot->getInt("T"));
            notice(t, m >= 1 && d >= 1 ? saleText(texts.xocdia_status2(), "", m, d) : texts.xocdia_status3());
            break;
        }
        default:
            break;
    }
    if (t.panel)
        for (const auto& code : XocDiaRules::splitList(snapshot->getString("H"))) t.panel->setImgResult(code);

    // The snapshot holds the whole hand: what the seats showed before it goes, without flight.
    t.game.clearBets();
    if (JSONNode* seats = snapshot->getArray("ArrP"))
        for (JSONNode& entry : seats->items()) {
            auto seat = TableRecords::seatNamed(t.game, entry, "N", "Xoc Dia snapshot");
            XocDiaSeating* part = XocDiaSeats::of(seat.get());
            if (!part) continue;
            seat->D = entry.getInt("D");
            seat->updateView();
            if (JSONNode* bets = entry.getArray("Arr"))
                for (JSONNode& b : bets->items()) {
                    const int door = doorOf(b.getString("N"));
                    Gold::Amount amount = 0;
                    if (!door || !XocDiaRules::parseAmount(b.getString("M"), amount)) {
                        Debug::LogWarning("Xoc Dia snapshot: a bet names no door or no amount; skipped");
                        continue;
                    }
                    const std::string key = std::to_string(door);
                    // This adds to what is there, so the old bets had to be cleared above: a 500
                    // left over plus the same 500 in the snapshot would read 1000.
                    addTo(part->betMap, key, amount);
                    part->datcuoc_xocdia(door, amount, false);
                    if (t.scene) addTo(t.scene->betTotal, key, amount);
                }
        }
    showTotals(t);
    // Comes after the seats are filled, so that the user's betMap already holds the snapshot's
    // bets.
    if (t.user) {
        showUserAmounts(t, *t.user);
        XocDiaRebet::restore(*t.user);
    }
}

void ctable(Table& t, JSONNode&) {
    if (!t.panel) return;
    if (t.panel->num_chan) t.panel->num_chan->setText("0");
    if (t.panel->num_le) t.panel->num_le->setText("0");
}

void dealer(Table& t, JSONNode& message) {
    const std::string name = message.getString("data");
    if (name.empty()) return;
    // A name at no seat returns before any mark changes, so the present banker keeps it.
    auto banker = TableRecords::seatNamed(t.game, message, "data", "Xoc Dia dealer");
    if (!banker) return;
    // The mark is taken from the whole table first, which leaves the new banker as the one seat
    // with D at 1.
    for (const auto& seat : t.game.players) {
        seat->D = 0;
        seat->updateView();
    }
    banker->D = 1;
    banker->updateView();
    if (isUser(t, *banker) && t.panel) t.panel->updateLamCai();
    notice(t, Utils::replaceAll(Strings::instance()->xocdia_msg_lamcai(), "/Name/", engine::Markup::escape(name)));
}

// Takes the mark from the user's seat alone and leaves both selling modes before the banker button
// is refreshed.
void canceldealer(Table& t, JSONNode&) {
    if (ThisPlayer* me = t.game.thisPlayer.get()) {
        me->D = 0;
        me->updateView();
    }
    if (!t.panel) return;
    t.panel->bancua = false;
    t.panel->huybancua = false;
    t.panel->updateLamCai();
}

bool userIsBanker(const Table& t) {
    return t.game.thisPlayer && t.game.thisPlayer->D == 1;
}

// The banker's panel turns to selling and the other players' to buying. From here saleRunning
// keeps the doors from taking bets; finish or the next startgame drops it.
void startsell(Table& t, JSONNode&) {
    if (t.panel) {
        t.panel->saleRunning = true;
        if (userIsBanker(t))
            t.panel->sellbet();
        else
            t.panel->buybet();
        if (t.panel->xocDiaAnim) t.panel->xocDiaAnim->countDown(XocDiaMessages::SALE_SECONDS);
    }
    notice(t, Strings::instance()->xocdia_msg_bancua());
}

void cancelsell(Table& t, JSONNode&) {
    if (t.panel) t.panel->huybancua = false;
}

// A door has been put up for sale: the banker's own panel leaves the selling mode, while the
// others are offered the purchase.
void sellbet(Table& t, JSONNode& message) {
    const std::string text = saleText(Strings::instance()->xocdia_status2(), message.getString("N"),
                                      Gold::amount(message, "M"), message.getLong("Num"));
    if (t.panel) {
        if (userIsBanker(t)) {
            t.panel->bancua = false;
            t.panel->updateLamCai();
        } else {
            t.panel->buybet();
        }
    }
    // Comes after the panel calls, so that the banker button ends up hidden during a hand whatever
    // they did to it.
    if (handRunning(t)) showBanker(t, false);
    notice(t, text);
}

// The sale is settled, so the panel leaves the buying mode whoever the buyer was.
void buybet(Table& t, JSONNode& message) {
    if (t.panel) {
        t.panel->muacua = false;
        t.panel->updateLamCai();
    }
    if (handRunning(t)) showBanker(t, false);
    notice(t, saleText(Strings::instance()->xocdia_msg_muacua(), message.getString("N"), Gold::amount(message, "M"),
                       message.getLong("Num")));
}

void jtable(Table& t, JSONNode&) {
    if (handRunning(t)) showBanker(t, false);
}

// Wraps a plain handler as a router row. The cast gives null when the game has no scene or one of
// another class, and the handler then runs on the model alone.
MessageRow::Handler run(Handler handler) {
    return TableRows::onModel<GameXocDia>("Xoc Dia", [handler](GameXocDia& game, JSONNode& message) {
        auto* scene = dynamic_cast<GameSceneXocDia*>(game.gameScene.get());
        Table t{game, scene, GameSceneXocDia::panelOf(scene), XocDiaSeats::user(game)};
        handler(t, message);
    });
}

}  // namespace

// A new message needs a handler with the Handler signature and an entry here. Entries marked
// `alone` replace the common row of the same evt; the others build on what it has done, so finish,
// for one, must not be marked.
std::vector<GameRow> XocDiaMessages::rows() {
    constexpr auto alone = CommonRow::Skipped;
    return {
        {"startgame", run(&startgame)},
        {"bet", run(&bet), ANY_STATE, alone},
        {"unbet", run(&unbet), ANY_STATE, alone},
        {"dc", TableRows::duringAHand(run(&dc)), ANY_STATE, alone},
        {"finish", run(&finish)},
        {"stable", run(&stable)},
        {"ctable", run(&ctable)},
        {"dealer", run(&dealer), ANY_STATE, alone},
        {"canceldealer", run(&canceldealer), ANY_STATE, alone},
        {"startsell", run(&startsell), ANY_STATE, alone},
        {"cancelsell", run(&cancelsell), ANY_STATE, alone},
        {"sellbet", run(&sellbet), ANY_STATE, alone},
        {"buybet", run(&buybet), ANY_STATE, alone},
        {"jtable", run(&jtable)},
    };
}

// Every declared outgoing message as the game server reads it: its channel text, field by field, with the values a
// site gives; the states each table message may go in; and the connection refusing, as devserver sees it, a table
// message the open table's state does not allow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppSends.h"
#include "base/Gold.h"
#include "commerce/CommerceSends.h"
#include "games/betting/BettingSends.h"
#include "games/chan/ChanSends.h"
#include "games/maubinh/MauBinhSends.h"
#include "games/meld/MeldSends.h"
#include "games/shedding/SheddingSends.h"
#include "games/xocdia/XocDiaSends.h"
#include "json/JSONNode.h"
#include "lobby/LobbySends.h"
#include "minigames/MiniGameSends.h"
#include "roulette/RouletteSends.h"
#include "session/SessionSends.h"
#include "session/SessionTestSupport.h"
#include "table/TableSends.h"

using namespace session_test;

namespace {

// Makes an array node from plain ints, for messages that take a list of cards or mail ids. They go
// out bare with spaces inside the brackets: codes({4, 5}) becomes [ 4, 5 ].
JSONNode codes(std::initializer_list<int> values) {
    JSONNode list = JSONNode::array();
    for (int v : values) list.append(v);
    return list;
}

// One message and what is expected of it. message and declared both come from the declaration
// under test: the node it builds from sample values and the channel it reports. channel and text
// are written by hand in the row, so a declaration that changes its channel, a field name, the
// order of its fields or a fixed value no longer matches.
struct Layout {
    const char* about;
    Channel channel;
    Channel declared;
    JSONNode message;
    const char* text;  // the channel text the server reads
};

// A gold amount and an id past 32 bits go out whole; the channel text writes bare only what reads as a 32-bit
// whole number, so these travel as strings (and a lottery number "07" bare, as 7).
constexpr Gold::Amount BIG = 5'000'000'000LL;
// Differs from BIG so that a message taking both, such as the football bet, would show them if
// they were swapped.
constexpr Gold::Id BIG_ID = 9'000'000'001LL;

// The session's own sends.
std::vector<Layout> sessionLayouts() {
    // Names and chat lines made of digits must stay quoted: "0123" sent bare would lose its
    // leading zero and name somebody else, and a chat line "007" would arrive as 7. The event
    // itself may be a text or a number, as the mail list's 15 shows. Both chat names go out, the
    // login name in "Name" and the shown one in "NName".
    return {
        {"game choice", SERVICE, SessionSends::selectGame.channel(), SessionSends::selectGame(8005),
         R"({"evt":"selectG", "gameid":8005})"},
        {"room choice", SERVICE, SessionSends::selectRoom.channel(), SessionSends::selectRoom(8005, 3),
         R"({"evt":"selectR", "gameid":8005, "id":3})"},
        {"mail list", SERVICE, SessionSends::queryMail.channel(), SessionSends::queryMail(10, 1),
         R"({"evt":15, "T":10, "P":1})"},
        {"cash-out history", SERVICE, SessionSends::cashOutHistory.channel(), SessionSends::cashOutHistory(),
         R"({"evt":"getListCashOut"})"},
        {"gold", SERVICE, SessionSends::userGold.channel(), SessionSends::userGold(), R"({"evt":"uag"})"},
        {"logout", SERVICE, SessionSends::logout.channel(), SessionSends::logout(), R"({"evt":"logout"})"},
        {"ready", TABLE, SessionSends::ready.channel(), SessionSends::ready(), R"({"evt":"rtable"})"},
        {"start", TABLE, SessionSends::start.channel(), SessionSends::start(), R"({"evt":"sgame"})"},
        {"kick a numeric name", TABLE, SessionSends::kick.channel(), SessionSends::kick("0123"),
         R"({"evt":"ktable", "Name":"0123"})"},
        {"table chat", TABLE, SessionSends::chat.channel(), SessionSends::chat("Minh Khoa", "Thu Hà", "007", "*f3"),
         R"({"evt":"chattable", "Name":"Minh Khoa", "NName":"Thu Hà", "Data":"007", "T":"*f3"})"},
    };
}

// The application shell: the answers to the login data and to a reconnection, a store receipt.
std::vector<Layout> appLayouts() {
    // The version is passed as the text "2.2" but goes out as a bare number, unlike the other two
    // texts of the same message. A reconnection takes the table first and the game second; both
    // are plain ints, so the compiler would not notice them exchanged, but this row would.
    return {
        {"referrer", SERVICE, AppSends::referrer.channel(), AppSends::referrer("fb", "a@b.vn", "2.2"),
         R"({"evt":"ref", "data":"fb", "email":"a@b.vn", "version":2.2})"},
        {"after the login data", SERVICE, AppSends::afterLogin.channel(), AppSends::afterLogin(), R"({"evt":7})"},
        {"reconnect", SERVICE, AppSends::reconnect.channel(), AppSends::reconnect(9275, 8007),
         R"({"evt":"reconnect", "tableid":9275, "gameid":8007})"},
        {"another table", SERVICE, AppSends::searchAgain.channel(), AppSends::searchAgain(), R"({"evt":"searchTRe"})"},
        {"store receipt", SERVICE, AppSends::storeReceipt.channel(), AppSends::storeReceipt("TUlJ"),
         R"({"evt":"iap_ios", "receipt_encoded64":"TUlJ"})"},
    };
}

// The table core.
std::vector<Layout> tableLayouts() {
    // The invitation list and the invitation share the event "ivp" and are told apart by "T": 0
    // asks for the list at a stake, 1 names one player in "OID". The setting fills in "Vip" and
    // "T" as 0 by itself. The chat line here uses the same event as the session's table chat, but
    // without "NName" and "T".
    return {
        {"stake options", SERVICE, TableSends::stakeOptions.channel(), TableSends::stakeOptions(),
         R"({"evt":"pctable"})"},
        {"invitation list", SERVICE, TableSends::inviteList.channel(), TableSends::inviteList(BIG),
         R"({"evt":"ivp", "T":0, "AG":"5000000000"})"},
        {"invitation", SERVICE, TableSends::invite.channel(), TableSends::invite(BIG_ID, 100),
         R"({"evt":"ivp", "T":1, "OID":"9000000001", "AG":100})"},
        {"VIP step", SERVICE, TableSends::vipUp.channel(), TableSends::vipUp(), R"({"evt":"uvip", "vip":1})"},
        {"table setting", TABLE, TableSends::setting.channel(), TableSends::setting(500, 5000),
         R"({"evt":"setting", "M":500, "AG":5000, "Vip":0, "T":0})"},
        {"selected-player chat", TABLE, TableSends::chatLine.channel(), TableSends::chatLine("Bảo", "12"),
         R"({"evt":"chattable", "Name":"Bảo", "Data":"12"})"},
    };
}

// The lobby.
std::vector<Layout> lobbyLayouts() {
    // The stake of 5000000000 is above 2147483647, so "M" is quoted, while the game id 8005 stays
    // bare. "D" and "S" are constants of the declaration, not values the caller gives. The invited
    // friends travel as one comma-separated text, not as an array.
    return {
        {"quick join", SERVICE, LobbySends::quickJoin.channel(), LobbySends::quickJoin(8005),
         R"({"evt":"searchT", "gameid":8005})"},
        {"play at a stake", SERVICE, LobbySends::playAtStake.channel(), LobbySends::playAtStake(BIG),
         R"({"evt":"playnow", "D":0, "M":"5000000000", "S":0})"},
        {"friends invited", SERVICE, LobbySends::invitedFriends.channel(), LobbySends::invitedFriends("1,2"),
         R"({"evt":"inviteF", "data":"1,2"})"},
    };
}

// The shop, the mail, the chat rooms, the bonuses and the profile.
std::vector<Layout> commerceLayouts() {
    // Many of these share a numeric event, so the "T" beside it carries the meaning. For mail
    // under 15, T is 1 for read, 2 for gold taken, 3 for deleted and 7 for sent, all fixed by the
    // declaration; for chat under 16, the caller passes it. Account names, phone numbers and
    // passwords stay quoted even when they would fit a 32-bit number, such as "123456". The
    // profile takes three values and fills in the rest of its fields itself.
    return {
        {"phone card", SERVICE, CommerceSends::cashOut.channel(), CommerceSends::cashOut(BIG, "VIETTEL"),
         R"({"evt":"cashout", "M":"5000000000", "T":"VIETTEL"})"},
        {"cash-out deleted", SERVICE, CommerceSends::deleteCashOut.channel(), CommerceSends::deleteCashOut(BIG_ID),
         R"({"evt":"deleteCardByID", "ID":"9000000001"})"},
        {"gold transfer to a numeric account", SERVICE, CommerceSends::transferGold.channel(),
         CommerceSends::transferGold(BIG, "0987"), R"({"evt":10, "AG":"5000000000", "Name":"0987"})"},
        {"mail read", SERVICE, CommerceSends::mailRead.channel(), CommerceSends::mailRead(BIG_ID),
         R"({"evt":15, "T":1, "ID":"9000000001"})"},
        {"mail gold taken", SERVICE, CommerceSends::mailTakeGold.channel(), CommerceSends::mailTakeGold(codes({4, 5})),
         R"({"evt":15, "T":2, "Arr":[ 4, 5 ]})"},
        {"mail deleted", SERVICE, CommerceSends::mailDelete.channel(), CommerceSends::mailDelete(codes({6})),
         R"({"evt":15, "T":3, "Arr":[ 6 ]})"},
        {"mail sent", SERVICE, CommerceSends::mailSend.channel(), CommerceSends::mailSend("007", "12 giờ"),
         R"({"evt":15, "T":7, "NN":"007", "D":"12 giờ"})"},
        {"lobby chat", SERVICE, CommerceSends::chatLine.channel(), CommerceSends::chatLine(1, "Khoa#07", "123"),
         R"({"evt":16, "T":1, "N":"Khoa#07", "D":"123"})"},
        {"private chat", SERVICE, CommerceSends::chatPrivate.channel(),
         CommerceSends::chatPrivate(3, "Khoa#07", "Hà", "chào"),
         R"({"evt":16, "T":3, "N":"Khoa#07", "NN":"Hà", "D":"chào"})"},
        {"game chat", SERVICE, CommerceSends::chatGame.channel(), CommerceSends::chatGame(2, "Khoa#12", 8005, "hi"),
         R"({"evt":16, "T":2, "N":"Khoa#12", "G":8005, "D":"hi"})"},
        {"daily bonus", SERVICE, CommerceSends::dailyBonus.channel(), CommerceSends::dailyBonus(3),
         R"({"evt":"dp", "day":3})"},
        {"daily spin", SERVICE, CommerceSends::dailySpin.channel(), CommerceSends::dailySpin(),
         R"({"evt":"siamdaily"})"},
        {"avatar", SERVICE, CommerceSends::changeAvatar.channel(), CommerceSends::changeAvatar(12),
         R"({"evt":"changea", "A":12})"},
        {"profile", SERVICE, CommerceSends::profile.channel(), CommerceSends::profile("Khoa", "0901", "11/11/1989"),
         R"({"evt":"pf", "G":1, "N":"Khoa", "Id":"", "M":"0901", "J":"", "A":"", "E":"", "D":"11/11/1989"})"},
        {"a name for a social account", SERVICE, CommerceSends::registerName.channel(),
         CommerceSends::registerName("123456"), R"({"evt":"RUF", "U":"123456"})"},
        {"new password", SERVICE, CommerceSends::changePassword.channel(),
         CommerceSends::changePassword("111111", "222222"), R"({"evt":"changepass", "OP":"111111", "NP":"222222"})"},
    };
}

// The roulette.
std::vector<Layout> rouletteLayouts() {
    // Amounts and numbers go as two texts with a semicolon after each entry, the last one
    // included. The id is past 32 bits, so it must come out quoted with all its digits.
    return {
        {"roulette bets", SERVICE, RouletteSends::bets.channel(), RouletteSends::bets("100;50;", "7;0;"),
         R"({"evt":"rlm", "OV":"100;50;", "Num":"7;0;"})"},
        {"roulette spin shown", SERVICE, RouletteSends::spinShown.channel(), RouletteSends::spinShown(BIG_ID),
         R"({"evt":"frl", "id":"9000000001"})"},
    };
}

// The mini-games.
std::vector<Layout> miniGameLayouts() {
    // The lottery bet takes its type and number as texts, yet both go out bare: "75" as 75 and
    // "07" as 7. This is the opposite of a name or a chat line, so a field's treatment depends on
    // the message it belongs to. In the football bet the amount and the id are quoted for their
    // size and the small "Bet" is not.
    return {
        {"football bet", SERVICE, MiniGameSends::footballBet.channel(), MiniGameSends::footballBet(BIG, 2, BIG_ID),
         R"({"evt":"fb", "AG":"5000000000", "Bet":2, "ID":"9000000001"})"},
        {"lottery bet", SERVICE, MiniGameSends::lotteryBet.channel(), MiniGameSends::lotteryBet("75", 1000, "07"),
         R"({"evt":"xs", "T":75, "AG":1000, "N":7})"},
        {"slot spin", SERVICE, MiniGameSends::slotSpin.channel(), MiniGameSends::slotSpin(9, 1),
         R"({"evt":"slotstart", "R":9, "U":1})"},
        {"slot bonus done", SERVICE, MiniGameSends::slotBonusDone.channel(), MiniGameSends::slotBonusDone(),
         R"({"evt":"slotminifinish"})"},
    };
}

// Xoc Dia.
std::vector<Layout> xocDiaLayouts() {
    // One declaration serves a single bet and a doubled one. The texts "500" and "2" read as
    // numbers and go bare; lists such as "100;200;" do not, so they stay quoted under the same
    // field names. Taking bets back sends a fixed "N" of 0.
    return {
        {"door bet", TABLE, XocDiaSends::bet.channel(), XocDiaSends::bet("500", "2"),
         R"({"evt":"bet", "M":500, "N":2})"},
        {"doubled bets", TABLE, XocDiaSends::bet.channel(), XocDiaSends::bet("100;200;", "1;4;"),
         R"({"evt":"bet", "M":"100;200;", "N":"1;4;"})"},
        {"bets taken back", TABLE, XocDiaSends::unbet.channel(), XocDiaSends::unbet(), R"({"evt":"unbet", "N":0})"},
        {"banker", TABLE, XocDiaSends::dealer.channel(), XocDiaSends::dealer(), R"({"evt":"dealer"})"},
        {"banker given up", TABLE, XocDiaSends::cancelDealer.channel(), XocDiaSends::cancelDealer(),
         R"({"evt":"canceldealer"})"},
        {"door for sale", TABLE, XocDiaSends::sellDoor.channel(), XocDiaSends::sellDoor(), R"({"evt":"sellbet"})"},
        {"sale cancelled", TABLE, XocDiaSends::cancelSale.channel(), XocDiaSends::cancelSale(),
         R"({"evt":"cancelsell"})"},
        {"door bought", TABLE, XocDiaSends::buyDoor.channel(), XocDiaSends::buyDoor(), R"({"evt":"buybet"})"},
        {"leave after the hand", TABLE, XocDiaSends::leaveAfterHand.channel(), XocDiaSends::leaveAfterHand(),
         R"({"evt":"autoExit"})"},
    };
}

// The betting tables.
std::vector<Layout> bettingLayouts() {
    // The raise appears twice because its amount changes form with its size: 2500 goes out as a
    // number, 5000000000 as a string in the same field. The other actions carry no value, so their
    // event alone tells the server what was chosen.
    return {
        {"fold", TABLE, BettingSends::fold.channel(), BettingSends::fold(), R"({"evt":"bd"})"},
        {"call or check", TABLE, BettingSends::callOrCheck.channel(), BettingSends::callOrCheck(), R"({"evt":"bt"})"},
        {"raise", TABLE, BettingSends::raise.channel(), BettingSends::raise(2500), R"({"evt":"bm", "M":2500})"},
        {"raise past 32 bits", TABLE, BettingSends::raise.channel(), BettingSends::raise(BIG),
         R"({"evt":"bm", "M":"5000000000"})"},
        {"all in", TABLE, BettingSends::allIn.channel(), BettingSends::allIn(), R"({"evt":"ba"})"},
        {"leave after the hand", TABLE, BettingSends::leaveAfterHand.channel(), BettingSends::leaveAfterHand(),
         R"({"evt":"autoExit"})"},
        {"Xi To face-up card", TABLE, BettingSends::faceUp.channel(), BettingSends::faceUp(27),
         R"({"evt":"fc", "C":27})"},
    };
}

// Tien Len and Sam.
std::vector<Layout> sheddingLayouts() {
    // The Sam answer treats its two texts differently: the name "007" keeps its quotes, while the
    // answer goes out as a bare 2 for declared or 1 for declined.
    return {
        {"pass", TABLE, SheddingSends::pass.channel(), SheddingSends::pass(), R"({"evt":"cc"})"},
        {"play", TABLE, SheddingSends::play.channel(), SheddingSends::play(codes({12, 13, 14})),
         R"({"evt":"dc", "Arr":[ 12, 13, 14 ]})"},
        // A login name of digits keeps its leading zero.
        {"Sam declared", TABLE, SheddingSends::samAnswer.channel(), SheddingSends::samAnswer("007", "2"),
         R"({"evt":"asam", "N":"007", "sam":2})"},
        {"Sam declined", TABLE, SheddingSends::samAnswer.channel(), SheddingSends::samAnswer("lan", "1"),
         R"({"evt":"asam", "N":"lan", "sam":1})"},
    };
}

// Mau Binh.
std::vector<Layout> mauBinhLayouts() {
    // A full hand of thirteen cards is sent in the order given, so the server can read the
    // arrangement from the positions. The two jackpot messages have the same text and differ only
    // in their channel, which is why the rows compare the channel as well.
    return {
        {"hand submitted", TABLE, MauBinhSends::submit.channel(),
         MauBinhSends::submit(codes({1, 2, 3, 17, 18, 19, 20, 21, 40, 41, 42, 43, 44})),
         R"({"evt":"fsc", "Arr":[ 1, 2, 3, 17, 18, 19, 20, 21, 40, 41, 42, 43, 44 ]})"},
        {"submission taken back", TABLE, MauBinhSends::takeBack.channel(), MauBinhSends::takeBack(),
         R"({"evt":"ufsc"})"},
        {"jackpot asked of the service", SERVICE, MauBinhSends::jackpot.channel(), MauBinhSends::jackpot(),
         R"({"evt":"jackpot"})"},
        {"jackpot switch", TABLE, MauBinhSends::jackpotSwitch.channel(), MauBinhSends::jackpotSwitch(),
         R"({"evt":"jackpot"})"},
    };
}

// Chan.
std::vector<Layout> chanLayouts() {
    // Events are reused between games with other contents: "dc" here carries one card as a number
    // in "C", in Ta La a list in "C", and in Tien Len a list in "Arr". The declarations of one
    // game therefore cannot stand in for another's. Refusing a chíu is "ccc", one letter away from
    // the "cc" that passes in Tien Len.
    return {
        {"Chan draw", TABLE, ChanSends::draw.channel(), ChanSends::draw(), R"({"evt":"bc"})"},
        {"Chan eat", TABLE, ChanSends::eat.channel(), ChanSends::eat(17), R"({"evt":"ac", "C":17})"},
        {"Chan discard", TABLE, ChanSends::discard.channel(), ChanSends::discard(96), R"({"evt":"dc", "C":96})"},
        {"Chan pass", TABLE, ChanSends::pass.channel(), ChanSends::pass(), R"({"evt":"np"})"},
        {"Chan chíu refused", TABLE, ChanSends::cancelChiu.channel(), ChanSends::cancelChiu(), R"({"evt":"ccc"})"},
        {"Chan declaration", TABLE, ChanSends::declare.channel(), ChanSends::declare(codes({1, 17})),
         R"({"evt":"fg", "S":[ 1, 17 ]})"},
        {"Chan declared by the server", TABLE, ChanSends::declareForMe.channel(), ChanSends::declareForMe(),
         R"({"evt":"autoX"})"},
    };
}

// Ta La and Dummy.
std::vector<Layout> meldLayouts() {
    // Both games lay cards with "hc", but the shape of "Arr" differs: Ta La sends a list of
    // groups, so a single group is still wrapped as [ [ 5, 6, 7 ] ], while Dummy sends the cards
    // of one group flat. Sending cards differs too: Ta La uses "gc1" with a list, Dummy "gc" with
    // one card and a target "T".
    return {
        {"Ta La discard", TABLE, MeldSends::TaLa::discard.channel(), MeldSends::TaLa::discard(codes({12})),
         R"({"evt":"dc", "C":[ 12 ]})"},
        {"Ta La draw", TABLE, MeldSends::TaLa::draw.channel(), MeldSends::TaLa::draw(), R"({"evt":"bc"})"},
        {"Ta La eat", TABLE, MeldSends::TaLa::eat.channel(), MeldSends::TaLa::eat(codes({30})),
         R"({"evt":"ac", "C":[ 30 ]})"},
        {"Ta La lay", TABLE, MeldSends::TaLa::lay.channel(),
         MeldSends::TaLa::lay(JSONNode::array().append(codes({5, 6, 7}))), R"({"evt":"hc", "Arr":[ [ 5, 6, 7 ] ]})"},
        {"Ta La automatic lay", TABLE, MeldSends::TaLa::layForMe.channel(), MeldSends::TaLa::layForMe(),
         R"({"evt":"autod"})"},
        {"Ta La send", TABLE, MeldSends::TaLa::send.channel(), MeldSends::TaLa::send(codes({8, 21})),
         R"({"evt":"gc1", "Arr":[ 8, 21 ]})"},
        {"Ta La automatic send", TABLE, MeldSends::TaLa::sendForMe.channel(), MeldSends::TaLa::sendForMe(),
         R"({"evt":"autoa"})"},
        {"Dummy draw", TABLE, MeldSends::Dummy::draw.channel(), MeldSends::Dummy::draw(), R"({"evt":"bc"})"},
        {"Dummy discard", TABLE, MeldSends::Dummy::discard.channel(), MeldSends::Dummy::discard(codes({101})),
         R"({"evt":"dc", "C":[ 101 ]})"},
        {"Dummy send", TABLE, MeldSends::Dummy::send.channel(), MeldSends::Dummy::send(14, 1),
         R"({"evt":"gc", "C":14, "T":1})"},
        {"Dummy lay", TABLE, MeldSends::Dummy::lay.channel(), MeldSends::Dummy::lay(codes({3, 4, 5})),
         R"({"evt":"hc", "Arr":[ 3, 4, 5 ]})"},
        {"Dummy automatic lay", TABLE, MeldSends::Dummy::layForMe.channel(), MeldSends::Dummy::layForMe(),
         R"({"evt":"autod"})"},
        {"Dummy knock", TABLE, MeldSends::Dummy::knock.channel(), MeldSends::Dummy::knock(), R"({"evt":"finishU"})"},
    };
}

// Joins the groups into one list for the test below. A new group function has to be named here, or
// its rows are never checked.
std::vector<Layout> layouts() {
    std::vector<Layout> all;
    // Each call of part() returns a fresh vector that lives until its inner loop ends, so its rows
    // can be moved out instead of copied.
    for (auto part :
         {sessionLayouts, appLayouts, tableLayouts, lobbyLayouts, commerceLayouts, rouletteLayouts, miniGameLayouts,
          xocDiaLayouts, bettingLayouts, sheddingLayouts, mauBinhLayouts, chanLayouts, meldLayouts})
        for (Layout& layout : part()) all.push_back(std::move(layout));
    return all;
}

// The comparison is on the whole text, so field order, spacing and quoting count, not just the
// values. The expectations do not stop the loop: one wrong row still lets the others be checked,
// and the trace names it.
TEST(OutgoingMessages, EachDeclaredMessageGoesOutInItsLayoutOnItsChannel) {
    for (const Layout& layout : layouts()) {
        SCOPED_TRACE(layout.about);
        EXPECT_EQ(layout.message.toChannelText(), layout.text);
        EXPECT_EQ(layout.declared, layout.channel);
    }
}

// These values are what the messages' allowedIn() is asked with. NO_TABLE stands outside the row
// of real states, and the rules below treat it as allowed, not as an unknown value.
constexpr int WAITING = 0, PLAYING = 1, VIEWING = 2, MUABANCUA = 3, NO_TABLE = -1;
// The states in which a message without any restriction must be allowed, watching included.
const std::vector<int> EVERY{NO_TABLE, WAITING, PLAYING, VIEWING, MUABANCUA};
// Where the turn buttons show: never to a watching user.
const std::vector<int> SEATED{NO_TABLE, WAITING, PLAYING, MUABANCUA};

// A message with the states it may and may not go in. Both lists are written out, because a rule
// that allowed too much would pass a check of the allowed states alone.
struct StateRule {
    const char* about;
    // A plain function pointer, so that declarations of different types fit in one table.
    bool (*allowedIn)(int state);
    std::vector<int> allowed, refused;
};

// Turns a declared message into an ordinary function from int to bool. The message is a template
// argument taken by reference, so each one gives its own function and no object has to be
// captured.
template <const auto& Message>
bool allowedIn(int state) {
    return Message.allowedIn(state);
}

std::vector<StateRule> stateRules() {
    // Three patterns occur. Starting a hand is allowed only without a table or while waiting. Turn
    // actions such as draw, eat and discard are refused to a viewer alone. The rest go in all five
    // states, among them the automatic lay and the knock. The out-of-range row checks that a value
    // past MUABANCUA, starting with 4, is refused and not taken as unrestricted.
    return {
        {"start", allowedIn<SessionSends::start>, {NO_TABLE, WAITING}, {PLAYING, VIEWING, MUABANCUA}},
        {"ready", allowedIn<SessionSends::ready>, EVERY, {}},
        {"a state value out of range", allowedIn<SessionSends::start>, {}, {4, 31, 99}},
        {"table setting", allowedIn<TableSends::setting>, EVERY, {}},
        {"door bet", allowedIn<XocDiaSends::bet>, EVERY, {}},
        {"raise", allowedIn<BettingSends::raise>, EVERY, {}},
        {"Mau Binh hand submitted", allowedIn<MauBinhSends::submit>, EVERY, {}},
        {"Chan draw", allowedIn<ChanSends::draw>, SEATED, {VIEWING}},
        {"Chan eat", allowedIn<ChanSends::eat>, SEATED, {VIEWING}},
        {"Chan discard", allowedIn<ChanSends::discard>, SEATED, {VIEWING}},
        {"Chan pass", allowedIn<ChanSends::pass>, SEATED, {VIEWING}},
        {"Chan chíu", allowedIn<ChanSends::chiu>, SEATED, {VIEWING}},
        {"Chan chíu refused", allowedIn<ChanSends::cancelChiu>, SEATED, {VIEWING}},
        {"Chan declaration", allowedIn<ChanSends::declare>, EVERY, {}},
        {"Ta La discard", allowedIn<MeldSends::TaLa::discard>, SEATED, {VIEWING}},
        {"Ta La lay", allowedIn<MeldSends::TaLa::lay>, SEATED, {VIEWING}},
        {"Ta La automatic lay", allowedIn<MeldSends::TaLa::layForMe>, EVERY, {}},
        {"Ta La send", allowedIn<MeldSends::TaLa::send>, SEATED, {VIEWING}},
        {"Dummy discard", allowedIn<MeldSends::Dummy::discard>, SEATED, {VIEWING}},
        {"Dummy send", allowedIn<MeldSends::Dummy::send>, SEATED, {VIEWING}},
        {"Dummy knock", allowedIn<MeldSends::Dummy::knock>, EVERY, {}},
    };
}

// Asks the declarations directly, without a connection; the test at the end of the file checks
// that sending obeys the same answer.
TEST(OutgoingMessages, TableMessagesGoOnlyInTheStatesTheirButtonsShowIn) {
    for (const StateRule& rule : stateRules()) {
        SCOPED_TRACE(rule.about);
        for (int state : rule.allowed) EXPECT_TRUE(rule.allowedIn(state)) << "state " << state;
        for (int state : rule.refused) EXPECT_FALSE(rule.allowedIn(state)) << "state " << state;
    }
}

// Lets a test choose the table state that the connection sees. The session asks for the state
// through a callback in SessionContext, so the fixture puts in one that reads its own tableState
// and gives the former one back afterwards.
class OutgoingMessagesSendTest : public SessionTest {
  protected:
    void SetUp() override {
        // The base set-up runs first, so the callback saved on the next line is the one it leaves
        // in place.
        SessionTest::SetUp();
        previousState = SessionContext::current().tableState;
        // The callback reads the member at each call, so a test changes the state by plain
        // assignment, even after connecting.
        SessionContext::current().tableState = [this] { return tableState; };
    }
    void TearDown() override {
        // The installed callback captures this fixture and must not outlive it, so it is replaced
        // before the base class cleans up.
        SessionContext::current().tableState = previousState;
        SessionTest::TearDown();
    }
    // Starts as NO_TABLE.
    int tableState = -1;
    std::function<int()> previousState;
};

// Sends a mix of allowed and refused messages over one connection, then reads the server's own
// record to see which arrived. A false result and a log line alone would not prove that nothing
// had gone out.
TEST_F(OutgoingMessagesSendTest, ATableMessageTheStateRefusesNeverReachesTheServerAndIsLoggedByName) {
    test_support::DevServer server(scenario("session.json"));
    auto client = connect(server, "quiet");
    client->tableId = 77;

    // A hand is running: start is refused in this state, but a kick is not, so the same connection
    // shows both outcomes.
    tableState = PLAYING;
    EXPECT_FALSE(client->send(SessionSends::start));  // the start button shows only between hands
    EXPECT_TRUE(log.contains("table message sgame not sent: the table is PLAYING"));
    EXPECT_TRUE(client->send(SessionSends::userGold));  // the service channel has no table state
    // Arguments after the declaration are passed on to it, so this sends the same message as
    // SessionSends::kick("0123").
    EXPECT_TRUE(client->send(SessionSends::kick, "0123"));
    // A message built beyond its declaration goes under the declaration's name only.
    EXPECT_FALSE(client->sendAs(SessionSends::kick, JSONNode::object().add("evt", "sgame")));
    // The log names the declaration it was sent under, ktable, and not the "sgame" that the node
    // carried.
    EXPECT_TRUE(log.contains("a message sent as ktable is not one: not sent"));
    // Extra fields are accepted as long as the event is still the declaration's own; the added "R"
    // must reach the server.
    EXPECT_TRUE(client->sendAs(SessionSends::kick, SessionSends::kick("Ha").add("R", 1)));
    tableState = WAITING;
    // The very message refused above now goes out, since nothing but the state has changed.
    EXPECT_TRUE(client->send(SessionSends::start));
    // The marker is sent last. Once the server has recorded it, the messages sent before it on
    // this connection have been dealt with, so the counts below are final and need no fixed wait.
    client->sendService(JSONNode::object().add("evt", "marker"));
    ASSERT_TRUE(server.waitForRecord([](const std::vector<std::string>& lines) {
        // The record holds each message as text inside another JSON text, so its quotes appear
        // with a backslash before them, here and in the searches below.
        for (const auto& l : lines)
            if (l.find(R"(\"evt\":\"marker\")") != std::string::npos) return true;
        return false;
    }));

    const auto table = recorded(server, {"GameTransportPacket"});
    // Two kicks and the later start make three. The start tried while PLAYING and the one sent as
    // a kick would raise the count, and with a wrong count the indexes below could not be used,
    // hence the assertion.
    ASSERT_EQ(table.size(), 3u);
    EXPECT_NE(table[0].find(R"({\"evt\":\"ktable\", \"Name\":\"0123\"})"), std::string::npos) << table[0];
    EXPECT_NE(table[1].find(R"({\"evt\":\"ktable\", \"Name\":\"Ha\", \"R\":1})"), std::string::npos) << table[1];
    EXPECT_NE(table[2].find(R"({\"evt\":\"sgame\"})"), std::string::npos) << table[2];
    // The gold request went out once, on the service channel, although the table was in a state
    // that refused the start.
    EXPECT_EQ(recorded(server, {R"(\"evt\":\"uag\")"}).size(), 1u);
}

}  // namespace

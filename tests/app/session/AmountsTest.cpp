// Every amount and id that comes from outside reads whole, whatever its size: the service messages through the
// router (as replay and the tests inject them), and the documents of the web services and catalogues through the
// readers their panels use. One table of values over all of them: a balance, a price or a stake never reads below
// 0, a credit or a win keeps its sign, and nothing wraps or turns into 0 past 2^31.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FlowRig.h"
#include "base/Gold.h"
#include "commerce/BankTransferGold.h"
#include "commerce/board/LeaderBoardItems.h"
#include "commerce/cashout/CashoutTheCao.h"
#include "commerce/cashout/CashoutVatPham.h"
#include "commerce/cashout/GetListCashOut.h"
#include "commerce/payment/SMSSyntax.h"
#include "lobby/login/BootConfig.h"
#include "minigames/football/FootballData.h"
#include "minigames/lottery/LotteryData.h"

namespace {

using namespace flowtest;

// A value as it stands in the JSON text, and what it reads as: as a balance (never below 0) and as a change or
// an id (with its sign).
struct Value {
    // Pasted into the documents as it stands, so a value meant as a JSON string carries its own
    // quotes.
    const char* json;
    Gold::Amount amount;
    Gold::Amount change;
};

// The rows sit around the limits: the largest 32-bit signed value and the one after it, the 64-bit
// end, and a number beyond it that stops at Gold::MAX. Negative values read 0 as a balance and
// keep their sign as a change; digits in quotes count as a number, other text as 0.
const Value VALUES[] = {
    {"0", 0, 0},
    {"2147483647", 2'147'483'647, 2'147'483'647},
    {"2147483648", 2'147'483'648, 2'147'483'648},
    {"3000000000", 3'000'000'000, 3'000'000'000},
    {"9223372036854775807", Gold::MAX, Gold::MAX},
    {"99999999999999999999", Gold::MAX, Gold::MAX},
    {"-5000", 0, -5000},
    {"-3000000000", 0, -3'000'000'000},
    {"\"3000000000\"", 3'000'000'000, 3'000'000'000},
    {"\"abc\"", 0, 0},
};

// Puts the value in place of every $V: {"ag":$V} with -5000 gives {"ag":-5000}. The search goes on
// behind the inserted text, so a value is never scanned again. The text is taken by value and
// serves as the working copy.
std::string with(std::string text, const std::string& value) {
    for (auto at = text.find("$V"); at != std::string::npos; at = text.find("$V", at + value.size()))
        text.replace(at, 2, value);
    return text;
}

// A service message whose document travels as JSON text under "data".
std::string nested(const char* evt, const std::string& data) {
    // The inner document is added as a string, so its quotes are escaped on the way out and the
    // receiver has to parse twice. Fill in $V with with() before calling this, or a quoted value
    // would break the outer text.
    return JSONNode::object().add("evt", evt).add("data", data).toChannelText();
}

// Picks the column of Value a reader is held to: Amount for the balance that never goes below 0,
// Change for the one with its sign.
enum class Kind { Amount, Change };

// One place where a number enters the program: a label for the failure message, the kind of
// number, and a function that feeds in the JSON text and returns what was stored.
struct Reader {
    const char* what;
    Kind kind;
    std::function<Gold::Amount(const std::string& v)> read;
};

class AmountsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The connection and the login data are in place before the home scene opens, so the scene
        // starts with a signed-in user.
        connection->gameId = 8005;
        GameApplication::setConnection(connection);
        GameApplication::user().loginInfo = LoginInfo{"lan", "secret-pw", 502, "127.0.0.1", 8005};
        rig.open(GameApplication::HOMESCENE);
    }
    // Runs a message through the router from a balance of 0 and gives the balance after it.
    static Gold::Amount balanceAfter(const std::string& message) {
        // From 0, a message that sets the balance and one that adds to it both end at the value
        // itself, so a single helper serves both groups of readers.
        GameApplication::user().ag = 0;
        FlowRig::inject(message);
        // Closes a dialog the message may have opened, so it is not still there when the next
        // reader injects its message.
        if (SuperScene* scene = SuperScene::instance()) scene->dismissDialog();
        return GameApplication::user().ag;
    }

    FlowRig rig;
    std::shared_ptr<ServerClient> connection = FlowRig::standInConnection();
};

TEST_F(AmountsTest, EveryMessageAndDocumentReadsItsAmountsAndIdsWhole) {
    // Captured by reference in the readers of ov and id, which look at the user after the message
    // instead of at the balance.
    User& user = GameApplication::user();
    // Each entry varies one number and keeps the rest of its document fixed. To cover a new
    // message or service, add an entry here; the loop at the end runs it against all the values.
    const std::vector<Reader> readers = {
        // The balance set by the server.
        {"uag ag", Kind::Amount,
         [](const std::string& v) { return balanceAfter(with(R"({"evt":"uag","ag":$V})", v)); }},
        {"uag ov", Kind::Amount,
         [&](const std::string& v) {
             // The balance is fixed at 1 here, so only ov carries the value under test.
             FlowRig::inject(with(R"({"evt":"uag","ag":1,"ov":$V})", v));
             return user.ov;
         }},
        {"login data AG", Kind::Amount,
         [](const std::string& v) { return balanceAfter(nested("0", with(R"({"Username":"lan","AG":$V})", v))); }},
        {"login data OV", Kind::Amount,
         [&](const std::string& v) {
             FlowRig::inject(nested("0", with(R"({"Username":"lan","OV":$V})", v)));
             return user.ov;
         }},
        {"login data Userid", Kind::Change,
         [&](const std::string& v) {
             // An id is read as a Change: a negative one has to come back with its sign and not as
             // 0.
             FlowRig::inject(nested("0", with(R"({"Username":"lan","Userid":$V})", v)));
             return user.id;
         }},
        {"roulette spin OV", Kind::Amount,
         [](const std::string& v) { return balanceAfter(with(R"({"evt":"rl","N":5,"id":1,"OV":$V})", v)); }},
        {"lottery bet AG", Kind::Amount,
         [](const std::string& v) { return balanceAfter(with(R"({"evt":"xs","AG":$V})", v)); }},
        {"football bet AG", Kind::Amount,
         [](const std::string& v) { return balanceAfter(with(R"({"evt":"fb","error":0,"AG":$V})", v)); }},
        {"store purchase gold", Kind::Amount,
         [](const std::string& v) {
             return balanceAfter(with(R"({"evt":"iap_ios","status":0,"msg":"ok","gold":$V,"vip":1})", v));
         }},
        // What the server adds to the balance.
        {"roulette round end AG", Kind::Change,
         [](const std::string& v) { return balanceAfter(with(R"({"evt":"frl","AG":$V})", v)); }},
        {"gold added M", Kind::Change,
         [](const std::string& v) { return balanceAfter(with(R"({"evt":"am","M":$V})", v)); }},
        {"gold from mail AG", Kind::Change,
         [](const std::string& v) { return balanceAfter(with(R"({"evt":"31","AG":$V})", v)); }},
        {"gift data", Kind::Change,
         [](const std::string& v) { return balanceAfter(with(R"({"evt":"7","data":$V})", v)); }},
        {"VIP reached AG", Kind::Change,
         [](const std::string& v) { return balanceAfter(with(R"({"evt":"uvip","AG":$V})", v)); }},
        // A mail's gold and id.
        {"mail AG", Kind::Amount,
         [](const std::string& v) {
             FlowRig::inject(nested("20", with(R"([{"Id":1,"T":1,"From":"bob","AG":$V,"Msg":"m"}])", v)));
             // -1 stands for "nothing was stored". No row of VALUES expects -1, so a rejected
             // document always fails the comparison instead of passing as a 0. The readers below
             // use it in the same way.
             return Mail::mails20.empty() ? -1 : Mail::mails20[0].gold;
         }},
        {"mail Id", Kind::Change,
         [](const std::string& v) {
             FlowRig::inject(nested("20", with(R"([{"Id":$V,"T":1,"From":"bob","AG":0,"Msg":"m"}])", v)));
             return Mail::mails20.empty() ? -1 : Mail::mails20[0].id;
         }},
        {"slot Total", Kind::Amount,
         [](const std::string& v) {
             // R carries fifteen numbers, each closed by a semicolon; only Total varies, and it is
             // read back from the static SlotResult.
             FlowRig::inject(with(R"({"evt":"slot","R":"1;2;3;4;5;6;7;8;9;1;2;3;4;5;6;","Total":$V})", v));
             return SlotResult::totalWin;
         }},
        // The catalogues of the shop.
        {"card catalogue name", Kind::Amount,
         [](const std::string& v) {
             // In this catalogue the card's value comes from the "name" field, so a number stands
             // where other lists have text.
             auto items = CashoutTheCao::itemsOf(with(R"([{"name":$V,"cost":1,"type":"VIETTEL"}])", v));
             return items.empty() ? -1 : items[0].value;
         }},
        {"card catalogue cost", Kind::Amount,
         [](const std::string& v) {
             auto items = CashoutTheCao::itemsOf(with(R"([{"name":1,"cost":$V,"type":"VIETTEL"}])", v));
             return items.empty() ? -1 : items[0].cost;
         }},
        {"goods cost", Kind::Amount,
         [](const std::string& v) {
             auto items = CashoutVatPham::itemsOf(with(R"([{"name":"x","cost":$V,"minag":1}])", v));
             return items.empty() ? -1 : items[0].cost;
         }},
        {"goods minag", Kind::Amount,
         [](const std::string& v) {
             auto items = CashoutVatPham::itemsOf(with(R"([{"name":"x","cost":1,"minag":$V}])", v));
             return items.empty() ? -1 : items[0].minag;
         }},
        {"cash-out history Value", Kind::Amount,
         [](const std::string& v) {
             // Unlike the two catalogue readers above, recordsOf() takes the whole service
             // message, so the list is wrapped by nested() first.
             auto records = GetListCashOut::recordsOf(nested("getListCashOut", with(R"([{"ID":1,"Value":$V}])", v)));
             return records.empty() ? -1 : records[0].value;
         }},
        {"cash-out history ID", Kind::Change,
         [](const std::string& v) {
             auto records = GetListCashOut::recordsOf(nested("getListCashOut", with(R"([{"ID":$V,"Value":1}])", v)));
             return records.empty() ? -1 : records[0].id;
         }},
        {"SMS offer bcoin", Kind::Amount,
         [](const std::string& v) {
             // $V stands twice, and with() fills both, so bcoin and vnd always agree; the check
             // looks at the offer's value. The other two lists are passed empty because only
             // viettel is read.
             JSONParseResult list = JSONNode::parse(with(R"([{"bcoin":$V,"vnd":$V}])", v));
             SMSSyntax::Init(list.node(), JSONNode::array(), JSONNode::array());
             return SMSSyntax::viettel.empty() ? -1 : SMSSyntax::viettel[0].value;
         }},
        {"bank transfer amounts", Kind::Amount,
         [](const std::string& v) {
             // applyUpdateInfo() returns nothing that is used here; the amounts are read from the
             // static list it fills.
             BootConfig::applyUpdateInfo(JSONNode::parse(with(R"({"bank":{"value":[$V]}})", v)).node());
             return BankTransferGold::valuesList.empty() ? -1 : BankTransferGold::valuesList[0];
         }},
        {"boot minimum gold", Kind::Amount,
         [](const std::string& v) {
             BootConfig::applyUpdateInfo(JSONNode::parse(with(R"({"mingold":$V})", v)).node());
             return GameApplication::boot.minGold;
         }},
        // The web services of football, lottery and the boards.
        {"football match Id", Kind::Change,
         [](const std::string& v) {
             auto rows = Football::parseMatches(with(R"([{"Id":$V,"De":"A - B","R":0}])", v));
             return rows.empty() ? -1 : rows[0].id;
         }},
        {"football history AG", Kind::Amount,
         [](const std::string& v) {
             auto rows = Football::parseBets(with(R"([{"De":"A - B","AG":$V}])", v));
             return rows.empty() ? -1 : rows[0].ag;
         }},
        {"football top winner AG", Kind::Amount,
         [](const std::string& v) {
             auto rows = Football::parseWinners(with(R"([{"U":"bob","AG":$V}])", v));
             return rows.empty() ? -1 : rows[0].ag;
         }},
        {"lottery history AG", Kind::Amount,
         [](const std::string& v) {
             // A T of 3.5 files the bet under x35. The history itself is tested before its list,
             // so a failed parse gives -1 and is not dereferenced.
             auto history = Lottery::parseHistory(with(R"([{"T":3.5,"N":"07","AG":$V}])", v));
             return history && !history->x35.empty() ? history->x35[0].ag : -1;
         }},
        {"lottery winner AG", Kind::Amount,
         [](const std::string& v) {
             auto rows = Lottery::parseWinners(with(R"([{"N":"bob","AG":$V}])", v));
             return rows && !rows->empty() ? (*rows)[0].ag : -1;
         }},
        {"leaderboard A", Kind::Change,
         [](const std::string& v) {
             // The entry is parsed into a local first, and the item built from it gives the points
             // with their sign.
             JSONNode entry = JSONNode::parse(with(R"({"N":"bob","A":$V})", v)).node();
             return LeaderBoardItems(entry).point;
         }},
    };
    for (const Value& value : VALUES) {
        for (const Reader& reader : readers) {
            // For -5000, "uag ag" has to give 0 and "gold added M" has to give -5000.
            const Gold::Amount expected = reader.kind == Kind::Amount ? value.amount : value.change;
            // EXPECT and not ASSERT, so one failing reader does not hide the others; the message
            // names the reader and the JSON text.
            EXPECT_EQ(reader.read(value.json), expected) << reader.what << " of " << value.json;
        }
    }
    // These two lists are static and outlive the fixture, so they are emptied for tests that run
    // later in the same process.
    BankTransferGold::valuesList.clear();
    SMSSyntax::viettel.clear();
}

}  // namespace

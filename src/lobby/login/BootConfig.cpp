/*
 * Decodes and parses the boot replies, then copies their keys into static configuration fields of
 * several classes. A reply goes through decode, then document, and the resulting object is handed
 * to the apply methods. Those overwrite their fields whether or not a key is present, so a missing
 * key resets a value instead of keeping the earlier one. The update rule is only computed here;
 * acting on it is left to the caller.
 */
#include "lobby/login/BootConfig.h"

#include <fmt/format.h>

#include "app/GameApplication.h"
#include "app/Hints.h"
#include "app/Utils.h"
#include "app/records/PaymentManager.h"
#include "base/BaseUtils.h"
#include "base/Debug.h"
#include "base/GoldRead.h"
#include "base/StateReset.h"
#include "commerce/BankTransferGold.h"
#include "commerce/board/LeaderBoard.h"
#include "json/JSONNode.h"
#include "session/GetIPConfig.h"
#include "session/OperatorGame.h"
#include "session/ServerClient.h"

namespace {

// Lives as long as the process because arrayOf returns a reference to it when the key is missing;
// a local array would dangle.
const JSONNode EMPTY_ARRAY = JSONNode::array();

const JSONNode& arrayOf(const JSONNode& doc, const char* key) {
    const JSONNode* found = doc.getArray(key);
    return found ? *found : EMPTY_ARRAY;
}

std::vector<int> intsOf(const JSONNode& doc, const char* key) {
    std::vector<int> out;
    for (const JSONNode& item : arrayOf(doc, key).items()) out.push_back(item.asInt());
    return out;
}

// Gold values are read through Gold's own reader into Gold::Amount, not through asInt as the fees
// are.
std::vector<Gold::Amount> amountsOf(const JSONNode& doc, const char* key) {
    std::vector<Gold::Amount> out;
    for (const JSONNode& item : arrayOf(doc, key).items()) out.push_back(Gold::amountOf(&item));
    return out;
}

}  // namespace

// An object or array under the key counts as missing, so a malformed reply gives false and does
// not reach the conversion.
bool BootConfig::readBool(const JSONNode& doc, const char* key) {
    const JSONNode* v = doc.find(key);
    return v && v->isValue() && v->asBool();
}

int BootConfig::readInt(const JSONNode& doc, const char* key) {
    const JSONNode* v = doc.find(key);
    return v && v->isValue() ? v->asInt() : 0;
}

std::string BootConfig::readText(const JSONNode& doc, const char* key) {
    return doc.getString(key);
}

// Only encode 1 means base64; with any other number the body comes back unchanged and cannot fail.
// Undecodable base64 is logged and gives none, which keeps it apart from a body that is validly
// empty.
std::optional<std::string> BootConfig::decode(const std::string& body, int encode) {
    if (encode != 1) return body;
    // The services break long base64 into lines; the alphabet has no blanks, so every blank is layout.
    std::string packed;
    packed.reserve(body.size());
    for (char c : body)
        if (c != '\n' && c != '\r' && c != ' ' && c != '\t') packed += c;
    try {
        return BaseUtils::base64_decode(packed);
    } catch (const std::exception& e) {
        Debug::LogException(e);
        return std::nullopt;
    }
}

namespace {

// What the update information and the link list set goes back to the first state with the process's other records.
const bool stateReset = StateReset::add("boot configuration", [] {
    // Assigning a fresh value clears the whole address record at once, so a new field in it needs
    // no line here. The static fields of the other classes are cleared one by one, and a new one
    // filled from these documents has to be added to this list.
    GameApplication::boot = {};
    BankTransferGold::vipmin = 0;
    BankTransferGold::valuesList.clear();
    BankTransferGold::fees.clear();
    PaymentManager::gamenotification = false;
    OperatorGame::disablesgamesbyuser.clear();
    PaymentManager::sms_enable = false;
    PaymentManager::iap_ios_enable = false;
    PaymentManager::card_enable = false;
    PaymentManager::atm_enable = false;
    PaymentManager::exchange_rate_enable = false;
    PaymentManager::url_payment_card.clear();
    LeaderBoard::presents.clear();
    OperatorGame::disableGames.clear();
});

}  // namespace

// An array or a bare value is valid JSON but is refused too, because the readers look keys up on a
// top-level object. The text in `what` only names the document in the log.
std::optional<JSONNode> BootConfig::document(const std::string& text, const std::string& what) {
    JSONParseResult parsed = JSONNode::parse(text);
    if (!parsed || !parsed.node().isObject()) {
        Debug::LogError(what + ": the reply is not a JSON object");
        return std::nullopt;
    }
    return std::move(parsed.node());
}

void BootConfig::applyLinks(const JSONNode& doc) {
    GameApplication::boot.url_dis_register = readText(doc, "url_dis_register");
    GameApplication::boot.url_dis_get_update_info = readText(doc, "url_dis_get_update_info");
}

// Works on single characters and keeps blanks: "OS 10 / API-29 (QP1/12)" becomes "OS 10 _ API-29
// QP1_12". Removing the slashes matters because the caller puts this text after a "/" of its own.
std::string BootConfig::cleanOsText(const std::string& osText) {
    std::string out;
    for (char c : osText) {
        if (c == '(' || c == ')') continue;
        out += c == '/' ? '_' : c;
    }
    return out;
}

// The closing digit follows the OS text without a separator. Pattern "u?d=%dis_id%&v=%dev_id%"
// with id 7, device "ab", OS text "X/1 (2)" and encode 1 gives "u?d=7&v=ab/X_1 20": "X_1 2" is the
// OS text and the last 0 asks for base64.
std::string BootConfig::updateInfoAddress(const std::string& pattern, int disId, const std::string& deviceId,
                                          const std::string& osText, int encode) {
    std::string url = Utils::replaceAll(pattern, "%dis_id%", std::to_string(disId));
    url = Utils::replaceAll(url, "%dev_id%", deviceId);
    return url + "/" + cleanOsText(osText) + (encode == 1 ? "0" : "1");
}

// A reply without the key reads false, and so asks for a new registration as well.
bool BootConfig::status(const JSONNode& doc) {
    return readBool(doc, "status");
}

void BootConfig::applyUpdateInfo(const JSONNode& doc) {
    BootAddresses& boot = GameApplication::boot;
    // Stands in for a missing "bank" object, so the three reads below need no branch and give 0
    // and two empty lists. It is static because `bank` is a reference to it.
    static const JSONNode NO_BANK = JSONNode::object();
    const JSONNode* bankFound = doc.getObject("bank");
    const JSONNode& bank = bankFound ? *bankFound : NO_BANK;
    BankTransferGold::vipmin = readInt(bank, "vipmin");
    BankTransferGold::valuesList = amountsOf(bank, "value");
    BankTransferGold::fees = intsOf(bank, "fee");

    PaymentManager::gamenotification = readBool(doc, "gamenotification");
    boot.configURL = readText(doc, "configURL");
    boot.fanpageURL = readText(doc, "fanpageURL");
    boot.fanpageID = readText(doc, "fanpageID");
    boot.groupURL = readText(doc, "groupURL");
    boot.groupID = readText(doc, "groupID");
    boot.inviteJoinFBMsg = readText(doc, "inviteJoinFaBMsg");
    boot.checkUserLikedFBURL = readText(doc, "likedfbcheck");
    boot.checkUserJoinedFBURL = readText(doc, "groupfbcheck");
    boot.installtrackinglink = readText(doc, "installtrackinglink");
    boot.notiservice = readText(doc, "notiservice");
    boot.url_getIpByUser = readText(doc, "iplist");
    boot.hasInvitableFriends = readBool(doc, "hasInvitableFriends");
    boot.url_postgamelog = readText(doc, "postgamelog");
    boot.url_playerReportErr = readText(doc, "playerReportErr");
    boot.url_receivegamelog = readText(doc, "receivegamelog");
    boot.url_receivelogs = readText(doc, "receivelogs");
    boot.url_caothu_ngay = readText(doc, "url_caothu_ngay");
    boot.url_caothu_tuan = readText(doc, "url_caothu_tuan");
    boot.url_caothu_thang = readText(doc, "url_caothu_thang");
    boot.url_caothu_homqua = readText(doc, "url_caothu_homqua");
    boot.url_caothu_giaithuong = readText(doc, "url_caothu_giaithuong");
    boot.url_dungsi_homqua = readText(doc, "url_dungsi_homqua");
    boot.url_dungsi_tuan = readText(doc, "url_dungsi_tuan");
    boot.url_dungsi_thang = readText(doc, "url_dungsi_thang");
    boot.url_dungsi_giaituan = readText(doc, "url_dungsi_giaituan");
    boot.url_dungsi_giaithang = readText(doc, "url_dungsi_giaithang");
    boot.url_dungsi_gioithieu = readText(doc, "url_dungsi_gioithieu");
    boot.url_sharedailybonus = readText(doc, "url_sharedailybonus");
    boot.avatar_count = readInt(doc, "avatar_count");
    boot.avatar_build = readText(doc, "avatar_build");
    boot.urlTrackingEvent = readText(doc, "urlTrackingEvent");
    Debug::LogError("URL TRACKING ==> " + boot.urlTrackingEvent);
    // Emptied before the new list is set, so games disabled by an earlier document do not stay
    // disabled.
    OperatorGame::disableGames.clear();
    OperatorGame::setDisableGames(readText(doc, "disablegames"));
    OperatorGame::disablesgamesbyuser = readText(doc, "disablegamesbyuser");
    boot.minVip = readInt(doc, "minvip");
    boot.minGold = Gold::amount(doc, "mingold");
    PaymentManager::sms_enable = readBool(doc, "sms");
    PaymentManager::iap_ios_enable = readBool(doc, "iap");
    PaymentManager::card_enable = readBool(doc, "card");
    Debug::Log(fmt::format("PaymentManager.card_enable: {}", PaymentManager::card_enable));
    PaymentManager::atm_enable = readBool(doc, "atm");
    PaymentManager::exchange_rate_enable = readBool(doc, "rate");
    PaymentManager::url_payment_card = readText(doc, "url_payment_card");
    LeaderBoard::presents = readText(doc, "gtcaothu");
    boot.bt_c_01 = readText(doc, "urlop21");
    boot.bt_c_02 = readText(doc, "urlop20");
    boot.bt_s_01 = readText(doc, "urlop31");
    boot.bt_s_02 = readText(doc, "urlop30");
    boot.url_u_vt = readText(doc, "url_u_vt");
    boot.url_u_mb = readText(doc, "url_u_mb");
    boot.url_u_vn = readText(doc, "url_u_vn");
    // "ip_list" is the array of servers; "iplist" above, one underscore apart, is a text address.
    // A missing array passes an empty list to Init.
    GetIPConfig::Init(arrayOf(doc, "ip_list"));
    // There is no float reader beside readBool and readInt, so the same test for a plain value is
    // written out for both times; a missing key gives 0.
    const JSONNode* v4 = doc.find("ipv4_to_v6");
    boot.timeLoginV4 = v4 && v4->isValue() ? v4->asFloat() : 0;
    const JSONNode* v6 = doc.find("ipv6_to_v4");
    boot.timeLoginV6 = v6 && v6->isValue() ? v6->asFloat() : 0;
}

// Only copies the fields. With "updatemode" missing the mode is 0, so the chain continues at once
// without a dialog.
BootConfig::UpdateRule BootConfig::updateRule(const JSONNode& doc) {
    UpdateRule rule;
    rule.mode = readInt(doc, "updatemode");
    rule.positiveText = readText(doc, "updateop1");
    rule.negativeText = readText(doc, "updateop2");
    rule.message = readText(doc, "updatemsg");
    rule.target = readText(doc, "updatetarget");
    return rule;
}

// Modes 2, 3 and 4 get one button, while 1 and everything from 5 up get two. The split must agree
// with negative(), which has an action for exactly the two-button modes.
BootConfig::UpdateRule::Dialog BootConfig::UpdateRule::dialog() const {
    if (mode <= 0) return Dialog::None;
    if (mode == 1 || mode >= 5) return Dialog::TwoButtons;
    return Dialog::OneButton;
}

// Mode 1 and mode 2 open the target and quit; they differ only in that mode 1 also offers a second
// button. Mode 3 is a notice that lets the user go on, mode 4 one that ends the application. From
// 5 up this button only closes the dialog, and for 0 and below there is no button to act for.
BootConfig::UpdateRule::Action BootConfig::UpdateRule::positive() const {
    switch (mode) {
        case 1:
        case 2:
            return Action::OpenAndQuit;
        case 3:
            return Action::Continue;
        case 4:
            return Action::Quit;
        default:
            return mode >= 5 ? Action::CloseOnly : Action::Nothing;
    }
}

// The second button lets the user go on without the update. In the one-button modes it does not
// exist, hence Nothing.
BootConfig::UpdateRule::Action BootConfig::UpdateRule::negative() const {
    return mode == 1 || mode >= 5 ? Action::Continue : Action::Nothing;
}

// Fills the server address and the game list itself but only returns the hotline text, since the
// label belongs to the scene.
std::string BootConfig::applyConfig(const JSONNode& doc) {
    ServerClient::HOST = readText(doc, "defaultip");
    GameApplication::boot.url_paymentconfig = readText(doc, "url_payment_config_encode");
    OperatorGame::setGames(arrayOf(doc, "listGame"));
    std::string hotline = readText(doc, "hotline");
    Hints::Init(arrayOf(doc, "hints"));
    // An absent number gives an empty label, not a bare "Hotline: "; "1900" gives "Hotline: 1900".
    return hotline.empty() ? std::string() : "Hotline: " + hotline;
}

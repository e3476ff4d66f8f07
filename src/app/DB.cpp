/*
 * Keeps what the application remembers between runs in two stores: plain preferences for settings,
 * dates and invitations, and a secret store for the login and the pending purchases. Both are
 * opened at first use unless attach has supplied them. Times are handled as seconds of local time
 * and stored as text to the minute, written by formatDate and read back by parseDate. The clock
 * behind them can be replaced, which moves the playing window and the invitation expiry with it.
 */
#include "app/DB.h"

#include <cstdio>
#include <ctime>

#include "base/Debug.h"
#include "engine/services/Prefs.h"
#include "engine/services/SecretStore.h"
#include "engine/services/UserConfigDir.h"
#include "json/JSONNode.h"

namespace {
constexpr std::int64_t MINUTE = 60;
constexpr std::int64_t DAY = 24 * 60 * MINUTE;
// 240 seconds: how long after its stored start a game still counts as being played.
constexpr std::int64_t PLAYING_WINDOW = 4 * MINUTE;
}  // namespace

DB& DB::getInstance() {
    static DB db;
    return db;
}

// A null store passed here is replaced by the default one at the next use. References handed out
// earlier by prefs() or secrets() belong to the previous stores.
void DB::attach(std::shared_ptr<engine::Prefs> prefs, std::shared_ptr<engine::SecretStore> secrets) {
    prefsStore = std::move(prefs);
    secretStore = std::move(secrets);
}

void DB::setClock(LocalClock c) {
    clock = std::move(c);
}

// Each store is checked on its own, so attaching one still opens the default for the other.
void DB::ensureStores() {
    if (!prefsStore) prefsStore = std::make_shared<engine::Prefs>(engine::Prefs::defaultFile());
    if (!secretStore) secretStore = engine::SecretStore::open(engine::UserConfigDir::path());
}

engine::Prefs& DB::prefs() {
    ensureStores();
    return *prefsStore;
}

engine::SecretStore& DB::secrets() {
    ensureStores();
    return *secretStore;
}

std::int64_t DB::systemLocalNow() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // The zone's offset is added in, so this is not a Unix time: at UTC+7 it is 25200 seconds
    // ahead. formatDate and parseDate therefore use the UTC calls, which add no second offset.
    return static_cast<std::int64_t>(t) + local.tm_gmtoff;
}

// A replacement clock has to return local seconds too, as systemLocalNow does.
std::int64_t DB::now() const {
    return clock ? clock() : systemLocalNow();
}

// Seconds are cut off, not rounded: 10:05:59 is written as 10:05 and reads back 59 seconds
// earlier.
std::string DB::formatDate(std::int64_t localSeconds) {
    std::time_t t = static_cast<std::time_t>(localSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min);
    return buffer;
}

std::optional<std::int64_t> DB::parseDate(const std::string& text) {
    // Exactly "dddd-dd-dd dd:dd".
    if (text.size() != 16) return std::nullopt;
    // Dashes at 4 and 7, a space at 10, a colon at 13 and digits elsewhere. After this check
    // std::stoi below gets digits only and cannot throw.
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool ok = (i == 4 || i == 7) ? c == '-' : i == 10 ? c == ' ' : i == 13 ? c == ':' : (c >= '0' && c <= '9');
        if (!ok) return std::nullopt;
    }
    auto num = [&](std::size_t at, std::size_t len) { return std::stoi(text.substr(at, len)); };
    std::tm tm{};
    tm.tm_year = num(0, 4) - 1900;
    tm.tm_mon = num(5, 2) - 1;
    tm.tm_mday = num(8, 2);
    tm.tm_hour = num(11, 2);
    tm.tm_min = num(14, 2);
    if (tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 || tm.tm_min > 59)
        return std::nullopt;
    // timegm normalises its argument in place, so it works on a copy. For 2024-02-31 the copy
    // becomes 2 March, and day 2 against 31 rejects the text.
    std::tm check = tm;
    std::int64_t seconds = timegm(&check);
    if (check.tm_mday != tm.tm_mday) return std::nullopt;  // 31 February and the like
    return seconds;
}

void DB::writeInt(const char* key, int value) {
    prefs().setInt(key, value);
    prefs().save();
}

void DB::writeString(const char* key, const std::string& value) {
    prefs().setString(key, value);
    prefs().save();
}

std::string DB::getLanguageInString() {
    return prefs().getString(K_Language, "VI");
}
void DB::storeLanguage(const std::string& language) {
    writeString(K_Language, language);
}
void DB::storeDisID(int id) {
    writeInt(K_StoredDisID, id);
}
void DB::deleteStoredDisID() {
    prefs().deleteKey(K_StoredDisID);
    prefs().save();
}
int DB::getStoredDisID() {
    // -1 stands for no stored id, also after deleteStoredDisID.
    return prefs().getInt(K_StoredDisID, -1);
}
void DB::storeVersion(const std::string& version) {
    writeString(K_StoredVersion, version);
}
std::string DB::getStoredVersion() {
    return prefs().getString(K_StoredVersion, "unknown");
}
void DB::storeLoginStatus(int status) {
    writeInt(K_LoginStatus, status);
}
int DB::getLoginStatus() {
    return prefs().getInt(K_LoginStatus, 0);
}

// An empty info forgets the login. Otherwise the record goes to the secret store as the text that
// LoginInfo::fromJson reads back; a refused write is logged and the caller is not told.
void DB::storeUserLoginInfo(const std::optional<LoginInfo>& info) {
    if (!info) {
        secrets().remove(K_LoginInfo);
        prefs().deleteKey(K_LoginInfo);  // an entry of an earlier version, if still there
        return;
    }
    if (!secrets().put(K_LoginInfo, info->toString())) Debug::LogError("the login could not be remembered");
    // An entry of an earlier version must not come back over the new record when it is next read.
    if (prefs().has(K_LoginInfo)) {
        prefs().deleteKey(K_LoginInfo);
        prefs().save();
    }
}

// Empty text removes the record, which getPendingPurchases then reports as empty text again.
void DB::storePendingPurchases(const std::string& json) {
    if (json.empty()) {
        secrets().remove(K_PendingPurchases);
        return;
    }
    if (!secrets().put(K_PendingPurchases, json)) Debug::LogError("the store purchases could not be kept");
}

std::string DB::getPendingPurchases() {
    return secrets().get(K_PendingPurchases).value_or("");
}

std::optional<LoginInfo> DB::getStoredUserLoginInfo() {
    // An earlier version kept the record in the plain store: move it to protected storage once, and never leave
    // it in the clear, even when protected storage refuses it.
    if (prefs().has(K_LoginInfo)) {
        std::string plain = prefs().getString(K_LoginInfo);
        // The plain entry replaces any record already in the secret store. If the write is
        // refused, the read below can find only what that store held before.
        if (!secrets().put(K_LoginInfo, plain)) Debug::LogError("the remembered login could not be moved");
        prefs().deleteKey(K_LoginInfo);
        prefs().save();
    }
    auto text = secrets().get(K_LoginInfo);
    if (!text) return std::nullopt;
    return LoginInfo::fromJson(*text);
}

// The flag and the start time go out in one save, since checkOnPlayingGame judges them together.
void DB::storeOnPlayingGame(int flag) {
    prefs().setInt(K_OnPlayingGame, flag);
    prefs().setString(K_LastTimeGameStart, formatDate(now()));
    prefs().save();
}

bool DB::checkOnPlayingGame() {
    if (prefs().getInt(K_OnPlayingGame, 0) == 0) return false;
    std::int64_t current = now();
    // With the flag set but no start time stored, the current minute stands in, so the game counts
    // as just started.
    std::string stored = prefs().getString(K_LastTimeGameStart, formatDate(current));
    auto started = parseDate(stored);
    if (!started) {
        Debug::LogError("checkOnPlayingGame: unreadable start time " + stored);
        return false;
    }
    // The start was cut to its minute, so a game stored at 10:05:50 counts until 10:09:00, a
    // little over three minutes later. The last second is included.
    return *started + PLAYING_WINDOW >= current;
}

void DB::storeTimeShowNotifyJoinFB() {
    writeString(K_JoinFBInviteShowTime, formatDate(now()));
}

bool DB::getShouldShowNotifyJoinFB() {
    if (!prefs().has(K_JoinFBInviteShowTime)) prefs().setString(K_JoinFBInviteShowTime, formatDate(now()));
    return true;
}

// Unreadable text gives an empty list, and entries that are not objects are skipped. Expired
// entries are dropped from the result only; they leave the stored text when storeInvitedFriends
// next writes the list.
std::vector<DB::InvitedFriend> DB::getInvitedFriends() {
    std::vector<InvitedFriend> friends;
    std::string stored = prefs().getString(K_StoredFBInvitedFriends, "");
    if (stored.empty()) return friends;
    JSONParseResult parsed = JSONNode::parse(stored);
    if (!parsed || !parsed.node().isArray()) {
        Debug::LogError("the invited friends list is unreadable");
        return friends;
    }
    std::int64_t current = now();
    for (const JSONNode& entry : parsed.node().items()) {
        if (!entry.isObject()) continue;
        // A missing or non-text value becomes empty text; an empty time then fails parseDate, as
        // an unreadable one does.
        auto text = [&](std::string_view key) {
            const JSONNode* value = entry.find(key);
            return value && value->isString() ? value->text() : std::string();
        };
        InvitedFriend f{text("fbid"), text("time")};
        if (do_not_invite_two_time_in_one_day) {
            // An entry expires at its stored minute; one whose time cannot be read has no expiry we could keep.
            auto expiry = parseDate(f.time);
            if (!expiry || *expiry <= current) continue;
        }
        friends.push_back(std::move(f));
    }
    return friends;
}

// Writes the same two keys, "fbid" and "time", that getInvitedFriends reads.
std::string DB::friendsJson(const std::vector<InvitedFriend>& friends) {
    JSONNode list = JSONNode::array();
    for (const auto& f : friends) list.append(JSONNode::object().add("fbid", f.fbid).add("time", f.time));
    return list.toStandardJson();
}

void DB::storeInvitedFriends(const std::string& fbid) {
    auto friends = getInvitedFriends();
    // The stored time is the expiry, not the moment of inviting: an invitation at 10:05:40 lapses
    // at 10:05:00 the next day. A friend already listed gets a second entry.
    friends.push_back({fbid, formatDate(now() + DAY)});
    writeString(K_StoredFBInvitedFriends, friendsJson(friends));
}

int DB::getInviteLobby() {
    return prefs().getInt(K_invite, 0);
}
void DB::setInviteLobby(int value) {
    writeInt(K_invite, value);
}
bool DB::getSettingSoundOn() {
    // Sound is on until a choice is stored; zero and negative values mean off.
    return prefs().getInt(K_SettingSound, 1) > 0;
}
void DB::storeSettingSoundOn(int value) {
    writeInt(K_SettingSound, value);
}
bool DB::getRememberAccount() {
    return prefs().getInt(K_RememberAccount, 1) != 0;
}
void DB::setRememberAccount(bool remember) {
    writeInt(K_RememberAccount, remember ? 1 : 0);
    // Turning this off also forgets the login already stored; turning it on again does not bring
    // it back.
    if (!remember) storeUserLoginInfo(std::nullopt);
}
// With remembering off, signing in clears any older record instead of leaving it in place.
void DB::rememberUserLoginInfo(const LoginInfo& info) {
    if (getRememberAccount())
        storeUserLoginInfo(info);
    else
        storeUserLoginInfo(std::nullopt);
}

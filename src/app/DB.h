#pragma once
// Stored preferences: the client's only access to values that survive a restart. It sits on the platform's
// key/value store; the remembered login, which holds a password or access token, lives in protected storage
// instead. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "session/LoginInfo.h"

namespace engine {
class Prefs;
class SecretStore;
}  // namespace engine

class DB {
  public:
    static constexpr const char* DATE_FORMAT = "yyyy-MM-dd HH:mm";
    static constexpr const char* K_Language = "k_language";
    static constexpr const char* K_LoginInfo = "k_login_info";
    static constexpr const char* K_PendingPurchases = "k_pending_purchases";
    static constexpr const char* K_OnPlayingGame = "k_OnPlayingGame";
    static constexpr const char* K_LastTimeGameStart = "k_LastTimeGameStart";
    static constexpr const char* K_StoredDisID = "K_StoredDisID";
    static constexpr const char* K_StoredVersion = "K_StoredVersion";
    static constexpr const char* K_StoredFBInvitedFriends = "K_StoredFBInvitedFriends";
    static constexpr const char* K_invite = "K_invite";
    static constexpr const char* K_SettingSound = "K_settingSound";
    static constexpr const char* K_LoginStatus = "K_LoginStatus";
    static constexpr const char* K_JoinFBInviteShowTime = "JoinFBInviteShowTime";
    static constexpr const char* K_CheckLoadConfig = "checkloadConfig";
    // The settings' "Remember account" switch: 1 (the default) keeps the login record, 0 keeps none.
    static constexpr const char* K_RememberAccount = "K_RememberAccount";

    // Local wall-clock time as seconds since 1970-01-01 00:00 of the local calendar (no time zone arithmetic:
    // stored dates are local times and are compared as such).
    using LocalClock = std::function<std::int64_t()>;

    struct InvitedFriend {
        std::string fbid;
        std::string time;  // expiry, DATE_FORMAT
    };

    static DB& getInstance();

    // The stores behind DB. Until this is called the first use opens the user's own prefs file and protected
    // storage.
    void attach(std::shared_ptr<engine::Prefs> prefs, std::shared_ptr<engine::SecretStore> secrets);
    void setClock(LocalClock clock);
    engine::Prefs& prefs();

    std::string getLanguageInString();
    void storeLanguage(const std::string& language);
    void storeDisID(int id);
    void deleteStoredDisID();
    int getStoredDisID();
    void storeVersion(const std::string& version);
    std::string getStoredVersion();
    void storeLoginStatus(int status);
    int getLoginStatus();

    // A record is kept in protected storage as standard JSON; none removes it at once (sign-out).
    void storeUserLoginInfo(const std::optional<LoginInfo>& info);
    std::optional<LoginInfo> getStoredUserLoginInfo();

    // Store purchases whose receipt the server has not confirmed yet, as standard JSON in protected storage (a
    // receipt is a secret); an empty text removes them.
    void storePendingPurchases(const std::string& json);
    std::string getPendingPurchases();

    void storeOnPlayingGame(int flag);
    // A hand was started or rebuilt less than 4 minutes ago (to the stored minute) and has not finished.
    bool checkOnPlayingGame();

    void storeTimeShowNotifyJoinFB();
    bool getShouldShowNotifyJoinFB();

    void storeInvitedFriends(const std::string& fbid);
    std::vector<InvitedFriend> getInvitedFriends();
    // While on, expired invitations are dropped when read.
    static inline bool do_not_invite_two_time_in_one_day = true;

    int getInviteLobby();
    void setInviteLobby(int value);
    bool getSettingSoundOn();
    void storeSettingSoundOn(int value);
    // Off also deletes the login record kept so far, at once.
    bool getRememberAccount();
    void setRememberAccount(bool remember);
    // The login record as the login data leaves it: stored while the user lets the client remember it, else
    // deleted.
    void rememberUserLoginInfo(const LoginInfo& info);

    // DATE_FORMAT of local seconds, and back (none when the text does not match the format exactly).
    static std::string formatDate(std::int64_t localSeconds);
    static std::optional<std::int64_t> parseDate(const std::string& text);
    static std::int64_t systemLocalNow();

  private:
    DB() = default;
    engine::SecretStore& secrets();
    void ensureStores();
    void writeInt(const char* key, int value);
    void writeString(const char* key, const std::string& value);
    std::int64_t now() const;
    static std::string friendsJson(const std::vector<InvitedFriend>& friends);

    std::shared_ptr<engine::Prefs> prefsStore;
    std::shared_ptr<engine::SecretStore> secretStore;
    LocalClock clock;
};

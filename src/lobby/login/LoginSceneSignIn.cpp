// The sign-in scene's attempts: the form's sign-in and registration, the social network's sign-in, and the
// automatic sign-in with the remembered record at the end of the configuration chain.
#include <utf8cpp/utf8.h>

#include <fmt/format.h>
#include <algorithm>
#include <cctype>

#include "app/DB.h"
#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/tracking/KWOFBEvent.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/services/Services.h"
#include "engine/services/SocialNetwork.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "json/JSONNode.h"
#include "lobby/login/LoginScene.h"
#include "lobby/login/SignUpPanel.h"
#include "session/GetIPConfig.h"
#include "session/HTTPPOSTParam.h"
#include "session/OperatorGame.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "texts/Strings.h"

namespace {

// Counts code points, not bytes, so accented letters are not counted several times: "Mật khẩu" in
// precomposed form is 12 bytes but 8 characters. The validity test has to come first, because the
// unchecked distance trusts its input and could run past the end of a broken sequence. Invalid
// text is measured in bytes instead.
std::size_t characters(const std::string& text) {
    return utf8::is_valid(text.begin(), text.end()) ? utf8::unchecked::distance(text.begin(), text.end()) : text.size();
}

// The sizes are compared first because this form of std::equal takes no end for the second range
// and would read beyond a shorter b. The bytes are taken as unsigned char since std::tolower is
// undefined for negative values. "Lan001" and "LAN001" match.
bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

engine::SocialNetwork& social() {
    return *engine::Services::current().social;
}

// The social network's profile ("name", "email", "id") onto the user; an answer that is not an object sets nothing.
void takeProfile(const std::string& body) {
    JSONParseResult parsed = JSONNode::parse(body);
    if (!parsed || !parsed.node().isObject()) return;
    const JSONNode& profile = parsed.node();
    User& user = GameApplication::user();
    user.setDisplayName(profile.getString("name"));
    user.email = profile.getString("email");
    user.fbid = profile.getString("id");
}

}  // namespace

// While the sign-up part is open, the press only closes it and returns; a second press signs in.
// Which part is checked depends on the application: the separate panel for Sablon, the
// repeat-password field for the others.
void LoginScene::login() {
    if (GameApplication::gameApp == GameApp::Sablon) {
        if (signUpPanel && signUpPanel->node().activeSelf()) {
            signUpPanel->hideSignUpPanel();
            return;
        }
    } else if (text_repeat_pass && text_repeat_pass->node().activeSelf()) {
        text_repeat_pass->node().setActive(false);
        return;
    }
    SoundManager::playButtonClicked();
    try {
        const std::string name = text_acc ? text_acc->text() : "";
        const std::string pass = text_pass ? text_pass->text() : "";
        // A missing input field was read as empty text above, so it fails this test with the same
        // message as a short entry.
        if (characters(name) < MIN_NAME || characters(pass) < MIN_NAME) {
            showInfoDialog(Strings::instance()->common_login_error_3());
            return;
        }
        attemptLogin(name, pass, false);
    } catch (const std::exception& e) {
        Debug::LogException(e);
        // After an exception the connection may be in any state, so a new one takes its place for
        // the next press.
        setConnection(ServerClient::create());
    }
}

// The checks run in order and stop at the first failure, so the player sees one message at a time.
// A five-character name such as "lan12" is refused even when both passwords match.
void LoginScene::regAccount(const std::string& name, const std::string& pass, const std::string& repeat) {
    const Strings& t = *Strings::instance();
    if (name.empty() || pass.empty() || repeat.empty()) {
        showInfoDialog(t.loginscene_warning_fill_all_fields());
        return;
    }
    if (repeat != pass) {
        showInfoDialog(t.loginscene_warning_repeat_pass_doesnt_match());
        return;
    }
    if (characters(name) < MIN_NAME) {
        showInfoDialog(t.loginscene_warning_name_too_short());
        return;
    }
    if (characters(pass) < MIN_NAME) {
        showInfoDialog(PASSWORD_TOO_SHORT);
        return;
    }
    attemptLogin(name, pass, true);
    // Reached once the form's checks have passed, whether or not attemptLogin went on to contact a
    // server.
    KWOFBEvent::LogAppEvent(KWOFBEvent::LumoRegLoginClick, 1, KWOFBEvent::defaultParams());
}

void LoginScene::attemptLogin(const std::string& username, const std::string& password, bool onRegister) {
    // Without the operator's configuration there is no game list and no server list: a sign-in would only reach
    // the settings' fallback host and an empty game grid. Refuse it with the network message and ask for the
    // configuration again, quietly, for the next attempt.
    if (OperatorGame::games.empty()) {
        Debug::LogWarning("sign-in refused: the configuration never came in (no game list, no server list)");
        showInfoDialog(Strings::instance()->common_network_error());
        getConfigLinks(false);
        return;
    }
    // A reference to the user's own record, not a copy: failureStep and cancelStep later read and
    // change the game and host chosen here.
    LoginInfo& record = GameApplication::user().loginInfo;
    record.name = username;
    record.password = password;
    record.operatorID = GameApplication::operatorID;
    // The form cannot produce this name by hand, since "1" is shorter than MIN_NAME.
    record.socialToken = username == SOCIAL_ACCOUNT;
    GameApplication::isClicklogin = true;

    DB& db = DB::getInstance();
    std::optional<LoginInfo> stored = db.getStoredUserLoginInfo();
    // Resuming needs a stored record of the same name and a hand still marked as being played. A
    // registration never resumes, even under the stored name.
    if (stored && !onRegister && sameIgnoringCase(stored->name, username) && db.checkOnPlayingGame()) {
        // Back to the table of a hand still under way, on its server.
        path_ = SignInPath::Resume;
        record.gameID = stored->gameID;
        record.host = stored->host;
    } else if (onRegister) {
        path_ = SignInPath::Register;
        record.gameID = DEFAULT_GAME;
        std::optional<GetIPConfig> first = GetIPConfig::first();
        // A new account has no game of its own yet, so it goes to the first configured server, or
        // to the built-in host when the list is empty.
        record.host = first ? first->ip : ServerClient::HOST;
    } else {
        path_ = SignInPath::Normal;
        // A stored game of 0 or less counts as none: 0 becomes 8005, while a positive id is kept.
        // The host is then looked up for that id, with the built-in one as fallback.
        record.gameID = stored && stored->gameID > 0 ? stored->gameID : DEFAULT_GAME;
        record.host = GetIPConfig::getIpByGameId(record.gameID).value_or(ServerClient::HOST);
    }
    Debug::Log(fmt::format("sign-in: game {} on {}", record.gameID, record.host));
    signIn(record, onRegister ? 1 : 0);
    // Put up after the sign-in has been handed to the worker. When the limit passes, failureStep
    // makes the IPv6 try; when the player cancels, cancelStep undoes the attempt.
    showWaittingDialog(
        Strings::instance()->common_waitingdialog_loading(), GameApplication::boot.timeLoginV4,
        [this] { failureStep(); }, [this] { cancelStep(); });
}

void LoginScene::signIn(const LoginInfo& record, int reg) {
    // A connection left over IPv6 by an attempt that found no answer there either is not the one to try first.
    if (!connection() || connection()->usesIpv6()) setConnection(ServerClient::create());
    connection()->loginInBackground(record, reg);
}

// Runs when the overlay's time limit has passed. A resumed attempt also gives up its stored table
// and takes the first configured server with that server's game id; if none is configured, the
// stored pair stays. The other paths keep their choice.
void LoginScene::failureStep() {
    LoginInfo& record = GameApplication::user().loginInfo;
    if (path_ == SignInPath::Resume)
        if (std::optional<GetIPConfig> first = GetIPConfig::first()) {
            record.gameID = first->id;
            record.host = first->ip;
        }
    Debug::LogWarning(
        fmt::format("no answer over IPv4 within {} s: signing in over IPv6", GameApplication::boot.timeLoginV4));
    // The IPv4 connection is closed before its replacement is set, so that two sign-ins of the
    // same account do not run side by side.
    if (connection()) connection()->disconnect();
    auto retry = ServerClient::create(true);
    setConnection(retry);
    retry->loginInBackground(record, 0);
    // No handlers this time: a second timeout must not lead back into failureStep, which would
    // otherwise repeat the IPv6 try without end.
    showWaittingDialog(Strings::instance()->common_waitingdialog_loading(), GameApplication::boot.timeLoginV4, nullptr,
                       nullptr);
}

void LoginScene::cancelStep() {
    dismissWaittingDialog();
    GameApplication::isClicklogin = false;
    // Forgetting the stored record keeps a cancelled resume from being chosen again. With nothing
    // stored, the next attemptLogin takes the normal path with DEFAULT_GAME.
    if (path_ == SignInPath::Resume) {
        GameApplication::user().loginInfo.gameID = DEFAULT_GAME;
        DB::getInstance().storeUserLoginInfo(std::nullopt);
    }
    if (connection()) connection()->disconnect();
    setConnection(ServerClient::create());
}

// With a session already open the permission request is skipped. Otherwise the callback ignores
// its result and asks the network again whether it is signed in, so both ways rest on the same
// test.
void LoginScene::FBlogin() {
    SoundManager::playButtonClicked();
    if (social().isSignedIn()) {
        profileStep();
    } else {
        std::vector<std::string> permissions(std::begin(SOCIAL_PERMISSIONS), std::end(SOCIAL_PERMISSIONS));
        social().signInWithReadPermissions(permissions, [this](const engine::SocialResult&) {
            if (social().isSignedIn())
                profileStep();
            else
                showInfoDialog("FB login fail");
        });
    }
    KWOFBEvent::LogAppEvent(KWOFBEvent::LumoFaLoginClick, 1, KWOFBEvent::defaultParams());
}

// The profile only fills in the user's name, email and id. A failed query is therefore not an
// obstacle: the attempt goes ahead with the access token, which is read when the answer arrives
// and not when the query is sent.
void LoginScene::profileStep() {
    showWaittingDialog(Strings::instance()->common_waitingdialog_loading());
    social().graphQuery("/me?fields=email,name", [this](const engine::SocialResult& result) {
        if (result.ok) takeProfile(result.body);
        attemptLogin(SOCIAL_ACCOUNT, social().accessToken(), false);
    });
}

// Used by tryAutoLogin when the remembered record is a social one but the network has no open
// session. The token, stored as the record's password, is tried against the profile address first
// and used for a sign-in only if a profile comes back.
void LoginScene::getFBInfoByAccesstoken(const std::string& token) {
    const std::string host = GameApplication::setting("social_graph_host");
    if (host.empty()) {
        Debug::LogWarning("no social_graph_host setting: the remembered social sign-in cannot be checked");
        return;
    }
    // The token travels in the request body, never in an address that a log or a proxy keeps.
    JSONNode form = JSONNode::array()
                        .append(HTTPPOSTParam::createParam("fields", "id,name,email"))
                        .append(HTTPPOSTParam::createParam("access_token", token));
    doHTTPRequest(
        "https://" + host + "/v2.5/me", form,
        [this, token](const std::string& reply) {
            JSONParseResult parsed = JSONNode::parse(reply);
            if (!parsed || !parsed.node().isObject()) {
                Debug::LogError("social profile: the reply is not a JSON object");
                return;
            }
            // The error may arrive as plain text or as an object, so both forms are tested. Either
            // one ends the check without a sign-in attempt.
            if (!parsed.node().getString("error").empty() || parsed.node().getObject("error")) return;
            takeProfile(reply);
            attemptLogin(SOCIAL_ACCOUNT, token, false);
        },
        [this] { dismissWaittingDialog(); }, true);
}

void LoginScene::tryAutoLogin() {
    try {
        std::optional<LoginInfo> stored = DB::getInstance().getStoredUserLoginInfo();
        if (!stored) return;
        // A social record must stay out of the form, because its password is the access token. The
        // limit here is 4 and not MIN_NAME: a stored "lan1" is shown, although the form would
        // refuse it on a press.
        const bool shown = characters(stored->name) >= 4 && !stored->socialToken;
        if (text_acc) text_acc->setText(shown ? stored->name : "");
        if (text_pass) text_pass->setText(shown ? stored->password : "");
        // Tested after the fields are filled, so a player who is not signed in automatically still
        // finds the remembered name and password in the form.
        if (DB::getInstance().getLoginStatus() != 1) return;
        SuperScene::previousScene.reset();
        // attemptLogin overwrites the name, password, game and host, but fields it does not set
        // keep their stored values. The order below is an open network session first, then a
        // remembered token, then the plain account.
        GameApplication::user().loginInfo = *stored;
        if (social().isSignedIn())
            profileStep();
        else if (stored->socialToken)
            getFBInfoByAccesstoken(stored->password);
        else
            attemptLogin(stored->name, stored->password, false);
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
}

void LoginScene::logoutFB() {
    SoundManager::playButtonClicked();
    social().signOut();
    // The sign-out may still be under way when signOut returns, so the buttons are left to a
    // routine that waits for it.
    startRoutine(watchSignOut());
}

// Asks every 0.1 seconds until the network reports no session, and only then swaps the signed-in
// options for the sign-in button. Both references are tested because either may be unset.
engine::Routine LoginScene::watchSignOut() {
    while (social().isSignedIn()) co_await engine::seconds(0.1f);
    if (fbLogin) fbLogin->node().setActive(true);
    if (fbLoggedOption) fbLoggedOption->setActive(false);
}

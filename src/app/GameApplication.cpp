/*
 * Keeps the application's shared state and answers from it: deployment settings, edition
 * addresses, the user, the connection and the table model. Static initialisers here register the
 * reset to the first state and give SessionContext functions that read this state, so the session
 * layer needs no direct call into it. start() has to run before addresses or ids are asked for,
 * because until then the settings are the defaults. The table model is made on demand, from the
 * connection's game id and the makers that the games register.
 */
#include "app/GameApplication.h"

#include <array>
#include <cctype>
#include <chrono>
#include <map>
#include <utility>

#include "app/ChatPace.h"
#include "app/DB.h"
#include "app/records/RecordResets.h"
#include "app/tracking/KWOFBEvent.h"
#include "app/tracking/TrackingChannel.h"
#include "base/Debug.h"
#include "base/MessageLog.h"
#include "base/StateReset.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "engine/services/Settings.h"
#include "session/GameType.h"
#include "session/NetworkThread.h"
#include "session/SThread.h"
#include "session/ServerClient.h"
#include "session/SessionContext.h"
#include "session/User.h"
#include "texts/Strings.h"

namespace {

// The signed-in application and its records go back to their first state with the process's other records.
const bool stateReset = StateReset::add("application", [] {
    RecordResets::resetAll();
    // Model and connection both have to go: with a connection left, the next game() call would
    // make a new model.
    GameApplication::setGame(nullptr);
    GameApplication::setGameScene(nullptr);
    GameApplication::setConnection(nullptr);
    // Going through user() also sets userMade, so after a reset IsInitialized() depends on the
    // connection alone.
    GameApplication::user() = User{};
    User::od = User::pd = User::cmsg = 0;  // what the login data sets, kept beside the user
    User::mobile.clear();
    engine::Device::forgetQuitRequest();
    GameApplication::forgetUniqueIdentifier();
});

// A function-local static is built on first use, so code that runs during static initialisation
// can already read settings.
engine::Settings& deployment() {
    static engine::Settings settings = engine::Settings::defaults();
    return settings;
}

// Built on first use, so a registerGame() call from another file's static initialiser finds the
// map ready whatever the link order.
std::map<int, GameApplication::GameMaker>& makers() {
    static std::map<int, GameApplication::GameMaker> m;
    return m;
}

// The second half of a host's settings key. A new role needs its case here; without one its name
// is empty and hostOf() would look up a key such as "sablon." instead.
std::string_view roleName(Edition::Host role) {
    switch (role) {
        case Edition::Host::Services:
            return "web_host";
        case Edition::Host::Payment:
            return "payment_host";
        case Edition::Host::Content:
            return "content_host";
        case Edition::Host::News:
            return "news_host";
        case Edition::Host::Config:
            return "config_host";
        case Edition::Host::Main:
            return "main_host";
        case Edition::Host::PortalServices:
            return "portal_services_host";
        case Edition::Host::PortalGame:
            return "portal_game_host";
        case Edition::Host::None:
            break;
    }
    return {};
}

// In this build the key is looked up as "sablon.<key>". There is no fallback to the plain key
// here; callers that want one add it.
std::string editionValue(const std::string& key) {
    return deployment().text(std::string(Edition::keyOf(GameApplication::gameApp)) + "." + key);
}

// The session reads the application's live values through its context. Installed when this file is linked in,
// so every program and test with an application has it before its first connection.
[[maybe_unused]] const bool sessionContextInstalled = [] {
    // The context gets functions, not values, so a later sign-in, new connection or changed switch
    // is seen at the next read.
    SessionContext& context = SessionContext::current();
    context.bundleID = [] { return GameApplication::bundleID(); };
    context.versionName = [] { return GameApplication::versionname; };
    context.operatorID = [] { return GameApplication::operatorID; };
    context.publisher = [] { return GameApplication::referrer(); };
    context.encode = [] { return GameApplication::ENCODE; };
    context.coin = [] { return GameApplication::COIN; };
    context.debugOn = [] { return GameApplication::DEBUG_ON; };
    context.deviceId = [] { return GameApplication::getUniqueIdentifier(); };
    context.user = []() -> User& { return GameApplication::user(); };
    context.connectionGameId = [] { return GameApplication::connectionGameId(); };
    context.tableState = [] {
        // Asking for the state can itself create the model, since game() makes it on first read.
        // Without a model the answer is -1, the value that lets every message be sent.
        const auto game = GameApplication::game();
        return game ? game->tableState() : -1;
    };
    context.packetReceived = [] { GameApplication::isClicklogin = false; };
    context.appEvent = [](const std::string& name) { KWOFBEvent::log(name); };
    return true;
}();

}  // namespace

// Replaces the whole set instead of merging, so a key absent from the new settings does not keep
// its earlier value. Hosts are worked out at each call, so addresses follow at once.
void GameApplication::loadSettings(const engine::Settings& settings) {
    deployment() = settings;
}

std::string GameApplication::setting(const std::string& key) {
    return deployment().text(key);
}

std::string GameApplication::bundleID() {
    return deployment().has("bundle_id") ? deployment().text("bundle_id") : "com.ferro.club";
}

std::string GameApplication::signId() {
    return deployment().text(engine::Settings::SIGN_ID);
}

void GameApplication::stopThreads() {
    TrackingChannel::close();
    SThread::finishAll(std::chrono::milliseconds(2000));
    NetworkThread::stop();
}

void GameApplication::start(const engine::Settings& settings) {
    loadSettings(settings);
    ServerClient::configure(settings);
    // Negative settings are raised to 0 before the cast, because -1 as a size_t would become an
    // enormous limit. 0 selects the log's own defaults.
    MessageLog::instance().setLimits(static_cast<std::size_t>(std::max(0, settings.integer(LOG_LINE_BYTES))),
                                     static_cast<std::size_t>(std::max(0, settings.integer(LOG_KEPT_BYTES))));
    ChatPace::configure(settings);
    engine::Services::current().social->setAppId(settings.text(engine::Settings::SOCIAL_APP_ID));
    // The text layer also gets functions, so the user's name, for one, is read when a text needs
    // it and not frozen at start-up, before anyone has signed in.
    Strings::Environment texts;
    texts.gameName = [] { return gameName; };
    texts.coin = [] { return COIN; };
    texts.versionName = [] { return versionname; };
    texts.userName = [] { return user().name; };
    texts.loadLanguage = [] { return DB::getInstance().getLanguageInString(); };
    texts.storeLanguage = [](const std::string& code) { DB::getInstance().storeLanguage(code); };
    Strings::setEnvironment(std::move(texts));
}

// A host is "<edition>.<role>" (sablon.web_host, gkr.content_host, ...). The edition of this build also reads the
// plain role key, so a deployment of this build alone sets web_host and is done; its payment, news,
// configuration and content hosts default to the web-service host.
std::string GameApplication::hostOf(GameApp owner, Edition::Host role) {
    if (role == Edition::Host::None) return {};
    std::string name(roleName(role));
    std::string scoped = std::string(Edition::keyOf(owner)) + "." + name;
    if (deployment().has(scoped)) return deployment().text(scoped);
    // Another edition's host comes from its scoped key alone. In this Sablon build a GKR page
    // without gkr.content_host gets no host; falling through to the plain content_host would send
    // GKR's path to Sablon's server.
    if (owner != gameApp) return {};
    if (deployment().has(name)) return deployment().text(name);
    // Only these four roles share the web-service host by default. Main and the two portal roles
    // stay empty when unset.
    if (role == Edition::Host::Payment || role == Edition::Host::News || role == Edition::Host::Config ||
        role == Edition::Host::Content)
        return deployment().text(engine::Settings::WEB_HOST);
    return {};
}

std::string GameApplication::address(GameApp app, Edition::Address Edition::*which) {
    const Edition::Address& a = Edition::of(app).*which;
    if (a.host == Edition::Host::None) return {};
    return hostOf(a.owner, a.host) + std::string(a.path);
}

// Ends in "uid=", which the caller completes.
std::string GameApplication::url_xoso() {
    return address(gameApp, &Edition::url_xoso);
}
std::string GameApplication::url_ketqua_xoso() {
    return address(gameApp, &Edition::url_ketqua_xoso);
}
std::string GameApplication::url_topcaothu_xoso() {
    return address(gameApp, &Edition::url_topcaothu_xoso);
}
std::string GameApplication::url_payment_card() {
    return address(gameApp, &Edition::url_payment_card);
}
std::string GameApplication::url_config() {
    return address(gameApp, &Edition::url_config);
}
std::string GameApplication::url_news() {
    return address(gameApp, &Edition::url_news);
}
std::string GameApplication::url_exp() {
    return address(gameApp, &Edition::url_exp);
}
std::string GameApplication::url_caothu(int gameId) {
    return address(gameApp, &Edition::url_caothu) + std::to_string(gameId);
}
std::string GameApplication::url_cashout_thecao() {
    return address(gameApp, &Edition::url_cashout_thecao);
}
std::string GameApplication::url_cashout_vatpham() {
    return address(gameApp, &Edition::url_cashout_vatpham);
}
std::string GameApplication::url_link_bongda() {
    return address(gameApp, &Edition::url_link_bongda);
}
std::string GameApplication::url_link_bongda_history() {
    return address(gameApp, &Edition::url_link_bongda_history);
}

// Unlike url_caothu(), this and the next four take their stem from boot, not from the edition
// table, so they are of use only once the sign-in chain has filled it. The id is appended as it
// is, so the stem has to end where the number belongs.
std::string GameApplication::get_url_caothu_ngay(int gameId) {
    return boot.url_caothu_ngay + std::to_string(gameId);
}
std::string GameApplication::get_url_caothu_tuan(int gameId) {
    return boot.url_caothu_tuan + std::to_string(gameId);
}
std::string GameApplication::get_url_caothu_thang(int gameId) {
    return boot.url_caothu_thang + std::to_string(gameId);
}
std::string GameApplication::get_url_caothu_homqua(int gameId) {
    return boot.url_caothu_homqua + std::to_string(gameId);
}
std::string GameApplication::get_url_caothu_giaithuong(int gameId) {
    return boot.url_caothu_giaithuong + std::to_string(gameId);
}

// The edition's letter becomes a lower-case settings key: 'A' reads "store_id.a". Editions with
// the same letter, such as Sablon and GNX, share that key.
std::string GameApplication::appleAppID() {
    char id = edition().appleAppID;
    if (!id) return "none";
    return deployment().text(std::string("store_id.") + static_cast<char>(std::tolower(id)));
}

std::string GameApplication::referrer() {
    return deployment().text("referrer." + std::to_string(edition().referrer));
}

// The edition's own key wins over the plain one, and an empty scoped value counts as unset. An
// edition without push gets an empty id even if the plain key is set.
std::string GameApplication::pushAppId() {
    if (!edition().hasPushAppId) return {};
    std::string scoped = editionValue(engine::Settings::PUSH_APP_ID);
    return scoped.empty() ? deployment().text(engine::Settings::PUSH_APP_ID) : scoped;
}

std::string GameApplication::pushSenderId() {
    if (!edition().pushNeedsSender) return {};
    std::string scoped = editionValue(engine::Settings::PUSH_SENDER_ID);
    return scoped.empty() ? deployment().text(engine::Settings::PUSH_SENDER_ID) : scoped;
}

// The flag is tested first because hostOf() falls back to the web-service host, which would give
// an edition without a content host an address all the same.
std::string GameApplication::contentBundleHost() {
    if (!edition().hasContentHost) return {};
    return hostOf(gameApp, Edition::Host::Content);
}

// Every call marks the user as made, even one that only reads a field. IsInitialized() therefore
// says that the object has been asked for, not that someone is signed in.
User& GameApplication::user() {
    static User mUser;
    userMade = true;
    return mUser;
}

bool GameApplication::IsInitialized() {
    return serverClient != nullptr && userMade;
}

// The model is kept until setGame() changes it. A new game id on the connection does not replace
// it, so setGame(nullptr) must come first for the next read to build the other game. If no maker
// is registered nothing is kept, and the next call tries again.
std::shared_ptr<GameModel> GameApplication::game() {
    if (mgameObject) return mgameObject;
    if (!serverClient) return nullptr;
    mgameObject = makeGame(connectionGameId());
    return mgameObject;
}

int GameApplication::connectionGameId() {
    if (!serverClient) return 0;
    return serverClient->gameId.load();
}

const char* GameApplication::modelClassOf(int gameId) {
    const GameInfo* info = GameCatalogue::find(gameId);
    return info ? info->modelClass : nullptr;
}

// The last registration for an id wins. Erasing on an empty maker keeps empty functions out of the
// map, which makeGame() relies on when it calls an entry without testing it.
bool GameApplication::registerGame(int gameId, GameMaker maker) {
    if (!modelClassOf(gameId)) return false;
    if (maker)
        makers()[gameId] = std::move(maker);
    else
        makers().erase(gameId);
    return true;
}

// Returns a copy, so it outlives a replacement of the entry. Handing it back to registerGame()
// restores the earlier state, including "no maker".
GameApplication::GameMaker GameApplication::makerOf(int gameId) {
    auto found = makers().find(gameId);
    return found == makers().end() ? GameMaker() : found->second;
}

std::shared_ptr<GameModel> GameApplication::makeGame(int gameId) {
    auto found = makers().find(gameId);
    if (found == makers().end()) return nullptr;
    return found->second();
}

// The id is worked out once and then served from memory. An empty result is not remembered as an
// answer, so the source is asked again at the next call. Without a hook this goes through DB's
// preferences, which opens the stores if nothing has yet.
std::string GameApplication::getUniqueIdentifier() {
    if (!mUniqueIdentifier.empty()) {
        Debug::Log("uid: " + mUniqueIdentifier);
        return mUniqueIdentifier;
    }
    std::string id = deviceIdSource ? deviceIdSource() : engine::Device::deviceId(DB::getInstance().prefs());
    Debug::Log("devID: " + id);
    mUniqueIdentifier = id;
    return id;
}

std::string GameApplication::osText() {
    return osTextSource ? osTextSource() : engine::Device::osText();
}

float GameApplication::iOSVersionOf(const std::string& osText) {
    std::string text = osText;
    static const std::string PREFIX = "iPhone OS ";
    // One pass from left to right: a prefix that the removal itself brings together stays.
    for (auto at = text.find(PREFIX); at != std::string::npos; at = text.find(PREFIX, at))
        text.erase(at, PREFIX.size());
    // The cast is needed because isdigit() is undefined for negative values, which a non-ASCII
    // char can have. Text that does not begin with a digit once the prefix is gone, such as
    // "Android OS 9", gives 0.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return 0.0f;
    return static_cast<float>(text[0] - '0');
}

// Keeps the first word: "iPhone OS 9" gives "iPhone_Lumo". Without a space find() returns npos and
// substr() takes the whole text, so an empty text gives "_Lumo".
std::string GameApplication::osDeviceOf(const std::string& osText) {
    return osText.substr(0, osText.find(' ')) + "_Lumo";
}

float GameApplication::iOSVersion() {
    return iOSVersionOf(osText());
}
std::string GameApplication::getOSDevice() {
    return osDeviceOf(osText());
}

#pragma once
// The static home of the client's global state: the build switches, the edition, the signed-in user, the
// game-server connection, the current table model and table scene, the device id, the values that differ between
// editions and the configuration fields that the sign-in chain fills. Everything here runs on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BootAddresses.h"
#include "app/Edition.h"
#include "app/GameModel.h"

class ServerClient;
class GameScene;
class User;
class BannerData;

namespace engine {
class Settings;
struct SpriteImage;
}  // namespace engine

class GameApplication {
  public:
    using GameApp = ::GameApp;

    // Build switches. DEBUG_ON is off in every build; tests switch it on to reach what it changes.
    static inline bool DEBUG_ON = false;
    static constexpr int ENCODE = 1;
    static constexpr GameApp gameApp = GameApp::Sablon;

    static inline const std::string ROULETTE = "Roulette";
    static inline const std::string SLOTSSCENE = "MainGame";
    static inline const std::string REPLAYSCENE = "ReplayScene";
    static inline const std::string PAYMENTSCENE = "PaymentScene";
    static inline const std::string versionname = "2.2";
    static inline const std::string versioncode = "44";

    // The edition's values.
    static const Edition& edition() { return Edition::of(gameApp); }
    static inline const int operatorID = Edition::of(gameApp).operatorID;
    static inline const std::string gameName{Edition::of(gameApp).gameName};
    static inline const std::string COIN{Edition::of(gameApp).COIN};
    static inline const std::string admin_account{Edition::of(gameApp).admin_account};
    static inline const std::string LOGINSCENE{Edition::of(gameApp).LOGINSCENE};
    static inline const std::string HOMESCENE{Edition::of(gameApp).HOMESCENE};
    static inline const std::string LOBBYSCENE{Edition::of(gameApp).LOBBYSCENE};
    static inline const std::string GAMESCENE{Edition::of(gameApp).GAMESCENE};
    static inline const std::string STABSSCENE{Edition::of(gameApp).STABSSCENE};

    // Deployment values (store ids, referrers, push ids, hosts), read from the settings at start-up.
    static void loadSettings(const engine::Settings& settings);
    // Start-up: takes the deployment settings and gives the text tables what they read of the application (game
    // name, coin word, version, user, connection's game id, the stored language).
    static void start(const engine::Settings& settings);
    // The program's end, before its statics go: the tracking channel, the worker jobs (up to a time limit for the
    // writes under way) and the network thread are stopped and their threads joined, so that no thread of the
    // client writes into the log or the queues while static objects are being destroyed.
    static void stopThreads();
    // The in-memory log's bytes per line and bytes kept per list (0 or unset: its defaults).
    static constexpr const char* LOG_LINE_BYTES = "log_line_bytes";
    static constexpr const char* LOG_KEPT_BYTES = "log_kept_bytes";
    // The fixed sign-in constant that the login request carries ("Signid"): a setting, never in the source.
    static std::string signId();
    // The application's bundle identifier: the "bundle_id" setting, "com.ferro.club" when none is set.
    static std::string bundleID();
    // A deployment value by key (empty when unset).
    static std::string setting(const std::string& key);
    static std::string appleAppID();
    static std::string referrer();
    static std::string pushAppId();
    static std::string pushSenderId();
    static std::string bundleFolder() { return std::string(edition().bundleFolder); }
    static std::string contentBundleHost();
    static std::string dialogTemplate() { return std::string(edition().dialogTemplate); }

    // Web-service addresses of the edition.
    static std::string url_xoso();
    static std::string url_ketqua_xoso();
    static std::string url_topcaothu_xoso();
    static std::string url_payment_card();
    static std::string url_config();
    static std::string url_news();
    static std::string url_exp();
    static std::string url_caothu(int gameId);
    static std::string url_cashout_thecao();
    static std::string url_cashout_vatpham();
    static std::string url_link_bongda();
    static std::string url_link_bongda_history();
    // The same for any edition (the table is tested whole).
    static std::string address(GameApp app, Edition::Address Edition::*which);

    static std::string get_url_caothu_ngay(int gameId);
    static std::string get_url_caothu_tuan(int gameId);
    static std::string get_url_caothu_thang(int gameId);
    static std::string get_url_caothu_homqua(int gameId);
    static std::string get_url_caothu_giaithuong(int gameId);

    // Objects held.
    static User& user();
    static const std::shared_ptr<ServerClient>& connection() { return serverClient; }
    static void setConnection(std::shared_ptr<ServerClient> client) { serverClient = std::move(client); }
    // The current table model, made on first read for the connection's game id; none for an id without a model.
    static std::shared_ptr<GameModel> game();
    static void setGame(std::shared_ptr<GameModel> model) { mgameObject = std::move(model); }
    static GameScene* gameScene() { return mgameScene; }
    static void setGameScene(GameScene* scene) { mgameScene = scene; }
    static bool IsInitialized();

    // The game factory. Each game registers the maker of its model; the ids and class names are fixed here.
    using GameMaker = std::function<std::shared_ptr<GameModel>()>;
    // An empty maker takes the game's maker away (a test puts back what it found). False for an id without a model.
    static bool registerGame(int gameId, GameMaker maker);
    // The maker registered for the game id, or none.
    static GameMaker makerOf(int gameId);
    static std::shared_ptr<GameModel> makeGame(int gameId);
    static const char* modelClassOf(int gameId);
    // The game id of the current connection, 0 when there is none.
    static int connectionGameId();

    // Device and operating system.
    static std::string getUniqueIdentifier();
    // Forgets the id worked out once (a test's reset, so that the next test's device-id hook is asked again).
    static void forgetUniqueIdentifier() { mUniqueIdentifier.clear(); }
    // The platform's per-device id and operating-system text; empty hooks ask the engine's device service.
    static inline std::function<std::string()> deviceIdSource;
    static inline std::function<std::string()> osTextSource;
    // The platform's operating-system description (the hook's, else the engine's device service's).
    static std::string osText();
    static float iOSVersion();
    static std::string getOSDevice();
    static float iOSVersionOf(const std::string& osText);
    static std::string osDeviceOf(const std::string& osText);

    // Tracking channel state.
    static inline bool checkConnectSocketIO = false;

    // Session flags and lists.
    static inline bool isClicklogin = false;
    static inline bool onReconnect = false;
    static inline bool showRegName = false;
    static inline int notify_MT = 0;
    static inline int inChangingAvatar = 0;
    static inline bool hasCheckedFBService = false;
    static inline bool hasLikedFanpage = false;
    static inline bool hasJoinedGroup = false;
    static inline std::string apnDeviceToken;
    static inline std::vector<std::shared_ptr<engine::SpriteImage>> list_sprite_payment;
    static inline std::vector<std::shared_ptr<engine::SpriteImage>> list_sprite_cashout;
    static inline std::vector<int> stakeList;
    static inline std::vector<int> ccusList;
    static inline std::vector<std::shared_ptr<BannerData>> bannerData;
    static inline const std::string superConfig;

    // What the boot documents of the sign-in chain fill.
    static inline BootAddresses boot;
    static inline const std::string HOTLINE;

  private:
    static std::string hostOf(GameApp owner, Edition::Host role);

    static inline bool userMade = false;
    static inline std::shared_ptr<ServerClient> serverClient;
    static inline std::shared_ptr<GameModel> mgameObject;
    static inline GameScene* mgameScene = nullptr;
    static inline std::string mUniqueIdentifier;
};

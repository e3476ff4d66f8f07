#pragma once
// The base of every scene controller. The controller whose start step ran last is SuperScene::instance(), through
// which every subsystem reaches the scene's one dialog, waiting overlay, toast, notice bar and web requests.
//
// Once per fixed step (game time: a paused game pumps nothing) the controller runs the watchdog, one packet of its
// connection and the completion step of every finished worker job; nothing else drives the network, so every
// message handler runs on the main thread, from here.
//
// The watchdog: an unreachable network, or a ping that has not answered for 35 s, opens the no-internet dialog,
// which stops the pump until its OK leads back to the login scene. Outside the login and loading scenes, a
// connection that is missing or neither connected nor connecting more than 2 s after the scene loaded is signed in
// again on a new connection (in a table scene after the user's OK on the lost-connection text), one reconnection
// at a time. The ping to the connection's address repeats 5 s after each answer; the login scene never pings.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Utils.h"
#include "app/dialogs/NotificationCenter.h"
#include "app/records/TabRequest.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

class BannerScene;
class DialogInfo;
class JSONNode;
class LoginInfo;
class SDialog;
class ServerClient;
class Toast;
class WaitingDialog;

namespace engine {
class Canvas;
class Image;
class Node;
class Ping;
}  // namespace engine

class SuperScene : public engine::Behaviour {
  public:
    static constexpr double PING_INTERVAL = 5.0;     // seconds after an answer before the next ping
    static constexpr double PING_LOST_AFTER = 35.0;  // a ping running this long means no internet
    static constexpr double RECONNECT_AFTER = 2.0;   // a scene younger than this starts no reconnection
    static constexpr double PING_LOOK = 0.25;        // seconds between looks at a running ping on a still screen
    static constexpr const char* MAIN_CANVAS_TAG = "MainCanvas";
    static constexpr const char* NOTIFICATION_BAR = "NotificationBar";
    static constexpr const char* TOAST_TEMPLATE = "prefabs/PFToast";
    static constexpr const char* WAITING_TEMPLATE = "prefabs/FPWaitingDialogPanel";
    static constexpr const char* BANNER_TEMPLATE = "prefabs/bannerView";
    // The persistent objects that the way back to the login scene removes.
    static constexpr const char* TRACKER_OBJECT = "Tracker";
    static constexpr const char* LIBS_OBJECT = "OstraLibs";

    // The controller whose start step ran last; none once its scene has gone and before the next one starts.
    static SuperScene* instance();
    // The scene to go back to from the tab hub, the payment and the replay screens; none when unset.
    static inline std::optional<std::string> previousScene;

    // The kinds of controller the shell treats apart. A derived class answers as its base does.
    virtual bool isLoginScene() const { return false; }
    virtual bool isLoadingScene() const { return false; }
    virtual bool isHomeScene() const { return false; }
    virtual bool isTableScene() const { return false; }
    virtual bool isRouletteScene() const { return false; }
    // The controller's class, for log lines.
    std::string className() const;

    // The start step: every derived controller with a start step of its own runs this one first.
    void start() override;
    // The pump.
    void fixedUpdate() override;
    // The pump's next work on a still screen: each step while a ping runs or a worker's completion or a packet
    // waits; else when the watchdog may reconnect, the server's pings are overdue or the network's reachability is
    // looked at again (a packet, a closed link and a worker's end wake the loop themselves).
    engine::Due nextDue() const override;
    void onApplicationQuit() override;
    void onApplicationPause(bool paused) override {}
    void onDestroy() override;

    const std::shared_ptr<ServerClient>& connection() const { return connection_; }
    void setConnection(std::shared_ptr<ServerClient> client) { connection_ = std::move(client); }
    bool onCheckingConnection() const { return checkingConnection_; }
    void setOnCheckingConnection(bool value);
    bool showLostInternetConnection() const { return lostInternet_; }
    // The running ping and when it started (engine time), for the watchdog's tests.
    const std::shared_ptr<engine::Ping>& ping() const { return ping_; }
    double pingStartTime() const { return pingStartTime_; }

    // Makes the scene's toast, dialog, waiting overlay and banner view from their templates, all hidden, and finds
    // the notice bar.
    void loadPrefabs();
    // The next ping, 5 s from now.
    void checkPing();
    void InternetIsNotAvailable();
    // Signs in again on a new connection behind the waiting overlay, whose Retry tries once more.
    void reconnect();
    // Drops the table game and offers the lost-connection dialog (a one-button message in the login scene).
    void forcedReconnect(const std::string& msg = {});
    void backToLoginScene();

    // Dialogs, overlay, toast and notice bar (one of each per scene).
    SDialog* showDialog(const DialogInfo& info);
    SDialog* showInfoDialogWithAction(const std::string& message, Utils::Executor action);
    SDialog* showInfoDialog(const std::string& message);
    void dismissDialog();
    void showWaittingDialog(const std::string& content, Utils::Executor callBackIfFailed,
                            std::function<void()> onCancel);
    void showWaittingDialog(const std::string& content, float maxVisibleTime);
    void showWaittingDialog(const std::string& content);
    void showWaittingDialog(const std::string& content, float time, Utils::Executor callBackIfFailed,
                            std::function<void()> onCancel);
    void dismissWaittingDialog();
    void showToast(const std::string& content);
    // The toast at its top place (Toast::Place); the next plain toast stands at the bottom again.
    void showToastAtTop(const std::string& content);
    void showServerNotification(NotificationCenter::Type type, const std::string& content, int repeat, float time);
    void showServerNotification(const std::string& content);
    void showServerNotification(NotificationCenter::Type type, const std::string& content);
    void showServerNotification(const std::string& content, int repeat, float time);
    void dismissServerNotification();
    // A server notice as the bar shows it: tags and non-breaking-space entities removed, then trimmed.
    static std::string plainNotice(const std::string& content);

    // Web requests. Each runs as a routine of this controller and goes with its scene; its callback runs on the
    // main thread once the answer is whole. A GET address is trimmed with its blanks written %20; an address
    // without a query gets "?p=" and the whole seconds since start-up. A callback left empty is skipped.
    // `secretValues` (a card PIN and serial put into the address, say) are masked in every log line of the
    // request, as written and percent-encoded; secret query parameters by name are masked without being named.
    void doHTTPRequest(const std::string& url, Utils::ExeOneStringParam onSuccess, Utils::Executor onFailed,
                       bool showWaittingDialog, std::vector<std::string> secretValues = {});
    // A form POST of the {"param","value"} list, in its order.
    void doHTTPRequest(const std::string& url, const JSONNode& parameters, Utils::ExeOneStringParam onSuccess,
                       Utils::Executor onFailed, bool showWaittingDialog, std::vector<std::string> secretValues = {});
    engine::Routine HTTPRequest(std::string url, Utils::ExeOneStringParam onSuccess, Utils::Executor onFailed,
                                std::vector<std::string> secretValues = {});
    engine::Routine HTTPRequest(std::string url, std::vector<std::pair<std::string, std::string>> form,
                                Utils::ExeOneStringParam onSuccess, Utils::Executor onFailed);
    // A picture: the address as it is; on success `action` gets the sprite, then an image that still exists and
    // is enabled shows it. A failure changes nothing.
    void loadImage(const std::string& url, engine::Image* image, Utils::ExeOneSpriteParam action);
    void loadImage(const std::string& url, Utils::ExeOneSpriteParam action);
    engine::Routine LoadFromWeb(std::string url, engine::Ref<engine::Image> image, Utils::ExeOneSpriteParam action);
    // A web-service reply as the caller parses it: base64-decoded while the application's ENCODE is on (none when
    // it is not base64).
    static std::optional<std::string> decodeReply(const std::string& reply);
    // The address a GET sends: trimmed, blanks as %20, with the cache-defeating suffix.
    static std::string getAddress(const std::string& url);
    static std::string withSuffix(const std::string& url);

    // What the shell asks of a table scene. The table scene overrides these; every other scene does nothing.
    // The invitable players ("ivp"): a JSON array.
    virtual void showInviteBox(const JSONNode& players) {}
    // The table-settings panel on the stake choices of TableGame::tableOptionList.
    virtual void showGameSettingPanel() {}
    // The table notice, hidden 4 s later.
    virtual void showNotificationAutoDismiss(const std::string& text) {}
    // The user's seat now has this VIP level and gold: its labels show them.
    virtual void updateThisPlayerVip(int vip, std::int64_t ag) {}
    // Mau Binh: the jackpot amount, and a winner (a seated winner's gold grows by `amount`).
    virtual void updateMoneyJackpot(std::int64_t amount) {}
    virtual void updateJackPotWin(const std::string& name, std::int64_t amount) {}
    // Removes the face-down hand views of the named other player's seat (a developer tool); false: no such seat.
    virtual bool clearOtherPlayerHand(const std::string& name) { return false; }

    // Navigation (SuperSceneNavigation.cpp). The tab hub opens on the tab and position set before it loads; the
    // scene left is remembered in previousScene. Each tab operation checks what its tab needs first.
    void gotoStabsScene(STabType type);
    void gotoMailScreen();
    void gotoPersonalScreen();
    void gotoLeaderBoardScreen();
    void gotoHeroBoardScreen();
    void gotoLeaderBoardScreen_game();
    void gotoNewsScreen();
    void gotoBankScreen();
    void gotoHelpScreen();
    void gotoFeedBackScreen();
    void gotoCashout();
    // Fetches the payment configuration, then opens the top-up screen (or says that paying is not possible).
    void gotoPaymentScreen();
    void showConfirmExit();
    void showConfirmSignOut();
    // The unread-mail prompts, each kind once until the counters are reset.
    void checkMail();
    void showHasMail();
    void gotoFanpage();
    void gotoFBGroup();
    void gotoFriendsScreen();
    void goToGameScene();
    void goToReplayScene();
    // A friend invitation through the social network.
    void gotoFreeGoldScreen();
    void showBanner(int i);
    void showDebugPanel();
    void hideDebugPanel();
    void connectSocketIO();
    // The server of the user's game chosen by the load balancer; `onFinish` gets true when the login record's
    // host already was the chosen one.
    void getIPToLogin(const LoginInfo& loginInfo, std::function<void(bool)> onFinish);
    void handleLoadBalancer(std::function<void(bool)> onFinish);
    // Developer test hooks.
    void sendTestIOSPayment();
    void checkConnection();
    void onResume();
    void disConnect1();
    void disConnect2();
    void disConnect3();
    void checkUserInFBGroup();

    // The settings that the test hooks and navigation read.
    static constexpr const char* TEST_STORE_RECEIPT = "test_store_receipt";

    engine::Ref<engine::Node> debugPanel;
    engine::Ref<engine::Canvas> mainCanvas;
    engine::Ref<Toast> toastInstance;
    engine::Ref<SDialog> dialogInstance;
    engine::Ref<WaitingDialog> waittingDialog;
    engine::Ref<BannerScene> bannerScene;
    engine::Ref<NotificationCenter> notificationCenter;

  protected:
    // A table scene shows a server notice in its own table notice when it has no notice bar; false: none here.
    virtual bool showTableNotice(const std::string& text) { return false; }

  private:
    void showToastHere(const std::string& content);
    // The social-network suggestion: the last step of the start step of the home and lobby scenes.
    void suggestSocialNetwork();
    void showSocialSuggestion(const std::string& positive, Utils::Executor open);
    void signOut();
    bool watchdogApplies() const;
    void startPing();
    engine::Routine toastTimer();

    std::shared_ptr<ServerClient> connection_;
    bool checkingConnection_ = false;
    bool lostInternet_ = false;
    std::shared_ptr<engine::Ping> ping_;
    double pingStartTime_ = 0;
    engine::RoutineHandle pingTimer_;
    engine::RoutineHandle toastIEnumerator;
};

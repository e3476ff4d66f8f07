#include "app/scene/SuperScene.h"

#include <fmt/format.h>

#include <chrono>

#include "app/DB.h"
#include "app/GameApplication.h"
#include "app/dialogs/DialogInfo.h"
#include "app/dialogs/SDialog.h"
#include "app/dialogs/Toast.h"
#include "app/dialogs/WaitingDialog.h"
#include "app/scene/BannerScene.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/TypeName.h"
#include "engine/services/Device.h"
#include "engine/services/NetProbes.h"
#include "engine/services/Services.h"
#include "engine/services/Settings.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "session/SThread.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "texts/Strings.h"
#include "texts/TextKey.h"

namespace {

engine::Ref<SuperScene>& current() {
    static engine::Ref<SuperScene> scene;
    return scene;
}

// The text of a key named as the session names it ("common_waitingdialog_loading"); the name itself when the
// table has no such key.
std::string textNamed(const std::string& name) {
    for (std::size_t i = 0; i < TEXT_KEY_COUNT; ++i)
        if (TEXT_KEY_NAMES[i] == name) return Strings::instance()->text(static_cast<TextKey>(i));
    return name;
}

}  // namespace

SuperScene* SuperScene::instance() {
    return current().get();
}

std::string SuperScene::className() const {
    // The class alone, as the log lines name it ("LoadScene"), without the namespace a test's class sits in.
    std::string name = engine::typeName(typeid(*this));
    std::size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

void SuperScene::setOnCheckingConnection(bool value) {
    if (GameApplication::DEBUG_ON) Debug::LogWarning(fmt::format("set onCheckingConnection {}", value));
    checkingConnection_ = value;
}

void SuperScene::start() {
    if (GameApplication::DEBUG_ON) Debug::LogWarning("Start a new Scene: " + className());
    setOnCheckingConnection(false);
    current() = *this;
    connection_ = GameApplication::connection();
    if (engine::Node* canvas = engine::Node::findWithTag(MAIN_CANVAS_TAG)) mainCanvas = canvas->get<engine::Canvas>();
    loadPrefabs();
    engine::Device::setKeepScreenAwake(true);
    if (!ping_ && !isLoginScene()) checkPing();

    // What the session tells the screens reaches the scene that started last.
    own(ServerClient::onForcedReconnect([this] {
        if (instance() == this) forcedReconnect();
    }));
    own(ServerClient::onShowWaiting([this](const std::string& key) {
        if (instance() == this) showWaittingDialog(textNamed(key));
    }));
    suggestSocialNetwork();
}

void SuperScene::onDestroy() {
    if (current().get() == this) current().reset();
}

void SuperScene::loadPrefabs() {
    toastInstance = ModalPanel::open<Toast>(TOAST_TEMPLATE, ui::ModalKind::TOAST);
    ui::ModalOptions dialogOptions;
    dialogOptions.onEscape = [this] {
        if (dialogInstance) dialogInstance->escape();
    };
    dialogInstance =
        ModalPanel::open<SDialog>("prefabs/" + GameApplication::dialogTemplate(), ui::ModalKind::DIALOG, dialogOptions);
    waittingDialog = ModalPanel::open<WaitingDialog>(WAITING_TEMPLATE, ui::ModalKind::WAITING_OVERLAY);
    engine::Node* canvas = mainCanvas ? &mainCanvas->node() : nullptr;
    if (engine::Node* banner = engine::Templates::instantiate(BANNER_TEMPLATE, canvas)) {
        bannerScene = banner->get<BannerScene>();
        banner->setActive(false);
    }
    if (engine::Node* bar = engine::Node::find(NOTIFICATION_BAR)) notificationCenter = bar->get<NotificationCenter>();
}

// --- the pump and the watchdog ------------------------------------------------------------------------------

void SuperScene::fixedUpdate() {
    if (lostInternet_) return;
    if (engine::NetProbes::current().reachability() == engine::Reachability::NotReachable) {
        InternetIsNotAvailable();
        return;
    }
    if (ping_) {
        if (ping_->isDone()) {
            ping_.reset();
            checkPing();
        } else if (engine::Time::timeExact() - pingStartTime_ >= PING_LOST_AFTER) {
            InternetIsNotAvailable();
            return;
        }
    }
    if (watchdogApplies()) {
        setOnCheckingConnection(true);
        Debug::LogWarning("class: " + className() + " reconnecting..");
        if (isTableScene())
            showInfoDialogWithAction(Strings::instance()->common_network_lost_connection(), [this] { reconnect(); });
        else
            reconnect();
        engine::Tween::cancelAll();
        // After an immediate reconnect this is the new connection's queue; in a table scene it is the old one's,
        // so table messages still waiting are dropped.
        if (connection_) connection_->ignoreAllEvents();
    }
    if (connection_) connection_->processEvents();
    SThread::updateAll();
}

engine::Due SuperScene::nextDue() const {
    if (lostInternet_) return engine::Due::never();
    if (SThread::anyDone()) return engine::Due::step();
    const double now = engine::Time::unscaledTimeExact();
    const double kept = std::chrono::duration<double>(engine::SystemNetProbes::KEPT_FOR).count();
    engine::Due due = engine::Due::stepAtRealTime(now + kept);
    // A ping has no wake: while one runs it is looked at a few times a second (its answer only times the next).
    if (ping_) due.orAt(engine::Due::stepAtRealTime(now + PING_LOOK));
    if (connection_) due.orAt(connection_->nextDue());
    // The watchdog waits for the scene's first seconds; a link that comes or goes wakes the loop.
    const bool linked = connection_ && (connection_->isConnected() || connection_->isOnConnecting());
    if (!linked && !isLoginScene() && !isLoadingScene() && !GameApplication::DEBUG_ON && !checkingConnection_)
        due.orAt(
            engine::Due::stepAtTime(engine::Time::timeExact() - engine::Time::timeSinceLevelLoad() + RECONNECT_AFTER));
    return due;
}

bool SuperScene::watchdogApplies() const {
    if (isLoginScene() || isLoadingScene() || GameApplication::DEBUG_ON || checkingConnection_) return false;
    if (connection_ && (connection_->isConnected() || connection_->isOnConnecting())) return false;
    return engine::Time::timeSinceLevelLoad() > RECONNECT_AFTER;
}

void SuperScene::checkPing() {
    pingTimer_.stop();
    pingTimer_ = startRoutine(Utils::cr_runDelayed(static_cast<float>(PING_INTERVAL), [this] { startPing(); }));
}

void SuperScene::startPing() {
    std::string address = connection_ ? connection_->connectedIP() : std::string();
    if (address.empty()) address = GameApplication::setting(engine::Settings::PING_ADDRESS);
    ping_ = engine::NetProbes::current().ping(address);
    pingStartTime_ = engine::Time::timeExact();
    Debug::Log("start checkPing " + address);
}

void SuperScene::InternetIsNotAvailable() {
    Debug::Log("No Internet :(");
    lostInternet_ = true;
    showInfoDialogWithAction(Strings::instance()->dialog_common_require_internet(), [this] {
        lostInternet_ = false;
        backToLoginScene();
    });
}

void SuperScene::reconnect() {
    // The connect runs on a worker, as the login scene's does: the window keeps drawing and the overlay shows at
    // once, however long the host takes to answer.
    auto signIn = [this] {
        connection_ = ServerClient::create();
        connection_->loginInBackground(GameApplication::user().loginInfo, 0);
    };
    signIn();
    showWaittingDialog(Strings::instance()->common_waitingdialog_loading(), signIn, nullptr);
}

void SuperScene::forcedReconnect(const std::string&) {
    GameApplication::setGame(nullptr);
    SuperScene* scene = instance();
    const Strings& texts = *Strings::instance();
    SDialog* dialog = nullptr;
    if (scene && scene->isLoginScene()) {
        DialogInfo info = DialogInfo::OneChoiceDialog();
        info.content = texts.common_network_lost_connection();
        info.positiveText = texts.dialog_common_ok();
        dialog = showDialog(info);
    } else {
        DialogInfo info = DialogInfo::OKCancelDialog();
        info.content = texts.common_network_lost_connection();
        info.positiveText = texts.dialog_common_reconnect();
        info.negativeText = texts.dialog_common_signout();
        info.ePositive = [this] { backToLoginScene(); };
        info.eNegative = [this] {
            DB::getInstance().storeUserLoginInfo(std::nullopt);
            backToLoginScene();
        };
        dialog = showDialog(info);
    }
    // The answer is the user's: the close button stays in the layout but does not react (until the next showing).
    if (dialog && dialog->cancel) dialog->cancel->setInteractable(false);
}

void SuperScene::backToLoginScene() {
    std::string reporter = engine::Services::current().errorReporting->persistentObjectName();
    for (const std::string& name : {std::string(TRACKER_OBJECT), std::string(LIBS_OBJECT), reporter})
        if (engine::Node* n = engine::Node::find(name)) n->destroy();
    engine::Scenes::load(GameApplication::LOGINSCENE);
}

void SuperScene::onApplicationQuit() {
    if (const auto& c = GameApplication::connection()) c->disconnect();
}

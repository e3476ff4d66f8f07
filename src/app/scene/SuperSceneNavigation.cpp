// The scene base's operations that any screen's buttons or any message handler may call, whatever scene is
// active: the tab hub and the top-up screen, the exit and sign-out confirmations, the unread-mail prompts, the
// operator's social-network pages, a friend invitation, the social-network suggestion, the load balancer's
// server choice and the developer test hooks.
#include <fmt/format.h>

#include "app/AppSends.h"
#include "app/DB.h"
#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/WebPageHosts.h"
#include "app/dialogs/DialogInfo.h"
#include "app/dialogs/SDialog.h"
#include "app/records/Mail.h"
#include "app/records/MsgChat.h"
#include "app/records/PaymentManager.h"
#include "app/records/ScreenState.h"
#include "app/scene/BannerScene.h"
#include "app/scene/IHomeScreen.h"
#include "app/scene/ILobbyScreen.h"
#include "app/scene/LevelManager.h"
#include "app/scene/SuperScene.h"
#include "app/tracking/KWOFBEvent.h"
#include "app/tracking/Tracking.h"
#include "app/tracking/TrackingChannel.h"
#include "base/BaseUtils.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "json/JSONNode.h"
#include "protocol/packets/SessionPackets.h"
#include "session/GameType.h"
#include "session/LoadBalancer.h"
#include "session/OperatorGame.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "session/cmsg.h"
#include "texts/Strings.h"

namespace {

// Feature ids of OperatorGame::disableGames that switch screens off.
constexpr int HEROBOARD_AND_CASHOUT = 1001;
constexpr int NEWS = 1007;
// Tested by gotoBankScreen and also by checkMail, which leaves out the prompt when bank mail is
// the only unread kind.
constexpr int BANK = 1112;
// A login record's password this long is a social network's access token, not a password.
constexpr std::size_t ACCESS_TOKEN_LENGTH = 150;

const Strings& texts() {
    return *Strings::instance();
}

// What one tab button needs: the tab and position for the hub, the name for the tracking, and
// optionally an app event.
struct TabRoute {
    STabType tab;
    int position;
    const char* trackingName;
    const char* appEvent;  // none: no app event
};

// The hub's scene change plays the press's one click.
void openTab(SuperScene& scene, const TabRoute& route) {
    // The request is stored before the scene change because gotoStabsScene passes the hub only a
    // scene name; the tab and position travel through these shared fields.
    TabRequest::tabsType = route.tab;
    TabRequest::currentTabPos = route.position;
    scene.gotoStabsScene(route.tab);
    Tracking::changeScene(route.trackingName, true);
    if (route.appEvent) KWOFBEvent::log(route.appEvent);
}

// Opens the page in the person's web browser; without a page from the operator (or a browser that did not start)
// the press says so rather than do nothing.
void openPageOrSaySo(SuperScene& scene, const std::string& url) {
    // The tests run left to right and stop at the first that fails, so the browser is asked only
    // for a non-empty address whose host is allowed. All three failures end in the same message.
    if (url.empty() || !WebPageHosts::allows(url) || !engine::Device::openUrl(url))
        scene.showInfoDialog(texts().common_comming_soon());
}

// The lobby of a game without boards of its own (Xoc Dia's).
bool inLobbyWithoutBoards(const SuperScene& scene) {
    // Without a connection the game is unknown, and the answer is then false, so the board buttons
    // behave as in a lobby that has boards.
    return dynamic_cast<const ILobbyScreen*>(&scene) && scene.connection() &&
           !GameCatalogue::of(scene.connection()->gameId).lobbyBoards;
}

// A two-button dialog of the given texts whose answers close it and then run their action.
void twoButtons(SuperScene& scene, const std::string& content, const std::string& positive, Utils::Executor onPositive,
                const std::string& negative, Utils::Executor onNegative = nullptr) {
    DialogInfo info = DialogInfo::OKCancelDialog();
    info.content = content;
    info.positiveText = positive;
    info.negativeText = negative;
    info.ePositive = std::move(onPositive);
    info.eNegative = std::move(onNegative);
    scene.showDialog(info);
}

}  // namespace

// --- the tab hub ----------------------------------------------------------------------------------------------

void SuperScene::gotoStabsScene(STabType type) {
    // The payment tab is silent here because gotoPaymentScreen already played the click at the
    // press, before its request went out.
    if (type != STabType::PAYMENT) SoundManager::playButtonClicked();
    // Must be read before the load. suggestSocialNetwork later compares this field with the hub's
    // name to tell whether the person has just come back from there.
    previousScene = engine::Scenes::current();
    engine::Scenes::load(GameApplication::STABSSCENE);
}

void SuperScene::gotoMailScreen() {
    openTab(*this, {STabType::MAIL, 0, "MAIL", KWOFBEvent::LumoEmailClick});
}

void SuperScene::gotoPersonalScreen() {
    openTab(*this, {STabType::PERSONAL, 0, "PERSONAL", nullptr});
}

void SuperScene::gotoLeaderBoardScreen() {
    // Such a lobby never opens this tab: the GKR application goes to the mail instead, and the
    // others get a message. gotoLeaderBoardScreen_game does not make this test.
    if (inLobbyWithoutBoards(*this)) {
        if (GameApplication::gameApp == GameApp::GKR)
            gotoMailScreen();
        else
            showInfoDialog("Game xóc đĩa không có chức năng này.");
        return;
    }
    openTab(*this, {STabType::LEADERBOARD, 0, "CAOTHU_VIEW", nullptr});
}

void SuperScene::gotoHeroBoardScreen() {
    // The operator's switch is tested first, so a disabled board shows the message even where the
    // GKR application would otherwise go to the mail.
    if (OperatorGame::isDisabled(HEROBOARD_AND_CASHOUT)) {
        showInfoDialog("Chưa có bảng xếp hạng!");
        return;
    }
    // Only the GKR application is diverted here; in other applications a lobby without boards
    // still opens the hero board tab, unlike gotoLeaderBoardScreen.
    if (GameApplication::gameApp == GameApp::GKR && inLobbyWithoutBoards(*this)) {
        gotoMailScreen();
        return;
    }
    openTab(*this, {STabType::HEROBOARD, 0, "THANBAI_VIEW", KWOFBEvent::LumoThanbaiClick});
}

void SuperScene::gotoLeaderBoardScreen_game() {
    openTab(*this, {STabType::LEADERBOARD_GAME, 0, "CAOTHU_VIEW", nullptr});
}

void SuperScene::gotoNewsScreen() {
    if (OperatorGame::isDisabled(NEWS)) {
        showInfoDialog(texts().common_comming_soon());
        return;
    }
    openTab(*this, {STabType::NEWS, 0, "NEWS_VIEW", KWOFBEvent::LumoEventClick});
}

void SuperScene::gotoBankScreen() {
    if (OperatorGame::isDisabled(BANK)) {
        showInfoDialog(texts().common_comming_soon());
        return;
    }
    openTab(*this, {STabType::BANK, 0, "BANK_VIEW", KWOFBEvent::LumoBankClick});
}

void SuperScene::gotoHelpScreen() {
    openTab(*this, {STabType::HELP, 0, "RULE_VIEW", KWOFBEvent::LumoRuleClick});
}

void SuperScene::gotoFeedBackScreen() {
    openTab(*this, {STabType::FEEDBACK, 1, "FEEDBACK_VIEW", KWOFBEvent::LumoFeedbackClick});
}

void SuperScene::gotoCashout() {
    if (OperatorGame::isDisabled(HEROBOARD_AND_CASHOUT)) {
        // Played by hand because this path returns before openTab, whose scene change would have
        // played it.
        SoundManager::playButtonClicked();
        showInfoDialog(texts().common_comming_soon());
        return;
    }
    openTab(*this, {STabType::CASHOUT, 0, "DOITHUONG", KWOFBEvent::LumoCashOutClick});
}

// --- the top-up screen ----------------------------------------------------------------------------------------

void SuperScene::gotoPaymentScreen() {
    Debug::Log("gotoPaymentScreen");
    SoundManager::playButtonClicked();
    // Looks up the scene when it runs and captures nothing, so it can be copied into the reply
    // handler below and still reach whichever scene is current.
    auto failed = [] {
        if (SuperScene* scene = instance()) scene->showToast(texts().common_network_error());
    };
    if (GameApplication::gameApp == GameApp::GWispa) {
        // The operator's address is a template: with a stored id of 7, "%dis_id%" is replaced by
        // "7", and the next step puts in the device identifier.
        std::string url = Utils::replaceAll(GameApplication::boot.url_dis_get_update_info, "%dis_id%",
                                            std::to_string(DB::getInstance().getStoredDisID()));
        url = Utils::replaceAll(url, "%dev_id%", GameApplication::getUniqueIdentifier());
        doHTTPRequest(
            url,
            [this](const std::string& reply) {
                Debug::Log("result: " + reply);
                JSONParseResult parsed = JSONNode::parse(reply);
                // The switches are overwritten only after the reply proves to be a JSON object, so
                // a bad reply leaves the earlier values in place.
                if (!parsed || !parsed.node().isObject()) {
                    Debug::LogError("gotoPaymentScreen: the payment switches are not a JSON object");
                    showToast(texts().common_network_error());
                    return;
                }
                JSONNode& doc = parsed.node();
                PaymentManager::sms_enable = doc.getBool("sms");
                PaymentManager::iap_ios_enable = doc.getBool("iap");
                PaymentManager::card_enable = doc.getBool("card");
                PaymentManager::atm_enable = doc.getBool("atm");
                PaymentManager::exchange_rate_enable = doc.getBool("rate");
                // True as soon as one of the four ways to pay is on: with only the card switch
                // set, payment is true. The exchange rate switch does not count, since it is not a
                // way to pay.
                PaymentManager::payment = PaymentManager::sms_enable || PaymentManager::iap_ios_enable ||
                                          PaymentManager::card_enable || PaymentManager::atm_enable;
                PaymentManager::gamenotification = doc.getBool("gamenotification");
                // The list is shared and outlives the scene, so without the clear a second visit
                // would list each item twice.
                PaymentManager::iap_items.clear();
                if (const JSONNode* items = doc.getArray("iap_ios_items"))
                    for (const JSONNode& item : items->items()) PaymentManager::iap_items.push_back(item.text());
                PaymentManager::url_exchange_rate = doc.getString("url_exchange_rate");
                PaymentManager::url_payment_atm = doc.getString("url_payment_atm");
                PaymentManager::url_payment_card = doc.getString("url_payment_card");
                // With no way to pay the hub is not opened, yet the switches just read stay stored
                // for other users of PaymentManager.
                if (!PaymentManager::payment) {
                    showInfoDialog(texts().common_comming_soon());
                    return;
                }
                // Both fields must be set before gotoStabsScene starts the load, in the same order
                // of steps as openTab.
                TabRequest::tabsType = STabType::PAYMENT;
                TabRequest::currentTabPos = 0;
                gotoStabsScene(STabType::PAYMENT);
                Tracking::changeScene("PAYMENT", true);
            },
            failed, true);
    } else {
        doHTTPRequest(
            GameApplication::boot.url_paymentconfig,
            [failed](const std::string& reply) {
                std::optional<std::string> document = GameApplication::ENCODE == 1 ? decodeReply(reply) : reply;
                // An empty optional can come only from a failed decoding; it is reported to the
                // person exactly like a network failure.
                if (!document) {
                    Debug::LogError("gotoPaymentScreen: the payment configuration is not base64");
                    failed();
                    return;
                }
                Debug::Log("resultPayment: " + *document);
                // Stored before the load, so that the document is in place by the time the payment
                // scene starts.
                ScreenState::paymentRawData = *document;
                // This path does not go through gotoStabsScene, so it has to record the scene
                // being left itself, and before the load.
                previousScene = engine::Scenes::current();
                LevelManager::Load(GameApplication::PAYMENTSCENE);
                Tracking::changeScene("PAYMENT", true);
            },
            failed, true);
    }
    // Runs as soon as the request has been started, without waiting for the reply, so it counts
    // presses and not screens opened.
    KWOFBEvent::log(KWOFBEvent::LumoPurchaseClick);
}

// --- confirmations and prompts --------------------------------------------------------------------------------

void SuperScene::showConfirmExit() {
    twoButtons(
        *this, texts().common_confirm_quit_app(), texts().common_confirm_quit_app_ok(), [] { engine::Device::quit(); },
        texts().common_confirm_quit_app_cancel());
}

void SuperScene::showConfirmSignOut() {
    twoButtons(
        *this, texts().common_confirm_signout_msg(), texts().dialog_common_ok(), [this] { signOut(); },
        texts().dialog_common_cancel());
}

// Clears what belongs to the person (the stored login record, chat messages and mail), leaves the
// social network, changes to the login scene and only then disconnects. The game connection
// therefore comes last.
void SuperScene::signOut() {
    GameApplication::user().setSovandachoi(0);
    // The empty optional takes the place of a login record, so no earlier sign-in data is handed
    // to the store.
    DB::getInstance().storeUserLoginInfo(std::nullopt);
    MsgChat::clearAll();
    Mail::clearAll();
    auto& social = *engine::Services::current().social;
    // The initialised test comes first, so the sign-in state is not asked of a network that never
    // started.
    if (social.isInitialised() && social.isSignedIn()) social.signOut();
    // The connection the scene change leaves behind: the login scene makes the next one.
    std::shared_ptr<ServerClient> connection = GameApplication::connection();
    backToLoginScene();
    if (connection) connection->disconnect();
}

// Raises at most one prompt a call, as there is only one dialog, and lets administrator mail go
// first. With unreadmail at 2 and unreadbankmail at 1 and neither flag set, the first call prompts
// for administrator mail, the second for bank mail, and the third does nothing.
void SuperScene::checkMail() {
    const bool admin = cmsg::unreadmail >= 1, bank = cmsg::unreadbankmail >= 1;
    if (!admin && !bank) return;
    auto prompt = [this](bool forAdmin) {
        DialogInfo info = DialogInfo::OKCancelDialog();
        if (forAdmin) {
            info.content = texts().dialog_common_notify_mail_admin();
            // The flag is set when the prompt is raised, not when it is answered, so declining
            // also keeps the same prompt from coming back while the flag stands.
            cmsg::hasShowMail = true;
            info.ePositive = [] {
                if (SuperScene* scene = instance()) scene->gotoMailScreen();
            };
        } else {
            info.content = texts().dialog_common_notify_mail_transfer_gold();
            cmsg::hasShowBankMail = true;
            info.ePositive = [] {
                if (SuperScene* scene = instance()) scene->gotoBankScreen();
            };
        }
        showDialog(info);
    };
    if (admin) {
        if (!cmsg::hasShowMail)
            prompt(true);
        else if (bank && !cmsg::hasShowBankMail)
            prompt(false);
    } else if (!cmsg::hasShowBankMail && !OperatorGame::isDisabled(BANK)) {
        prompt(false);
    }
}

// Unlike checkMail, this neither tests nor sets the shown flags, so it prompts each time it is
// called.
void SuperScene::showHasMail() {
    twoButtons(
        *this, "Bạn có thư mới!", "Đọc ngay",
        [] {
            if (SuperScene* scene = instance()) scene->gotoMailScreen();
        },
        "Đọc sau");
}

// --- links, invitations, banners ------------------------------------------------------------------------------

void SuperScene::gotoFanpage() {
    SoundManager::playButtonClicked();
    Debug::Log("open: " + GameApplication::boot.fanpageURL);
    KWOFBEvent::log(KWOFBEvent::LumoFanPageClick);
    openPageOrSaySo(*this, GameApplication::boot.fanpageURL);
}

void SuperScene::gotoFBGroup() {
    SoundManager::playButtonClicked();
    Debug::Log("open: " + GameApplication::boot.groupURL);
    openPageOrSaySo(*this, GameApplication::boot.groupURL);
}

void SuperScene::gotoFriendsScreen() {
    SoundManager::playButtonClicked();
    showInfoDialog(texts().common_comming_soon());
}

void SuperScene::goToGameScene() {
    SoundManager::playButtonClicked();
    LevelManager::Load(GameApplication::GAMESCENE);
}

void SuperScene::goToReplayScene() {
    SoundManager::playButtonClicked();
    // Leaves no earlier scene recorded, so a value from before the replay cannot satisfy a later
    // comparison such as the one in suggestSocialNetwork.
    previousScene.reset();
    LevelManager::Load(GameApplication::REPLAYSCENE);
}

void SuperScene::gotoFreeGoldScreen() {
    // Without a social network on this platform there is nobody to invite: say so rather than do nothing.
    if (!engine::Services::current().social->isInitialised()) {
        showInfoDialog(texts().common_comming_soon());
        return;
    }
    const std::string message = GameApplication::gameName + " đánh bài đổi thưởng cực hấp dẫn, hot nhất hiện nay!";
    const std::string title = "Cùng chơi " + GameApplication::gameName + " với mình nhé!";
    // The request's data names the inviter, so the friend's client can credit them.
    const std::string data =
        JSONNode::object().add("from", JSONNode(std::to_string(GameApplication::user().id))).toStandardJson();
    Debug::Log("invitation data: " + data);
    // The outcome is only logged. The event below is recorded once the request has been made,
    // whatever the person then does with it.
    engine::Services::current().social->appRequest(message, {}, title, data, [](const engine::SocialResult& result) {
        Debug::Log("invitation result: " + (result.ok ? result.body : result.error));
    });
    KWOFBEvent::log(KWOFBEvent::LumoFreeGoldClick);
}

// Passes the index on unchecked, so its range is a matter for the banner view.
void SuperScene::showBanner(int i) {
    if (!bannerScene) {
        Debug::LogWarning("showBanner: no banner view");
        return;
    }
    bannerScene->node().setActive(true);
    bannerScene->showBanner(i);
}

void SuperScene::showDebugPanel() {
    if (!debugPanel) {
        Debug::Log("debugPanel null");
        return;
    }
    debugPanel->setActive(true);
}

void SuperScene::hideDebugPanel() {
    if (debugPanel) debugPanel->setActive(false);
}

void SuperScene::connectSocketIO() {
    TrackingChannel::connectSocketIO();
}

// --- the social-network suggestion ----------------------------------------------------------------------------

void SuperScene::suggestSocialNetwork() {
    Debug::Log("FB likes step 0");
    if (!isHomeScene() && !dynamic_cast<const ILobbyScreen*>(this)) return;
    if (!GameApplication::IsInitialized()) return;
    const std::string& token = GameApplication::user().loginInfo.password;
    // Length is how a social-network sign-in is told from an ordinary one: 150 characters still
    // counts as a password and returns, while 151 counts as a token and goes on.
    if (token.empty() || token.size() <= ACCESS_TOKEN_LENGTH) return;
    Debug::Log("FB likes step 1");

    // Both check addresses must be configured, and hasCheckedFBService keeps the checks from being
    // sent again once the group check has been answered.
    if (!GameApplication::boot.checkUserJoinedFBURL.empty() && !GameApplication::boot.checkUserLikedFBURL.empty() &&
        !GameApplication::hasCheckedFBService) {
        Debug::Log("FB likes get current FB likes state: " + GameApplication::boot.checkUserJoinedFBURL);
        // Without the person's network id the group check cannot be made, and the whole method
        // ends here, the suggestion included.
        if (GameApplication::user().fbid.empty()) {
            Debug::LogError("GameApplication.user.fbid NULL");
            return;
        }
        if (GameApplication::boot.groupID.empty()) {
            Debug::LogError("GameApplication.groupID NULL");
            return;
        }
        // Builds one row in the shape that the POST form of doHTTPRequest expects.
        auto param = [](const char* name, const std::string& value) {
            return JSONNode::object().add("param", name).add("value", JSONNode(value));
        };
        JSONNode group = JSONNode::array()
                             .append(param("uid", GameApplication::user().fbid))
                             .append(param("gid", GameApplication::boot.groupID))
                             .append(param("ac", token));
        doHTTPRequest(
            GameApplication::boot.checkUserJoinedFBURL, group,
            [](const std::string& reply) {
                Debug::Log("FB likes GameApplication.checkUserJoinedFBURL: " + reply);
                JSONParseResult parsed = JSONNode::parse(reply);
                // A reply that is not a JSON object counts as not joined, in contrast to a failed
                // request, which counts as joined.
                GameApplication::hasJoinedGroup = parsed && parsed.node().isObject() && parsed.node().getBool("result");
                GameApplication::hasCheckedFBService = true;
            },
            [] {
                // A network failure is taken as joined, so a person who may already be a member is
                // not asked to join because of it.
                GameApplication::hasJoinedGroup = true;
                GameApplication::hasCheckedFBService = true;
            },
            true);
        JSONNode page =
            JSONNode::array().append(param("pid", GameApplication::boot.fanpageID)).append(param("ac", token));
        doHTTPRequest(
            GameApplication::boot.checkUserLikedFBURL, page,
            [](const std::string& reply) {
                Debug::Log("FB likes GameApplication.checkUserLikedFBURL: " + reply);
                JSONParseResult parsed = JSONNode::parse(reply);
                GameApplication::hasLikedFanpage =
                    parsed && parsed.node().isObject() && parsed.node().getBool("result");
            },
            [] { GameApplication::hasLikedFanpage = true; }, true);
    }

    // All three conditions must hold: the stored record allows another suggestion, the check has
    // been answered, and the scene before this one was the hub. Right after the requests start the
    // second is normally still false, so the suggestion waits for a later call.
    if (!DB::getInstance().getShouldShowNotifyJoinFB() || !GameApplication::hasCheckedFBService ||
        previousScene != GameApplication::STABSSCENE)
        return;
    Debug::Log("FB likes show suggest user join FB groups or like fanpage");
    // One suggestion at a time, the group first; the page is offered only to someone who counts as
    // a group member.
    if (!GameApplication::hasJoinedGroup) {
        Debug::Log("FB likes show suggest user join FB groups");
        showSocialSuggestion("Group FB", [this] { gotoFBGroup(); });
    } else if (!GameApplication::hasLikedFanpage) {
        Debug::Log("FB likes show suggest user like fanpage");
        showSocialSuggestion("Fanpage", [this] { gotoFanpage(); });
    }
}

void SuperScene::showSocialSuggestion(const std::string& positive, Utils::Executor open) {
    // Shared by both buttons and by the dismissal, so each way out of the dialog stores the time
    // of this suggestion.
    auto later = [] { DB::getInstance().storeTimeShowNotifyJoinFB(); };
    twoButtons(
        *this, GameApplication::boot.inviteJoinFBMsg, positive,
        [open, later] {
            open();
            later();
        },
        "Lúc khác", later);
    // The close button puts the suggestion off as "later" does.
    if (dialogInstance) dialogInstance->setOnDismiss(later);
}

// --- the load balancer ----------------------------------------------------------------------------------------

void SuperScene::getIPToLogin(const LoginInfo&, std::function<void(bool)> onFinish) {
    // Has to be tested here, as doHTTPRequest returns on an empty address without calling either
    // callback, and the caller would then wait for an answer that never comes.
    if (GameApplication::boot.url_getIpByUser.empty()) {
        Debug::Log("GameApplication.url_getIpByUser IsNullOrEmpty");
        onFinish(false);
        return;
    }
    if (LoadBalancer::instance) {
        handleLoadBalancer(std::move(onFinish));
        return;
    }
    doHTTPRequest(
        GameApplication::boot.url_getIpByUser,
        [this, onFinish](const std::string& reply) {
            std::optional<std::string> text = GameApplication::ENCODE == 1 ? decodeReply(reply) : reply;
            // Emptied before parsing, so that after any failure below the pointer is null and the
            // outcome is false.
            LoadBalancer::instance.reset();
            try {
                // Thrown inside the try so that bad base64, bad JSON and an error from the
                // LoadBalancer constructor share one handler.
                if (!text) throw std::runtime_error("the server list is not base64");
                JSONParseResult parsed = JSONNode::parse(*text);
                if (!parsed || !parsed.node().isObject())
                    throw std::runtime_error("the server list is not a JSON object");
                LoadBalancer::instance = std::make_shared<LoadBalancer>(parsed.node());
            } catch (const std::exception& failure) {
                Debug::LogException(failure);
            }
            // Kept outside the try, so an exception from onFinish or from the channel choice is
            // not mistaken for a bad server list.
            if (LoadBalancer::instance)
                handleLoadBalancer(onFinish);
            else
                onFinish(false);
        },
        [onFinish] { onFinish(false); }, true);
}

// Chooses by the number of channels open to the record's game: none gives false, one is taken
// directly, and several are put to the person, which only the home scene can do.
void SuperScene::handleLoadBalancer(std::function<void(bool)> onFinish) {
    Debug::Log("handleLoadBalancer");
    // A reference, so writing the host below changes the user's own record and not a copy.
    LoginInfo& record = GameApplication::user().loginInfo;
    std::vector<IPConfig> channels =
        LoadBalancer::instance ? LoadBalancer::instance->getAvailableChannel(record.gameID) : std::vector<IPConfig>{};
    if (channels.empty()) {
        onFinish(false);
    } else if (channels.size() == 1) {
        LoadBalancer::inVIPChannel = channels.front().isVIP;
        // True means that the host was already right. If the record holds host A and the only
        // channel is B, the record changes to B and the answer is false; asking again with the
        // same list then gives true.
        if (record.host == channels.front().ip) {
            onFinish(true);
        } else {
            record.host = channels.front().ip;
            onFinish(false);
        }
    } else if (auto* home = dynamic_cast<IHomeScreen*>(this); home && isHomeScene()) {
        home->showChannelChooser(channels, record.gameID, std::move(onFinish));
    } else {
        onFinish(false);
    }
}

// --- developer test hooks -------------------------------------------------------------------------------------

void SuperScene::sendTestIOSPayment() {
    std::string receipt = GameApplication::setting(TEST_STORE_RECEIPT);
    if (receipt.empty()) {
        Debug::LogWarning("sendTestIOSPayment: no " + std::string(TEST_STORE_RECEIPT) + " setting");
        return;
    }
    showWaittingDialog("");
    // Sends the receipt from the settings over the game connection under the store receipt
    // command, with no purchase taking place on the device.
    if (connection_) connection_->send(AppSends::storeReceipt, receipt);
}

void SuperScene::checkConnection() {
    showInfoDialog(connection_ && connection_->isConnected() ? "connected" : "not connected");
}

void SuperScene::onResume() {
    showInfoDialog("onResume");
}

// Drops the socket and at once asks to select the game, which exercises a send on a connection
// that has just lost its socket.
void SuperScene::disConnect1() {
    if (!connection_) return;
    connection_->dropSocket();
    connection_->sendSelectGame();
}

void SuperScene::disConnect2() {
    if (!connection_) return;
    connection_->dropSocket();
    connection_->sendSelectGame();
}

// Differs from the other two by sending a logout packet and leaving the socket alone, so the game
// is selected again after a logout on the same connection.
void SuperScene::disConnect3() {
    if (!connection_) return;
    connection_->sendPacket(game::io::protocol::LogoutPacket());
    connection_->sendSelectGame();
}

void SuperScene::checkUserInFBGroup() {
    engine::Services::current().social->graphQuery("/me/groups", [](const engine::SocialResult& result) {
        if (!result.ok) {
            Debug::Log("Problem with /me/groups");
            return;
        }
        Debug::Log("groups: " + result.body);
        JSONParseResult parsed = JSONNode::parse(result.body);
        // A body that is not a JSON object gives a null pointer here, which the next line counts
        // as 0 groups.
        const JSONNode* groups = parsed && parsed.node().isObject() ? parsed.node().getArray("data") : nullptr;
        Debug::Log(fmt::format("groups listed: {}", groups ? groups->size() : 0));
    });
}

// The sign-in scene's configuration chain: link list -> (registration) -> update information -> update rule ->
// configuration -> automatic sign-in. Each step is left only through the completion of its web request; a reply
// that is not what the step reads (not base64, not a JSON object) ends the chain with the network message.
#include <fmt/format.h>

#include "app/DB.h"
#include "app/GameApplication.h"
#include "app/dialogs/DialogInfo.h"
#include "app/dialogs/SDialog.h"
#include "base/Debug.h"
#include "engine/services/Device.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "lobby/login/BootConfig.h"
#include "lobby/login/LoginScene.h"
#include "session/HTTPPOSTParam.h"
#include "texts/Strings.h"

// Common exit for a reply that cannot be read and for registrations refused too often. It takes
// the waiting overlay down because applyDocument puts one up before a delayed registration, and
// that overlay would otherwise stay over the form. Nothing is retried here: the chain runs again
// from the top when getConfigLinks is called, as attemptLogin does while the game list is empty.
void LoginScene::chainFailed(const std::string& why) {
    Debug::LogError("configuration chain stopped: " + why);
    dismissWaittingDialog();
    showToast(Strings::instance()->common_network_error());
}

// The flag decides whether this request shows its waiting dialog, and it travels on to the update
// information when the stored id is still good. A registration ignores it and passes true, so a
// chain started quietly becomes visible once it has to register.
void LoginScene::getConfigLinks(bool isShowDialog) {
    const std::string url = GameApplication::url_config();
    doHTTPRequest(
        url, [this, isShowDialog](const std::string& reply) { onLinks(reply, isShowDialog); },
        [this, url] {
            Debug::LogError("get " + url + " FAILED.");
            showToast(Strings::instance()->common_network_error());
        },
        isShowDialog);
}

void LoginScene::onLinks(const std::string& reply, bool isShowDialog) {
    std::optional<std::string> text = BootConfig::decode(reply, GameApplication::ENCODE);
    if (!text) return chainFailed("the link list is not base64");
    Debug::Log("result: " + *text);
    std::optional<JSONNode> doc = BootConfig::document(*text, "link list");
    if (!doc) return chainFailed("the link list is not a JSON object");
    // The links go in before either branch below, since both following requests take their address
    // from GameApplication::boot.
    BootConfig::applyLinks(*doc);
    DB& db = DB::getInstance();
    const std::string storedVersion = db.getStoredVersion();
    const int storedId = db.getStoredDisID();
    // The stored id counts only for the version it was registered under. With id 42 stored for
    // "1.2", a start as "1.3" registers again, while a start as "1.2" goes straight to the update
    // information. Id 0 is accepted; a negative one means registering.
    if (storedId >= 0 && GameApplication::versionname == storedVersion) {
        getUpdateInfo(storedId, isShowDialog);
        return;
    }
    regDisIDAndGetUpdateInfo();
}

void LoginScene::regDisIDAndGetUpdateInfo() {
    // A local copy, because the failure handler logs the address after this method has returned.
    const std::string url = GameApplication::boot.url_dis_register;
    doHTTPRequest(
        url, HTTPPOSTParam::defaultParameters(), [this](const std::string& reply) { onRegistered(reply); },
        [url] { Debug::LogError("get " + url + " FAILED."); }, true);
}

void LoginScene::onRegistered(const std::string& reply) {
    std::optional<std::string> text = BootConfig::decode(reply, GameApplication::ENCODE);
    if (!text) return chainFailed("the registration is not base64");
    std::optional<JSONNode> doc = BootConfig::document(*text, "registration");
    if (!doc) return chainFailed("the registration is not a JSON object");
    const int id = BootConfig::readInt(*doc, "id");
    DB& db = DB::getInstance();
    db.storeDisID(id);
    // The version goes with the id it was registered under: a registration that never answered leaves the
    // previous pair, so the next start registers again.
    db.storeVersion(GameApplication::versionname);
    // The fresh id is handed over directly, so this step does not depend on reading the record
    // back.
    getUpdateInfo(id, true);
}

void LoginScene::getUpdateInfo(int storedDisID, bool isShowDialog) {
    // ENCODE is given to the address here and to the decoding of the reply in onUpdateInfo, so the
    // request and the reading of its answer follow the same setting.
    const std::string url = BootConfig::updateInfoAddress(GameApplication::boot.url_dis_get_update_info, storedDisID,
                                                          GameApplication::getUniqueIdentifier(),
                                                          GameApplication::osText(), GameApplication::ENCODE);
    doHTTPRequest(
        url, [this](const std::string& reply) { onUpdateInfo(reply); },
        [url] { Debug::LogError("get " + url + " Failed."); }, isShowDialog);
}

void LoginScene::onUpdateInfo(const std::string& reply) {
    std::optional<std::string> text = BootConfig::decode(reply, GameApplication::ENCODE);
    if (!text) return chainFailed("the update information is not base64");
    std::optional<JSONNode> doc = BootConfig::document(*text, "update information");
    if (!doc) return chainFailed("the update information is not a JSON object");
    // The field is only logged here; its presence or absence does not change the path taken.
    if (const JSONNode* v6 = doc->find("ipv6_to_v4")) Debug::LogError("OOOO ====> " + v6->text());
    applyDocument(*doc);
}

void LoginScene::loadDefaulConfig(const std::string& result) {
    std::optional<JSONNode> doc = BootConfig::document(result, "update information");
    if (!doc) return chainFailed("the update information is not a JSON object");
    applyDocument(*doc);
}

// A refused document leads back here through registerAgainLater, regDisIDAndGetUpdateInfo,
// onRegistered, getUpdateInfo and onUpdateInfo. The count therefore lives in the scene and not in
// a local variable.
void LoginScene::applyDocument(const JSONNode& doc) {
    if (!BootConfig::status(doc)) {
        // The service asks for a new registration; one that keeps asking is not asked again without end.
        if (registrationRetries_ >= REGISTRATION_RETRIES)
            return chainFailed(fmt::format("the update information refused {} registrations", registrationRetries_));
        // The shift uses the count before it is raised: counts 0, 1 and 2 give pauses of 1, 2 and
        // 4 seconds. A fourth refusal finds the count at 3 and ends the chain above.
        float pause = REGISTRATION_PAUSE * static_cast<float>(1 << registrationRetries_);
        ++registrationRetries_;
        Debug::LogWarning(fmt::format("update information: status false, registering again in {} s", pause));
        showWaittingDialog(Strings::instance()->common_waitingdialog_loading());
        startRoutine(registerAgainLater(pause));
        return;
    }
    // An accepted document clears the count, so a later run of the chain starts again with the
    // shortest pause.
    registrationRetries_ = 0;
    BootConfig::applyUpdateInfo(doc);
    applyRule(BootConfig::updateRule(doc), doc);
}

engine::Routine LoginScene::registerAgainLater(float pause) {
    co_await engine::seconds(pause);
    regDisIDAndGetUpdateInfo();
}

// Reaches getConfig at once, from a dialog button, or not at all. Until getConfig runs there is no
// automatic sign-in, which is how an update rule holds the player back.
void LoginScene::applyRule(const BootConfig::UpdateRule& rule, const JSONNode& doc) {
    using Rule = BootConfig::UpdateRule;
    if (rule.continuesAtOnce()) return getConfig(doc);
    if (rule.dialog() == Rule::Dialog::None) {
        Debug::Log(fmt::format("update mode {}: the configuration stops here", rule.mode));
        return;
    }
    // The buttons outlive this call: each takes its own copy of what it needs.
    auto act = [this, target = rule.target, doc](Rule::Action action) -> std::function<void()> {
        switch (action) {
            case Rule::Action::Continue:
                return [this, doc] { getConfig(doc); };
            case Rule::Action::OpenAndQuit:
                // The address is opened before quitting, since the scene can do nothing more once
                // the application is asked to end.
                return [this, target] {
                    gotoAppStore(target);
                    engine::Device::quit();
                };
            case Rule::Action::Quit:
                return [] { engine::Device::quit(); };
            default:
                return nullptr;
        }
    };
    DialogInfo info =
        rule.dialog() == Rule::Dialog::TwoButtons ? DialogInfo::OKCancelDialog() : DialogInfo::OneChoiceDialog();
    // The operator's texts are shown as they stand, never read as markup; a caption left empty keeps the preset's.
    info.content = engine::Markup::escape(rule.message);
    if (!rule.positiveText.empty()) info.positiveText = engine::Markup::escape(rule.positiveText);
    if (!rule.negativeText.empty()) info.negativeText = engine::Markup::escape(rule.negativeText);
    info.ePositive = act(rule.positive());
    info.eNegative = act(rule.negative());
    // With the close button hidden, the player has to answer through the rule's own buttons;
    // closing the dialog would otherwise leave the chain with neither a continuation nor a quit.
    // The result is tested because showDialog hands back a pointer.
    if (SDialog* dialog = showDialog(info)) dialog->invisibleXbutton();
}

// applyConfig runs first because attemptLogin refuses every attempt while the game list is empty.
// Its return value is the hotline text, escaped so that it is drawn literally.
void LoginScene::getConfig(const JSONNode& jsonResult) {
    std::string line = BootConfig::applyConfig(jsonResult);
    if (hotline) hotline->setText(engine::Markup::escape(line));
    tryAutoLogin();
}

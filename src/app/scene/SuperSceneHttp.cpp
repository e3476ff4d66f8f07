// The web requests of the scene base: GET and form POST of the operator's services, and pictures. Each runs as a
// routine of the controller it was asked of, on the application's one engine::Http; log lines show an address
// through the redaction step, so a card PIN, a serial or a token in a query never reaches the log.
#include <cmath>

#include "app/GameApplication.h"
#include "app/scene/SuperScene.h"
#include "base/BaseUtils.h"
#include "base/Debug.h"
#include "base/Redaction.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/services/Http.h"
#include "engine/widgets/Image.h"
#include "json/JSONNode.h"
#include "texts/Strings.h"

namespace {

// Looks up the current scene at the moment of the call instead of using the scene that asked,
// since a reply may arrive after the scene has changed.
void closeOverlay() {
    if (SuperScene* scene = SuperScene::instance()) scene->dismissWaittingDialog();
}

void showOverlay() {
    if (SuperScene* scene = SuperScene::instance())
        scene->showWaittingDialog(Strings::instance()->common_waitingdialog_loading(), nullptr, nullptr);
}

}  // namespace

// An address that already has a query is returned unchanged, so its parameters are not disturbed.
// Otherwise, at 83.7 seconds after start-up, "/list" becomes "/list?p=83".
std::string SuperScene::withSuffix(const std::string& url) {
    if (url.find('?') != std::string::npos) return url;
    // Whole seconds since start-up: each start asks afresh past any cache on the way.
    auto seconds = static_cast<long long>(std::trunc(engine::Time::realtimeSinceStartup()));
    return url + "?p=" + std::to_string(seconds);
}

// Trims the ends, escapes inner spaces and then adds the suffix: " /a b " at second 12 becomes
// "/a%20b?p=12". No other character is escaped, so callers must encode the rest of a query
// themselves.
std::string SuperScene::getAddress(const std::string& url) {
    const char* blanks = " \t\r\n";
    std::size_t first = url.find_first_not_of(blanks);
    std::string trimmed = first == std::string::npos ? "" : url.substr(first, url.find_last_not_of(blanks) - first + 1);
    std::string out;
    for (char c : trimmed) {
        if (c == ' ')
            out += "%20";
        else
            out += c;
    }
    return withSuffix(out);
}

// Gives the reply back as it came unless the application is set to encoded replies. An empty
// optional means that decoding failed, which is different from a reply that decodes to an empty
// string, so callers must test the optional and not the text.
std::optional<std::string> SuperScene::decodeReply(const std::string& reply) {
    if (GameApplication::ENCODE != 1) return reply;
    try {
        return BaseUtils::base64_decode(reply);
    } catch (const std::exception& e) {
        Debug::LogException(e);
        return std::nullopt;
    }
}

void SuperScene::doHTTPRequest(const std::string& url, Utils::ExeOneStringParam onSuccess, Utils::Executor onFailed,
                               bool showWaittingDialog, std::vector<std::string> secretValues) {
    Debug::Log("requesting: " + Redaction::address(url, secretValues));
    // Neither callback runs for an empty address, so a caller that depends on being called back
    // has to test the address first, as getIPToLogin does.
    if (url.empty()) return;
    if (showWaittingDialog) showOverlay();
    // The arguments move into the routine, which takes them by value: it outlives this call, and
    // references to the caller's strings could dangle across the wait.
    startRoutine(HTTPRequest(url, std::move(onSuccess), std::move(onFailed), std::move(secretValues)));
}

void SuperScene::doHTTPRequest(const std::string& url, const JSONNode& parameters, Utils::ExeOneStringParam onSuccess,
                               Utils::Executor onFailed, bool showWaittingDialog,
                               std::vector<std::string> secretValues) {
    Debug::Log("posting: " + Redaction::address(url, secretValues));
    if (url.empty()) return;
    if (showWaittingDialog) showOverlay();
    std::vector<std::pair<std::string, std::string>> form;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const JSONNode* row = parameters.at(i);
        // Each row is an object with a name under "param" and its content under "value", so
        // {"param":"gid","value":"7"} is posted as the field gid with content 7. Rows of another
        // kind are skipped.
        if (row && row->isObject()) form.emplace_back(row->getString("param"), row->getString("value"));
    }
    startRoutine(HTTPRequest(url, std::move(form), std::move(onSuccess), std::move(onFailed)));
}

engine::Routine SuperScene::HTTPRequest(std::string url, Utils::ExeOneStringParam onSuccess, Utils::Executor onFailed,
                                        std::vector<std::string> secretValues) {
    url = getAddress(url);
    auto request = engine::Engine::current().http().get(url);
    // The routine is suspended here until the request ends; the error text and the reply are
    // meaningful only afterwards.
    co_await request;
    if (request->error().empty()) {
        // Closed before the callback runs, because the callback may raise an overlay of its own,
        // for instance by starting another request, and a later close would take that one down.
        // The close happens whether or not this request opened the overlay.
        closeOverlay();
        if (onSuccess) onSuccess(request->text());
    } else {
        Debug::LogError("HTTPRequest " + Redaction::address(url, secretValues) + " error: " + request->error());
        closeOverlay();
        if (onFailed) onFailed();
    }
}

engine::Routine SuperScene::HTTPRequest(std::string url, std::vector<std::pair<std::string, std::string>> form,
                                        Utils::ExeOneStringParam onSuccess, Utils::Executor onFailed) {
    // Only the suffix is added here: unlike the GET form, a POST address is not trimmed and its
    // spaces are not escaped.
    url = withSuffix(url);
    auto request = engine::Engine::current().http().postForm(url, form);
    co_await request;
    closeOverlay();
    if (request->error().empty()) {
        if (onSuccess) onSuccess(request->text());
    } else if (onFailed) {
        onFailed();
    }
}

void SuperScene::loadImage(const std::string& url, engine::Image* image, Utils::ExeOneSpriteParam action) {
    startRoutine(LoadFromWeb(url, engine::Ref<engine::Image>(image), std::move(action)));
}

void SuperScene::loadImage(const std::string& url, Utils::ExeOneSpriteParam action) {
    loadImage(url, nullptr, std::move(action));
}

engine::Routine SuperScene::LoadFromWeb(std::string url, engine::Ref<engine::Image> image,
                                        Utils::ExeOneSpriteParam action) {
    // The picture's address is used exactly as given, without the suffix, so repeated loads ask
    // for the same address.
    auto request = engine::Engine::current().http().get(url);
    co_await request;
    // A failed load ends without calling the action, and so does a reply that holds no picture;
    // callers that show a placeholder simply keep it.
    if (!request->error().empty()) co_return;
    auto sprite = request->sprite();
    if (!sprite) co_return;
    if (action) action(sprite);
    // The image is examined only now, after the wait, as it may have been disabled meanwhile. The
    // action has already run by then and does not depend on the image.
    if (image && image->enabled()) image->setSprite(sprite->name);
}

/*
 * Gives the command handlers one view of the current scene and strict reads of message fields. The
 * scene tests and casts go through scene() and give null or false between scenes, so callers need
 * only one check. Nested documents and whole numbers come back as an empty optional when the text
 * is bad, which lets a handler stop before it changes anything.
 */
#include "app/session/CommandSupport.h"

#include <charconv>

#include "app/scene/IHomeScreen.h"
#include "app/scene/ILobbyScreen.h"
#include "app/scene/ITabsScreen.h"
#include "app/scene/IUpdateUserInfo.h"
#include "base/Debug.h"
#include "texts/Strings.h"

namespace commands {

const Strings& texts() {
    return *Strings::instance();
}

SuperScene* scene() {
    return SuperScene::instance();
}

ILobbyScreen* lobby() {
    return dynamic_cast<ILobbyScreen*>(scene());
}

// Asks for the scene's own flag as well as the interface, so a scene that implements IHomeScreen
// without being the home scene gives null.
IHomeScreen* home() {
    SuperScene* current = scene();
    return current && current->isHomeScene() ? dynamic_cast<IHomeScreen*>(current) : nullptr;
}

ITabsScreen* tabs() {
    return dynamic_cast<ITabsScreen*>(scene());
}

bool inTableScene() {
    SuperScene* current = scene();
    return current && current->isTableScene();
}

void refreshUserInfo() {
    if (auto* screen = dynamic_cast<IUpdateUserInfo*>(scene())) screen->updateInfo();
}

void showInfo(const std::string& text) {
    if (SuperScene* current = scene())
        current->showInfoDialog(text);
    else
        Debug::LogWarning("no scene to show: " + text);
}

void dismissWaiting() {
    if (SuperScene* current = scene()) current->dismissWaittingDialog();
}

namespace {

std::optional<JSONNode> nested(const JSONNode& message, const char* evt, const char* key, bool object) {
    JSONParseResult parsed = JSONNode::parse(message.getString(key));
    if (parsed && (object ? parsed.node().isObject() : parsed.node().isArray())) return std::move(parsed).node();
    // The line names the evt and the key, but not the text that was refused.
    Debug::LogWarning(std::string("evt \"") + evt + "\": \"" + key + "\" is not a JSON " +
                      (object ? "object" : "array") + "; skipped");
    return std::nullopt;
}

}  // namespace

std::optional<JSONNode> nestedObject(const JSONNode& message, const char* evt, const char* key) {
    return nested(message, evt, key, true);
}

std::optional<JSONNode> nestedArray(const JSONNode& message, const char* evt, const char* key) {
    return nested(message, evt, key, false);
}

// The whole text must be one number that fits an int: "12" and "+12" give 12, while "12a", "+", an
// empty text and "3000000000" give none.
std::optional<int> wholeNumber(const JSONNode& message, const char* key) {
    const JSONNode* value = message.find(key);
    if (!value || !value->isValue()) return std::nullopt;
    const std::string& text = value->text();
    int number = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // from_chars takes a leading minus but no plus, so the plus is stepped over by hand.
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, error] = std::from_chars(begin, end, number);
    if (error != std::errc() || ptr != end || begin == end) return std::nullopt;
    return number;
}

std::string cmdOrData(const JSONNode& message) {
    std::string text = message.getString("Cmd");
    return text.empty() ? message.getString("data") : text;
}

}  // namespace commands

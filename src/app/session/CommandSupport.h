#pragma once
// What the service commands share: the current scene as the commands test it, and the reads of the nested
// documents that travel as JSON text. Main thread.
#include <optional>
#include <string>

#include "app/scene/SuperScene.h"
#include "json/JSONNode.h"

class IUpdateUserInfo;
class Strings;
class ILobbyScreen;
class IHomeScreen;
class ITabsScreen;

namespace commands {

// The text table in use.
const Strings& texts();

// The scene whose start step ran last, and the screens it is; none between scenes.
SuperScene* scene();
ILobbyScreen* lobby();
IHomeScreen* home();
ITabsScreen* tabs();
bool inTableScene();
// The current scene's updateInfo, when it shows the user's data.
void refreshUserInfo();

// The dialog operations of the current scene; a message between scenes shows nothing (logged).
void showInfo(const std::string& text);
void dismissWaiting();

// The text under `key` parsed as a JSON object or array; none, with a log line naming the evt, when it is not
// one (the command then changes nothing).
std::optional<JSONNode> nestedObject(const JSONNode& message, const char* evt, const char* key = "data");
std::optional<JSONNode> nestedArray(const JSONNode& message, const char* evt, const char* key = "data");

// A value that must be a whole number (a table id): none when the text is not one.
std::optional<int> wholeNumber(const JSONNode& message, const char* key);

// The text of "Cmd", or of "data" when "Cmd" is absent or empty.
std::string cmdOrData(const JSONNode& message);

}  // namespace commands

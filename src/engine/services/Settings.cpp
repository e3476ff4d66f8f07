/*
 * Builds the settings by layering sources into one map, where each later write to a key replaces
 * both its value and its origin. load() starts from the defaults, lets readFile() add the file's
 * lines, then applies environment variables and command-line overrides, in that order. Bad input
 * is collected as text in problems, and the rest is still used. Values stay text until number() or
 * integer() converts them on reading, so a malformed number shows up there as the fallback and not
 * as a load error.
 */
#include "engine/services/Settings.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>

#include "engine/services/OwnerOnlyFile.h"
#include "engine/services/UserConfigDir.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::string trim(const std::string& s) {
    // '\r' is included so that a file with CRLF line ends does not leave one at the end of each
    // value.
    size_t begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    size_t end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

// Keeps an unset variable apart from one set to empty text: the latter is a value and overrides
// the earlier sources.
std::optional<std::string> processEnv(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}
}  // namespace

const std::map<std::string, std::string>& Settings::devserverDefaults() {
    // devserver's own test values: a deployment replaces every one of them through its settings file.
    static const std::map<std::string, std::string> values = {
        {WEB_HOST, "http://127.0.0.1:8080"},
        {GAME_HOST, "127.0.0.1"},
        {GAME_PORT, "4123"},
        {SIGN_ID, "devserver-sign-id"},
        {PUSH_APP_ID, ""},
        {PUSH_SENDER_ID, ""},
        {ATTRIBUTION_KEY, ""},
        {SOCIAL_APP_ID, ""},
        {TRACKING_URL, ""},
        {PING_ADDRESS, "127.0.0.1:4123"},
        {PING_TIME_LIMIT, "2.0"},
        {HTTP_CONNECT_TIMEOUT, "10"},
    };
    return values;
}

Settings Settings::defaults() {
    Settings settings;
    for (const auto& [key, value] : devserverDefaults()) settings.entries[key] = {value, "default"};
    return settings;
}

bool Settings::validKey(const std::string& key) {
    if (key.empty()) return false;
    // The unsigned char matters: passing a negative char to isalnum or toupper is undefined.
    for (unsigned char c : key) {
        if (!std::isalnum(c) && c != '_' && c != '.' && c != '-') return false;
    }
    return true;
}

// Distinct keys can share a name: "a.b", "a-b" and "a_b" all map to FERRO_A_B.
std::string Settings::envName(const std::string& key) {
    std::string name = "FERRO_";
    for (unsigned char c : key) name += (c == '.' || c == '-') ? '_' : static_cast<char>(std::toupper(c));
    return name;
}

void Settings::readFile(const fs::path& path) {
    // It holds the sign-in constant and the SDK keys.
    OwnerOnlyFile::restrict(path, "settings file");
    std::ifstream in(path);
    if (!in) {
        problems.push_back(fmt::format("settings file {} cannot be read", path.string()));
        return;
    }
    // Set only once the file is open, so fileUsed() stays empty for one that could not be read.
    file = path;
    std::string line;
    // The count advances on skipped lines too, so a reported number matches the line in an editor.
    for (int number = 1; std::getline(in, line); ++number) {
        std::string content = trim(line);
        if (content.empty() || content[0] == '#') continue;
        size_t eq = content.find('=');
        // A line without '=' gets an empty key, which validKey() refuses; this keeps npos from
        // reaching the substr(eq + 1) below.
        std::string key = eq == std::string::npos ? "" : trim(content.substr(0, eq));
        if (!validKey(key)) {
            problems.push_back(fmt::format("{}:{}: not a \"key = value\" line", path.string(), number));
            continue;
        }
        entries[key] = {trim(content.substr(eq + 1)), path.string()};
    }
}

Settings Settings::load(const Sources& sources) {
    Settings settings = defaults();
    if (sources.file) {
        settings.readFile(*sources.file);
    } else {
        fs::path dir = sources.configDir.empty() ? UserConfigDir::path() : sources.configDir;
        std::error_code ec;
        // The default file is optional, so its absence is no problem; a file named in sources.file
        // goes straight to readFile(), which reports it if it cannot be opened.
        if (fs::exists(dir / FILE_NAME, ec)) settings.readFile(dir / FILE_NAME);
    }
    EnvLookup env = sources.env ? sources.env : EnvLookup(processEnv);
    // Runs over the entries present so far and derives a variable name from each key; names are
    // not turned back into keys.
    for (auto& [key, entry] : settings.entries) {
        std::string name = envName(key);
        if (auto value = env(name)) entry = {*value, name};
    }
    // Comes last so that the command line wins, and in list order, so of two overrides for one key
    // the second stays.
    for (const auto& item : sources.overrides) {
        size_t eq = item.find('=');
        std::string key = eq == std::string::npos ? "" : trim(item.substr(0, eq));
        if (!validKey(key)) {
            settings.problems.push_back(fmt::format("--set {}: expected key=value", item));
            continue;
        }
        settings.entries[key] = {trim(item.substr(eq + 1)), "--set"};
    }
    return settings;
}

bool Settings::has(const std::string& key) const {
    return entries.count(key) != 0;
}

std::string Settings::text(const std::string& key, const std::string& fallback) const {
    auto it = entries.find(key);
    return it == entries.end() ? fallback : it->second.value;
}

double Settings::number(const std::string& key, double fallback) const {
    auto it = entries.find(key);
    if (it == entries.end()) return fallback;
    const std::string& s = it->second.value;
    char* end = nullptr;
    double value = std::strtod(s.c_str(), &end);
    // The whole text must be consumed: "2.0" gives 2.0, "2.0s" gives the fallback. Empty text
    // needs its own test, because strtod stops at the terminator there and would pass as 0.
    return (s.empty() || *end != '\0') ? fallback : value;
}

int Settings::integer(const std::string& key, int fallback) const {
    auto it = entries.find(key);
    if (it == entries.end()) return fallback;
    const std::string& s = it->second.value;
    int value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Stricter than number(): from_chars takes no leading blank or '+', so "4123" gives 4123,
    // while "+4123", "2.0" and values beyond int range give the fallback.
    return (ec != std::errc() || ptr != s.data() + s.size()) ? fallback : value;
}

void Settings::set(const std::string& key, const std::string& value, const std::string& origin) {
    entries[key] = {value, origin};
}

std::string Settings::origin(const std::string& key) const {
    auto it = entries.find(key);
    return it == entries.end() ? "" : it->second.origin;
}

}  // namespace engine

#pragma once
// What the program was started with, kept for the parts of the engine that read deployment settings: the
// settings file and the key=value overrides, applied in the given order (Settings::load takes both as they
// are).
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct LaunchOptions {
    bool headless = false;
    int frames = -1;  // < 0: until the application quits
    std::string settingsFile;
    std::vector<std::string> settingOverrides;  // "key=value", each checked by parseOverride

    static LaunchOptions& current();
    // "key=value" into the pair; false when there is no "=" or the key is empty.
    static bool parseOverride(const std::string& text, std::pair<std::string, std::string>& out);
};

}  // namespace engine

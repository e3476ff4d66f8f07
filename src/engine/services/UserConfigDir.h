#pragma once
// The client's folder in the user's XDG configuration folder: $XDG_CONFIG_HOME/ferro-club, else
// $HOME/.config/ferro-club. Prefs, the secrets file, the download cache and the settings file live below it.
#include <filesystem>

namespace engine {

class UserConfigDir {
  public:
    static constexpr const char* APP_FOLDER = "ferro-club";

    // Where the folder is (it may not exist yet).
    static std::filesystem::path path();
    // The client's folder for what can be fetched again (downloads): $XDG_CACHE_HOME/ferro-club, else
    // $HOME/.cache/ferro-club.
    static std::filesystem::path cachePath();
    // The folder, made with mode 0700 when missing. Throws std::filesystem::filesystem_error when it cannot be.
    static std::filesystem::path ensure(const std::filesystem::path& dir);
};

}  // namespace engine

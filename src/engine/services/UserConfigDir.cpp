/*
 * Works out the folders from the environment afresh on each call, falling back from the XDG
 * variable to HOME and then further. path and cachePath create nothing; a caller that needs the
 * folder to exist passes the result to ensure.
 */
#include "engine/services/UserConfigDir.h"

#include <cstdlib>

namespace engine {

std::filesystem::path UserConfigDir::path() {
    // Only an absolute path counts; an empty or relative value falls through to HOME.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / APP_FOLDER;
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".config" / APP_FOLDER;
    }
    return std::filesystem::current_path() / ".ferro-club";
}

std::filesystem::path UserConfigDir::cachePath() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / APP_FOLDER;
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".cache" / APP_FOLDER;
    }
    // path() may still find XDG_CONFIG_HOME: with /cfg there, this gives /cfg/ferro-club/cache.
    return path() / "cache";
}

std::filesystem::path UserConfigDir::ensure(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    // An existing folder keeps its mode, and so do parents created on the way.
    if (!fs::exists(dir)) {
        fs::create_directories(dir);
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace);
    }
    return dir;
}

}  // namespace engine

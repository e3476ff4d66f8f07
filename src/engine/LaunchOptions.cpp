/*
 * Keeps one process-wide set of launch options and splits override text at its first "=", so
 * "a=b=c" gives "a" and "b=c".
 */
#include "engine/LaunchOptions.h"

namespace engine {

LaunchOptions& LaunchOptions::current() {
    static LaunchOptions options;
    return options;
}

bool LaunchOptions::parseOverride(const std::string& text, std::pair<std::string, std::string>& out) {
    std::size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    out = {text.substr(0, eq), text.substr(eq + 1)};
    return true;
}

}  // namespace engine

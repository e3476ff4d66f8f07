/*
 * Keeps the process-wide application state in one function-local object and answers device
 * questions from it, from uname and from the preferences. An address has its scheme and characters
 * checked in openUrl before a service of Services::current() gets it. Quit and keep-awake requests
 * are recorded first and then passed on to the engine or the registered listener, so they can be
 * read back even when neither exists.
 */
#include "engine/services/Device.h"

#include <fmt/format.h>
#include <sys/utsname.h>

#include <cctype>
#include <random>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/services/Prefs.h"
#include "engine/services/Services.h"

namespace engine {

namespace {
struct DeviceState {
    std::string appVersion;  // set by the program
    bool quitRequested = false;
    bool keepAwake = false;
    std::function<void(bool)> keepAwakeListener;
};
DeviceState& state() {
    static DeviceState s;
    return s;
}

std::string lowerScheme(const std::string& url) {
    size_t colon = url.find(':');
    if (colon == std::string::npos) return {};
    std::string scheme = url.substr(0, colon);
    for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

// Unsigned, so UTF-8 bytes above 0x7F pass instead of turning negative and counting as blank.
bool hasControlOrBlank(const std::string& url) {
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7F) return true;
    }
    return false;
}
}  // namespace

std::string Device::deviceId(Prefs& prefs) {
    std::string id = prefs.getString(DEVICE_ID_KEY);
    if (id.size() == 32) return id;
    std::random_device random;
    id.clear();
    // Four draws of eight padded digits make the 32 characters tested above; without padding a
    // small draw would shorten the id and have it replaced on the next call.
    for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", static_cast<std::uint32_t>(random()));
    prefs.setString(DEVICE_ID_KEY, id);
    prefs.save();
    return id;
}

std::string Device::osText() {
    utsname name{};
    if (::uname(&name) != 0) return "Linux";
    return fmt::format("{} {} {}", name.sysname, name.release, name.machine);
}

std::string Device::model() {
    return "PC";
}

std::string Device::appVersion() {
    return state().appVersion;
}

void Device::setAppVersion(const std::string& version) {
    state().appVersion = version;
}

bool Device::isWebAddress(const std::string& url) {
    std::string scheme = lowerScheme(url);
    if (scheme != "http" && scheme != "https") return false;
    if (url.compare(scheme.size(), 3, "://") != 0 || url.size() == scheme.size() + 3) return false;
    return !hasControlOrBlank(url);
}

bool Device::openUrl(const std::string& url) {
    auto& services = Services::current();
    if (isWebAddress(url)) return services.urlOpener && services.urlOpener->open(url);
    if (lowerScheme(url) == "sms" && !hasControlOrBlank(url)) return services.sms && services.sms->compose(url);
    Log::warning("not opened: only http, https and sms addresses leave the client");
    return false;
}

void Device::quit() {
    state().quitRequested = true;
    if (auto* engine = Engine::currentOrNull()) engine->quit();
}

bool Device::quitRequested() {
    return state().quitRequested;
}

void Device::forgetQuitRequest() {
    state().quitRequested = false;
}

void Device::setKeepScreenAwake(bool awake) {
    if (state().keepAwake == awake) return;
    state().keepAwake = awake;
    if (state().keepAwakeListener) state().keepAwakeListener(awake);
}

bool Device::keepScreenAwake() {
    return state().keepAwake;
}

void Device::onKeepScreenAwakeChanged(std::function<void(bool)> listener) {
    state().keepAwakeListener = std::move(listener);
}

void Device::reset() {
    // Drops the keep-awake listener too, without calling it.
    state() = DeviceState();
}

}  // namespace engine

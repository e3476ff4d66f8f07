#pragma once
// The device and the application as the platform sees them: a device id made once and kept, the OS text, the app
// version, quitting, opening an address outside the client, and keeping the screen awake.
#include <functional>
#include <string>

namespace engine {

class Prefs;

class Device {
  public:
    static constexpr const char* DEVICE_ID_KEY = "engine.deviceId";

    // 32 lower-case hex digits, made at random on first use and kept in `prefs` (saved at once).
    static std::string deviceId(Prefs& prefs);
    // "Linux <release> <machine>".
    static std::string osText();
    static std::string model();
    static std::string appVersion();
    static void setAppVersion(const std::string& version);

    // http and https addresses go to the URL opener, "sms:" addresses to the SMS composer (both seams of
    // Services); any other address is refused and logged. False when refused or not handed over.
    static bool openUrl(const std::string& url);
    static bool isWebAddress(const std::string& url);

    // The engine quits at the end of the frame; without an engine only the request is noted.
    static void quit();
    static bool quitRequested();
    // Forgets a quit asked for before (a test that pressed "Thoát" leaves the next one a process that may go on).
    static void forgetQuitRequest();

    static void setKeepScreenAwake(bool awake);
    static bool keepScreenAwake();
    // The backend learns of changes here (SDL turns the screen saver off while awake).
    static void onKeepScreenAwakeChanged(std::function<void(bool)> listener);

    // Back to the start-up state (tests).
    static void reset();
};

}  // namespace engine

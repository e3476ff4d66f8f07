#pragma once
// Usage tracking: registration data, screen changes and table and payment events, each a Socket.IO event whose one
// argument is the channel JSON text of a small object. Sent only while the tracking channel is connected, and
// (all but the registration) only once the user has a name. Main thread; never fails its caller.
#include <functional>
#include <optional>
#include <string>

class JSONNode;

class Tracking {
  public:
    // Where built messages go: the tracking channel in the program (TrackingChannel installs itself).
    using Emitter = std::function<void(const std::string& event, const std::string& jsonText)>;
    static void setEmitter(Emitter emitter);
    // The VIP level of the seated player of a login name at the current table; none when nobody sits there.
    static inline std::function<std::optional<int>(const std::string& name)> vipOfSeat;

    static void regInfo();
    static void changeScene(const std::string& sceneName, bool isTabsScene);
    static void logEventSuggestBanner(int type, const std::string& idPack);
    static void sendLeaveTable(int ag, int dm, int stake);
    static void sendCtable(int tid, int stake);
    static void sendJoinTable(int tid);
    static void sendStatePayment(bool card, bool sms, bool iap, bool fromconfig);
    static void sendOV() {}
    // `finishArray` is the result array of a "finish" message; entries whose player has left are skipped.
    static void sendInfoFinish(const JSONNode& finishArray);

    // The screen name sent for a scene name.
    static std::string screenName(const std::string& sceneName, bool isTabsScene);
    static std::string provider();

  private:
    static void send(const std::string& event, const JSONNode& message);
    static void addUserFields(JSONNode& message);
};

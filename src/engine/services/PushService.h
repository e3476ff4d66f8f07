#pragma once
// Push notifications: initialisation with the edition's app id (and a sender number on some editions), a callback
// per notification, and tags on the device. Nothing serves pushes on this platform: the stand-in records the set-up
// and the tags, and tests deliver notifications through it.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

struct PushNotification {
    std::string message;
    std::map<std::string, std::string> extras;
};

class PushService {
  public:
    using Handler = std::function<void(const PushNotification&)>;
    virtual ~PushService() = default;
    virtual void init(const std::string& appId, const std::string& senderId, Handler onNotification) = 0;
    virtual void sendTag(const std::string& key, const std::string& value) = 0;
    virtual void deleteTag(const std::string& key) = 0;
};

class RecordingPushService : public PushService {
  public:
    void init(const std::string& id, const std::string& sender, Handler onNotification) override {
        initialised = true;
        appId = id;
        senderId = sender;
        handler = std::move(onNotification);
    }
    void sendTag(const std::string& key, const std::string& value) override { tags[key] = value; }
    void deleteTag(const std::string& key) override { tags.erase(key); }
    // Hands a notification to the registered callback, as the service would; false when none is registered.
    bool deliver(const PushNotification& notification) {
        if (!handler) return false;
        handler(notification);
        return true;
    }

    bool initialised = false;
    std::string appId;
    std::string senderId;
    std::map<std::string, std::string> tags;

  private:
    Handler handler;
};

}  // namespace engine

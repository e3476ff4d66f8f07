#pragma once
// Install attribution: a developer key, the application id, production or sandbox mode, the purchase-validation and
// conversion-data callbacks, and the launch report. The stand-in records the set-up and the reports; tests fire the
// callbacks through it.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class InstallAttribution {
  public:
    struct Callbacks {
        std::function<void(const std::string&)> validationSucceeded;
        std::function<void(const std::string&)> validationFailed;
        std::function<void(const std::map<std::string, std::string>&)> conversionData;
        std::function<void(const std::string&)> conversionFailed;
    };
    virtual ~InstallAttribution() = default;
    virtual void configure(const std::string& developerKey, const std::string& appId, bool sandbox, bool debug,
                           Callbacks callbacks) = 0;
    virtual void reportLaunch() = 0;
    virtual void validatePurchase(const std::string& productId, const std::string& receipt, const std::string& price,
                                  const std::string& currency) = 0;
};

class RecordingInstallAttribution : public InstallAttribution {
  public:
    void configure(const std::string& key, const std::string& id, bool isSandbox, bool isDebug,
                   Callbacks given) override {
        configured = true;
        developerKey = key;
        appId = id;
        sandbox = isSandbox;
        debug = isDebug;
        callbacks = std::move(given);
    }
    void reportLaunch() override { ++launches; }
    // Nothing validates here: the failure callback says so.
    void validatePurchase(const std::string& productId, const std::string&, const std::string&,
                          const std::string&) override {
        validations.push_back(productId);
        if (callbacks.validationFailed) callbacks.validationFailed("not available");
    }

    bool configured = false;
    std::string developerKey;
    std::string appId;
    bool sandbox = true;
    bool debug = true;
    int launches = 0;
    std::vector<std::string> validations;
    Callbacks callbacks;
};

}  // namespace engine

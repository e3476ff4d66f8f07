#pragma once
// The platform's store for in-app purchases: register consumable products, learn whether purchases are allowed,
// buy one, receive its receipt, and report it consumed so it can be bought again. No store exists on this platform:
// the stand-in fails initialisation with "not available", unless a test makes it available and completes the
// purchases itself.
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct StoreProduct {
    std::string id;
    std::string title;
    std::string localisedPrice;
    bool availableToPurchase = true;
};

class Store {
  public:
    struct Listener {
        std::function<void()> initialised;
        std::function<void(const std::string& reason)> initialisationFailed;
        // The receipt exactly as the store gives it.
        std::function<void(const std::string& productId, const std::string& receipt)> purchased;
        std::function<void(const std::string& productId, const std::string& reason)> purchaseFailed;
    };
    static constexpr const char* NOT_AVAILABLE = "PurchasingUnavailable";

    virtual ~Store() = default;
    virtual void initialise(const std::vector<std::string>& consumableIds, Listener listener) = 0;
    virtual bool isInitialised() const = 0;
    virtual std::vector<StoreProduct> products() const = 0;
    virtual void canMakePayments(std::function<void(bool)> answer) = 0;
    virtual void buy(const std::string& productId) = 0;
    // The purchase was handed on: the product can be bought again.
    virtual void confirmConsumed(const std::string& productId) = 0;
};

class RecordingStore : public Store {
  public:
    void initialise(const std::vector<std::string>& consumableIds, Listener given) override;
    bool isInitialised() const override { return initialised; }
    std::vector<StoreProduct> products() const override {
        return initialised ? catalogue : std::vector<StoreProduct>{};
    }
    void canMakePayments(std::function<void(bool)> answer) override {
        if (answer) answer(available);
    }
    void buy(const std::string& productId) override;
    void confirmConsumed(const std::string& productId) override { consumed.push_back(productId); }

    // Test controls: an available store initialises with `catalogue` (one product per registered id when empty)
    // and completes a purchase only when a test calls completePurchase.
    bool available = false;
    std::vector<StoreProduct> catalogue;
    void completePurchase(const std::string& productId, const std::string& receipt);
    void failPurchase(const std::string& productId, const std::string& reason);

    std::vector<std::string> registered;
    std::vector<std::string> bought;
    std::vector<std::string> consumed;

  private:
    Listener listener;
    bool initialised = false;
};

}  // namespace engine

#pragma once
// Buying gold as a consumable product of the platform's store. The client drives the store and hands the store's
// receipt to the game server ({"evt":"iap_ios","receipt_encoded64"}), which checks it and credits the gold; the
// client credits nothing itself.
//
// A purchase is reported consumed to the store only once the server's "iap_ios" answer says status 0: until
// then its receipt is kept in protected storage, and one left unconfirmed (the socket went down, the client
// closed) goes to the server again at the next sign-in. A purchase the store delivers for another product than the
// one asked for (one pending from an earlier run, say) is forwarded the same way, without a message.
//
// The purchaser hears the answer through an "iap_ios" row of its own, which also does what the session's row
// does (one row runs per message, the newest table first).
#include <string>
#include <vector>

#include "engine/Subscription.h"

class Purchaser {
  public:
    struct Pending {
        std::string productId, receipt;
    };

    static Purchaser& instance();

    // Registers the products as consumables and starts the store; nothing once the store is ready.
    void InitializePurchasing(const std::vector<std::string>& productIds);
    bool IsInitialized() const;
    void BuyProductID(const std::string& productId);
    // Sends every kept receipt again (at sign-in).
    void resendPending();

    const std::string& currentId() const { return currentId_; }
    // The purchases sent and not yet confirmed, oldest first, as kept in protected storage.
    std::vector<Pending> pending() const;
    // The scene loads on which the kept receipts go again: from the home scene after a sign-in. For the whole run.
    static engine::Subscription installResend();
    // Forgets the run's state (tests).
    void reset();

  private:
    Purchaser() = default;
    void purchased(const std::string& productId, const std::string& receipt);
    void failed(const std::string& productId, const std::string& reason);
    void answered(int status);
    void send(const Pending& purchase);
    void keep(const std::vector<Pending>& purchases);
    void ensureRow();  // the "iap_ios" row

    std::string currentId_;
    engine::Subscription row_;
};

#pragma once
// Buying gold as a consumable product of the platform's store. The client drives the store and hands the store's
// receipt to the game server ({"evt":"iap_ios","receipt_encoded64"}), which checks it and credits the gold; the
// client credits nothing itself.
//
// A purchase is reported consumed to the store only once the server's "iap_ios" answer says status 0: until
// then its receipt is kept in protected storage. A purchase the store delivers for another product than the one
// asked for (one pending from an earlier run, say) is forwarded the same way, without a message.
//
// One receipt is in flight at a time: the next kept one goes when the answer to it has come, and each answer
// settles the receipt it answers: the one whose product and order id it names ("productId", "orderId"), else the
// one in flight. An answer that names no kept receipt while none is in flight settles nothing. Receipts left
// unanswered on a connection go again once on the next sign-in (from the home scene), not at every scene load.
//
// The purchaser hears the answer through an "iap_ios" row of its own, which also does what the session's row
// does (one row runs per message, the newest table first).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Subscription.h"

class JSONNode;
class ServerClient;

class Purchaser {
  public:
    struct Pending {
        std::string productId, receipt;
        // The store's order id, when the receipt is a JSON object that names one ("orderId" or "TransactionID").
        std::string orderId() const;
        bool operator==(const Pending&) const = default;
    };

    static Purchaser& instance();

    // Registers the products as consumables and starts the store; nothing once the store is ready.
    void InitializePurchasing(const std::vector<std::string>& productIds);
    bool IsInitialized() const;
    void BuyProductID(const std::string& productId);
    // Sends the oldest kept receipt not yet sent on this connection, unless one is in flight on it.
    void sendNext();

    const std::string& currentId() const { return currentId_; }
    // The purchases sent and not yet confirmed, oldest first, as kept in protected storage.
    std::vector<Pending> pending() const;
    // The scene loads on which the kept receipts go again: from the home scene after a sign-in, once per
    // connection. For the whole run.
    static engine::Subscription installResend();
    // Forgets the run's state (tests).
    void reset();

  private:
    Purchaser() = default;
    void purchased(const std::string& productId, const std::string& receipt);
    void failed(const std::string& productId, const std::string& reason);
    void answered(const JSONNode& answer);
    bool send(const Pending& purchase);
    void keep(const std::vector<Pending>& purchases);
    void ensureRow();  // the "iap_ios" row

    std::string currentId_;
    engine::Subscription row_;
    // The connection the receipts below went out on; another one (a new sign-in) starts afresh.
    std::weak_ptr<ServerClient> sentOn_;
    std::vector<Pending> sent_;        // sent on it
    std::optional<Pending> inFlight_;  // sent on it, its answer not come
};

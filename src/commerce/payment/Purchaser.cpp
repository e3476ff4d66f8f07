/*
 * Carries a store purchase from the buy request to the server's answer, with the stored list of
 * receipts as the queue between them. The store's purchase callback appends to that list and calls
 * sendNext, which sends one receipt and marks it in flight; the answer removes the entry it
 * settles and calls sendNext again, so the queue drains one by one. The marks of what was sent
 * live in memory and belong to one connection, while the list goes through DB and is read afresh
 * when needed. InitializePurchasing has to succeed before BuyProductID can reach the store.
 */
#include "commerce/payment/Purchaser.h"

#include <algorithm>

#include "app/AppSends.h"
#include "app/DB.h"
#include "app/GameApplication.h"
#include "app/scene/SuperScene.h"
#include "app/session/ServiceCommands.h"
#include "base/Debug.h"
#include "engine/Scenes.h"
#include "engine/services/Services.h"
#include "engine/services/Store.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"
#include "session/routing/ServiceTransportPacketProcessor.h"

namespace {

constexpr const char* PROCESSING = "Đang xử lý giao dịch...";

engine::Store* store() {
    return engine::Services::current().store.get();
}

SuperScene* scene() {
    return SuperScene::instance();
}

}  // namespace

Purchaser& Purchaser::instance() {
    static Purchaser self;
    return self;
}

// Clears the state in memory but leaves the stored receipts, so the next sendNext treats those as
// not yet sent.
void Purchaser::reset() {
    currentId_.clear();
    row_ = {};
    sentOn_.reset();
    sent_.clear();
    inFlight_.reset();
}

// Parses the receipt on each call. Text that is not a JSON object gives an empty id, which
// answered never matches; {"TransactionID":"A7"} gives "A7", because "orderId" is tried first and
// comes back empty.
std::string Purchaser::Pending::orderId() const {
    JSONParseResult parsed = JSONNode::parse(receipt);
    if (!parsed || !parsed.node().isObject()) return {};
    std::string id = parsed.node().getString("orderId");
    return id.empty() ? parsed.node().getString("TransactionID") : id;
}

bool Purchaser::IsInitialized() const {
    return store() && store()->isInitialised();
}

void Purchaser::InitializePurchasing(const std::vector<std::string>& productIds) {
    if (IsInitialized() || !store()) return;
    engine::Store::Listener listener;
    listener.initialised = [] { Debug::Log("Purchaser: the store is ready"); };
    listener.initialisationFailed = [](const std::string& reason) {
        Debug::LogError("OnInitializeFailed InitializationFailureReason:" + reason);
    };
    listener.purchased = [this](const std::string& id, const std::string& receipt) { purchased(id, receipt); };
    listener.purchaseFailed = [this](const std::string& id, const std::string& reason) { failed(id, reason); };
    store()->initialise(productIds, std::move(listener));
}

void Purchaser::BuyProductID(const std::string& productId) {
    // Set before the checks, so it names the last product asked for even when the store was never
    // reached; purchased compares against it.
    currentId_ = productId;
    if (!IsInitialized()) {
        Debug::LogError("BuyProductID FAIL. Not initialized.");
        return;
    }
    for (const auto& product : store()->products()) {
        if (product.id != productId || !product.availableToPurchase) continue;
        Debug::LogError("Purchasing product asychronously: '" + productId + "'");
        store()->buy(productId);
        return;
    }
    Debug::LogError("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
}

void Purchaser::purchased(const std::string& productId, const std::string& receipt) {
    // The receipt is stored before it is sent: with no connection, or after a failed send, it is
    // still in the list for a later sendNext.
    std::vector<Pending> kept = pending();
    kept.push_back({productId, receipt});
    keep(kept);
    // The one asked for shows that it is under way; the success is the server's to say.
    if (SuperScene* current = scene()) {
        current->dismissWaittingDialog();
        if (productId == currentId_) current->showWaittingDialog(PROCESSING);
    }
    sendNext();
}

void Purchaser::failed(const std::string& productId, const std::string& reason) {
    if (SuperScene* current = scene()) {
        current->dismissWaittingDialog();
        current->showInfoDialog("Bạn đã thanh toán không thành công ===> " + reason);
    }
}

bool Purchaser::send(const Pending& purchase) {
    // The row has to be in place before the receipt goes out, or the answer could come with
    // nothing here to settle it.
    ensureRow();
    const auto& c = GameApplication::connection();
    if (c && c->send(AppSends::storeReceipt, purchase.receipt)) return true;
    Debug::LogWarning("Purchaser: the receipt of " + purchase.productId + " waits for the next sign-in");
    return false;
}

void Purchaser::sendNext() {
    const std::shared_ptr<ServerClient>& c = GameApplication::connection();
    if (!c) return;
    // lock() gives null once the old connection is gone, so the first call and a replaced
    // connection both take this branch.
    if (sentOn_.lock() != c) {
        // A new sign-in: what went out on the connection before has no answer coming.
        sentOn_ = c;
        sent_.clear();
        inFlight_.reset();
    }
    if (inFlight_) return;
    for (const Pending& purchase : pending()) {
        // sent_ keeps settled purchases too, so an entry equal in product and receipt to one
        // already sent is passed over until the connection changes.
        if (std::find(sent_.begin(), sent_.end(), purchase) != sent_.end()) continue;
        // A failed send leaves sent_ and inFlight_ untouched, so the same receipt is first in line
        // at the next call.
        if (!send(purchase)) return;
        sent_.push_back(purchase);
        inFlight_ = purchase;
        return;
    }
}

void Purchaser::answered(const JSONNode& answer) {
    std::vector<Pending> kept = pending();
    const std::string product = answer.getString("productId"), order = answer.getString("orderId");
    // The end iterator stands for no match. When the answer names both product and order, just
    // that pair counts, without falling back to the receipt in flight; when either is missing, the
    // one in flight is taken.
    auto settled = kept.end();
    if (!product.empty() && !order.empty())
        settled = std::find_if(kept.begin(), kept.end(),
                               [&](const Pending& p) { return p.productId == product && p.orderId() == order; });
    else if (inFlight_)
        settled = std::find(kept.begin(), kept.end(), *inFlight_);
    if (settled == kept.end()) {
        Debug::LogWarning("Purchaser: an answer for no receipt kept or in flight; nothing settled");
    } else {
        // Copied first, because erase invalidates the iterator and the purchase is still needed
        // below.
        const Pending done = *settled;
        kept.erase(settled);
        keep(kept);
        // With A in flight and an answer naming B, B leaves the list but A stays in flight, so the
        // sendNext below returns at once.
        if (inFlight_ && *inFlight_ == done) inFlight_.reset();
        // The router's rule: a status that is absent reads as 0, an acceptance.
        const JSONNode* status = answer.find("status");
        // Another status has removed the receipt just the same, but the store is not told that the
        // product is consumed.
        if ((!status || status->asInt() == 0) && store()) store()->confirmConsumed(done.productId);
    }
    sendNext();
}

void Purchaser::ensureRow() {
    // Taken anew on every send, so that it stays the newest table even when the session's rows were made again
    // after it (a new session flow).
    row_.reset();
    row_ = ServiceTransportPacketProcessor::rows({{"iap_ios", [this](JSONNode& message) {
                                                       ServiceCommands::storePurchase(message);
                                                       answered(message);
                                                   }}});
}

std::vector<Purchaser::Pending> Purchaser::pending() const {
    std::vector<Pending> out;
    JSONParseResult parsed = JSONNode::parse(DB::getInstance().getPendingPurchases());
    if (!parsed || !parsed.node().isArray()) return out;
    for (const JSONNode& entry : parsed.node().items())
        if (entry.isObject()) out.push_back({entry.getString("id"), entry.getString("receipt")});
    return out;
}

// Overwrites the whole stored list, so a caller passes the purchases already kept along with a new
// one.
void Purchaser::keep(const std::vector<Pending>& purchases) {
    if (purchases.empty()) {
        DB::getInstance().storePendingPurchases("");
        return;
    }
    JSONNode list = JSONNode::array();
    for (const Pending& p : purchases)
        list.append(
            JSONNode::object().add("id", JSONNode::quoted(p.productId)).add("receipt", JSONNode::quoted(p.receipt)));
    DB::getInstance().storePendingPurchases(list.toStandardJson());
}

engine::Subscription Purchaser::installResend() {
    return engine::Scenes::addLoadListener([](const std::string& name) {
        // The home scene after a sign-in: a connection that is up and a user.
        if (name != GameApplication::HOMESCENE || !GameApplication::IsInitialized()) return;
        instance().sendNext();
    });
}

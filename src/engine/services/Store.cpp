/*
 * Records what it is asked and reports outcomes through the Listener handed to initialise, from
 * inside the call itself. Each callback is tested before use, because calling an empty
 * std::function throws.
 */
#include "engine/services/Store.h"

namespace engine {

void RecordingStore::initialise(const std::vector<std::string>& consumableIds, Listener given) {
    listener = std::move(given);
    registered = consumableIds;
    if (!available) {
        if (listener.initialisationFailed) listener.initialisationFailed(NOT_AVAILABLE);
        return;
    }
    // A catalogue filled beforehand is kept; otherwise the id "a" becomes a product titled "a"
    // with an empty price.
    if (catalogue.empty()) {
        for (const auto& id : consumableIds) catalogue.push_back({id, id, "", true});
    }
    // Set before the callback, so a listener that calls products() or buy() from inside it finds
    // the store ready.
    initialised = true;
    if (listener.initialised) listener.initialised();
}

void RecordingStore::buy(const std::string& productId) {
    // Recorded even when the purchase is then refused.
    bought.push_back(productId);
    if (!initialised && listener.purchaseFailed) listener.purchaseFailed(productId, NOT_AVAILABLE);
}

void RecordingStore::completePurchase(const std::string& productId, const std::string& receipt) {
    if (listener.purchased) listener.purchased(productId, receipt);
}

void RecordingStore::failPurchase(const std::string& productId, const std::string& reason) {
    if (listener.purchaseFailed) listener.purchaseFailed(productId, reason);
}

}  // namespace engine

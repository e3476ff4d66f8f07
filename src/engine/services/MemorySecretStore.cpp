/*
 * Map-backed store where put replaces an earlier value, get tells a missing key from an empty
 * value, and removing an unknown key still succeeds.
 */
#include "engine/services/MemorySecretStore.h"

namespace engine {

std::optional<std::string> MemorySecretStore::get(const std::string& key) {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

bool MemorySecretStore::put(const std::string& key, const std::string& value) {
    values[key] = value;
    return true;
}

bool MemorySecretStore::remove(const std::string& key) {
    values.erase(key);
    return true;
}

}  // namespace engine

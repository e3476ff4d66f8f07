#pragma once
// Secrets kept in memory only: for tests and for a run that must leave nothing behind.
#include <map>

#include "engine/services/SecretStore.h"

namespace engine {

class MemorySecretStore : public SecretStore {
  public:
    std::optional<std::string> get(const std::string& key) override;
    bool put(const std::string& key, const std::string& value) override;
    bool remove(const std::string& key) override;
    std::string kind() const override { return "memory"; }

  private:
    std::map<std::string, std::string> values;
};

}  // namespace engine

#pragma once
// Secrets in the platform keyring (a Secret Service on the session bus, through libsecret), each under the
// attributes app = APP_ID and key = the secret's key, in the default collection.
//
// Nothing here may hang the client: without a session bus, or when no process owns the Secret Service name, there
// is no keyring (the service is not started on demand: a freshly started keyring daemon may be locked and wait for
// a password prompt nobody answers). Every call has a deadline after which it is cancelled and counts as failed.
#include <memory>

#include "engine/services/SecretStore.h"

namespace engine {

class KeyringSecretStore : public SecretStore {
  public:
    static constexpr const char* APP_ID = "ferro-club";
    static constexpr int DEFAULT_DEADLINE_MS = 3000;

    // The keyring when a Secret Service answers a lookup within the deadline, else none.
    static std::unique_ptr<KeyringSecretStore> connect(int deadlineMs = DEFAULT_DEADLINE_MS);

    std::optional<std::string> get(const std::string& key) override;
    bool put(const std::string& key, const std::string& value) override;
    bool remove(const std::string& key) override;
    std::string kind() const override { return "keyring"; }

  private:
    explicit KeyringSecretStore(int deadlineMs) : deadlineMs(deadlineMs) {}
    int deadlineMs;
};

}  // namespace engine

#pragma once
// Protected storage for secrets (the remembered login with its password or token). The platform keyring holds them
// when one answers; otherwise a file that only the user can read; tests use the in-memory store.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class SecretStore {
  public:
    virtual ~SecretStore() = default;

    virtual std::optional<std::string> get(const std::string& key) = 0;
    // False when the value could not be kept (logged by the store).
    virtual bool put(const std::string& key, const std::string& value) = 0;
    // True when the key is gone afterwards, whether or not it was there.
    virtual bool remove(const std::string& key) = 0;
    // "keyring", "file" or "memory": for the log and for tests.
    virtual std::string kind() const = 0;

    // The keyring when a Secret Service answers on the session bus, else the secrets file in `configDir`.
    static std::unique_ptr<SecretStore> open(const std::filesystem::path& configDir);
};

}  // namespace engine

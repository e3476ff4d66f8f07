/*
 * Chooses the secret store: a null result from connect() falls through to a file under configDir,
 * and only that path leaves a log line.
 */
#include "engine/services/SecretStore.h"

#include "engine/Log.h"
#include "engine/services/FileSecretStore.h"
#include "engine/services/KeyringSecretStore.h"

namespace engine {

std::unique_ptr<SecretStore> SecretStore::open(const std::filesystem::path& configDir) {
    if (auto keyring = KeyringSecretStore::connect()) return keyring;
    Log::info("no keyring answered; secrets are kept in a file only this user can read");
    return std::make_unique<FileSecretStore>(configDir / FileSecretStore::FILE_NAME);
}

}  // namespace engine

#pragma once
// Secrets in a JSON file (key -> text) with mode 0600, rewritten atomically on every change. The fallback when no
// keyring answers: the file is as safe as the user's account, no safer. A file that cannot be read (not JSON,
// nested past the JSON reader's depth limit) is logged and the store starts empty.
#include <filesystem>
#include <map>

#include "engine/services/SecretStore.h"

namespace engine {

class FileSecretStore : public SecretStore {
  public:
    static constexpr const char* FILE_NAME = "secrets.json";

    explicit FileSecretStore(std::filesystem::path file);

    std::optional<std::string> get(const std::string& key) override;
    bool put(const std::string& key, const std::string& value) override;
    bool remove(const std::string& key) override;
    std::string kind() const override { return "file"; }

  private:
    void load();
    bool store();

    std::filesystem::path path;
    std::map<std::string, std::string> values;
};

}  // namespace engine

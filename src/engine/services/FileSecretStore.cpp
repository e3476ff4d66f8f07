/*
 * Holds all secrets in a map that is filled once from the file at construction and then answers
 * every read. Each change updates the map and writes the whole map out again through store(). Load
 * problems are logged and leave the map empty, while save problems are logged and returned as
 * false.
 */
#include "engine/services/FileSecretStore.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/OwnerOnlyFile.h"
#include "engine/services/UserConfigDir.h"
#include "json/JSONNode.h"

namespace engine {

namespace fs = std::filesystem;

FileSecretStore::FileSecretStore(fs::path file) : path(std::move(file)) {
    load();
}

void FileSecretStore::load() {
    // Comes before the existence check, so it also happens when there is no secrets file yet.
    AtomicFile::removeLeftovers(path);
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    OwnerOnlyFile::restrict(path, "secrets file");
    auto unreadable = [&](const std::string& why) {
        Log::warning(fmt::format("secrets file {} is unreadable ({}); starting with no secrets", path.string(), why));
    };
    auto text = AtomicFile::read(path);
    if (!text) return unreadable("cannot open it");
    JSONParseResult parsed = JSONNode::parse(*text);
    if (!parsed) return unreadable(parsed.error());
    if (!parsed.node().isObject()) return unreadable("not a JSON object");
    const JSONNode& doc = parsed.node();
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const JSONNode& value = doc.items()[i];
        // Values that are not strings are skipped, so {"a":"x","b":1} loads only "a" and the next
        // store() writes only "a".
        if (value.isString()) values[doc.keys()[i]] = value.text();
    }
}

bool FileSecretStore::store() {
    JSONNode doc = JSONNode::object();
    for (const auto& [key, value] : values) doc.add(key, value);
    // Standard JSON of the tree mends text that is not UTF-8, so the file always loads again.
    const std::string json = doc.toStandardJson();
    std::string error;
    try {
        // A bare file name has an empty parent path, which stands for the current directory.
        UserConfigDir::ensure(path.parent_path().empty() ? fs::path(".") : path.parent_path());
        error = AtomicFile::write(path, json, 0600);
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!error.empty()) {
        Log::error("secrets not saved: " + error);
        return false;
    }
    return true;
}

std::optional<std::string> FileSecretStore::get(const std::string& key) {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

bool FileSecretStore::put(const std::string& key, const std::string& value) {
    // The map changes before the write, so after a false return get() still gives the new value
    // for the life of this object.
    values[key] = value;
    return store();
}

bool FileSecretStore::remove(const std::string& key) {
    // Removing an absent key succeeds without touching the file.
    if (!values.erase(key)) return true;
    return store();
}

}  // namespace engine

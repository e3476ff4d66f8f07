#include "engine/services/FileSecretStore.h"

#include <fmt/format.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/Log.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/UserConfigDir.h"

namespace engine {

namespace fs = std::filesystem;

FileSecretStore::FileSecretStore(fs::path file) : path(std::move(file)) {
    load();
}

void FileSecretStore::load() {
    AtomicFile::removeLeftovers(path);
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    // A file that others can read has already leaked what it holds; narrow it now and say so.
    auto perms = fs::status(path, ec).permissions();
    if (!ec && (perms & (fs::perms::group_all | fs::perms::others_all)) != fs::perms::none) {
        Log::warning(fmt::format("secrets file {} was readable by others; now restricted to its owner", path.string()));
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
    }
    auto text = AtomicFile::read(path);
    rapidjson::Document doc;
    if (text) doc.Parse(text->data(), text->size());
    if (!text || doc.HasParseError() || !doc.IsObject()) {
        Log::warning(fmt::format("secrets file {} is unreadable; starting with no secrets", path.string()));
        return;
    }
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
        if (!it->value.IsString()) continue;
        values[std::string(it->name.GetString(), it->name.GetStringLength())] =
            std::string(it->value.GetString(), it->value.GetStringLength());
    }
}

bool FileSecretStore::store() {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : values) {
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    }
    writer.EndObject();
    std::string error;
    try {
        UserConfigDir::ensure(path.parent_path().empty() ? fs::path(".") : path.parent_path());
        error = AtomicFile::write(path, std::string_view(buffer.GetString(), buffer.GetSize()), 0600);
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
    values[key] = value;
    return store();
}

bool FileSecretStore::remove(const std::string& key) {
    if (!values.erase(key)) return true;
    return store();
}

}  // namespace engine

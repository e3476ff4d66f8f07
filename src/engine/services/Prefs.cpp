#include "engine/services/Prefs.h"

#include <fmt/format.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/UserConfigDir.h"

namespace engine {

Prefs::Prefs(std::filesystem::path file) : path(std::move(file)) {
    load();
}

Prefs::~Prefs() {
    if (dirty) save();
}

std::filesystem::path Prefs::defaultFile() {
    return UserConfigDir::path() / FILE_NAME;
}

void Prefs::load() {
    values.clear();
    AtomicFile::removeLeftovers(path);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        state = LoadState::Missing;
        return;
    }
    auto text = AtomicFile::read(path);
    auto unreadable = [&](const std::string& why) {
        values.clear();
        state = LoadState::Unreadable;
        Log::warning(fmt::format("prefs file {} is unreadable ({}); starting with empty prefs", path.string(), why));
    };
    if (!text) return unreadable("cannot open it");
    if (text->empty()) return unreadable("it is empty");
    rapidjson::Document doc;
    doc.Parse(text->data(), text->size());
    if (doc.HasParseError()) {
        return unreadable(
            fmt::format("{} at offset {}", rapidjson::GetParseError_En(doc.GetParseError()), doc.GetErrorOffset()));
    }
    if (!doc.IsObject()) return unreadable("not a JSON object");
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
        std::string key(it->name.GetString(), it->name.GetStringLength());
        const auto& v = it->value;
        if (v.IsString()) {
            values[key] = std::string(v.GetString(), v.GetStringLength());
        } else if (v.IsInt()) {
            values[key] = v.GetInt();
        } else if (v.IsNumber()) {
            values[key] = static_cast<float>(v.GetDouble());
        } else {
            Log::warning(
                fmt::format("prefs file {}: key \"{}\" has no int, float or text value; dropped", path.string(), key));
        }
    }
    state = LoadState::Loaded;
}

int Prefs::getInt(const std::string& key, int fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float Prefs::getFloat(const std::string& key, float fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string Prefs::getString(const std::string& key, const std::string& fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : fallback;
}

void Prefs::setInt(const std::string& key, int value) {
    values[key] = value;
    dirty = true;
}

void Prefs::setFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        Log::warning(fmt::format("prefs: \"{}\" not stored: {} has no stored form", key, value));
        return;
    }
    values[key] = value;
    dirty = true;
}

void Prefs::setString(const std::string& key, const std::string& value) {
    values[key] = value;
    dirty = true;
}

bool Prefs::has(const std::string& key) const {
    return values.count(key) != 0;
}

void Prefs::deleteKey(const std::string& key) {
    if (values.erase(key)) dirty = true;
}

void Prefs::deleteAll() {
    if (!values.empty()) dirty = true;
    values.clear();
}

std::string Prefs::serialise() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : values) {
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        if (const int* i = std::get_if<int>(&value)) {
            writer.Int(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            // The shortest text that reads back as the same float; a '.' keeps it from reading as an int.
            std::string number = fmt::format("{}", *f);
            if (number.find_first_of(".eE") == std::string::npos) number += ".0";
            writer.RawValue(number.data(), number.size(), rapidjson::kNumberType);
        } else {
            const auto& s = std::get<std::string>(value);
            writer.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
        }
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool Prefs::save() {
    std::string error;
    try {
        UserConfigDir::ensure(path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path());
        error = AtomicFile::write(path, serialise(), 0600);
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!error.empty()) {
        Log::error("prefs not saved: " + error);
        return false;
    }
    dirty = false;
    return true;
}

}  // namespace engine

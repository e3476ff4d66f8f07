/*
 * Keeps a typed key-value store in memory and moves it to and from one JSON file. The constructor
 * loads the file into a map of variants, getters and setters work on that map alone, and save()
 * turns it back into text. A dirty flag links the two sides: changes raise it, a successful save
 * lowers it, and the destructor writes only while it is up. The int or float type of a number is
 * not stored apart but read from how the number is written, so load() and serialise() must agree
 * on that.
 */
#include "engine/services/Prefs.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/UserConfigDir.h"
#include "json/JSONNode.h"
#include "json/JSONNumberText.h"

namespace engine {

Prefs::Prefs(std::filesystem::path file) : path(std::move(file)) {
    load();
}

// A store that was only read writes nothing here, so a missing file stays missing and an
// unreadable one stays on disk as it was until something changes.
Prefs::~Prefs() {
    if (dirty) save();
}

std::filesystem::path Prefs::defaultFile() {
    return UserConfigDir::path() / FILE_NAME;
}

// Sets state on each way out and leaves dirty alone: dropping a bad key does not by itself cause a
// save, so that key stays in the file until the next one.
void Prefs::load() {
    values.clear();
    AtomicFile::removeLeftovers(path);
    std::error_code ec;
    // A missing file is a normal first start and gets its own state, without a warning.
    if (!std::filesystem::exists(path, ec)) {
        state = LoadState::Missing;
        return;
    }
    auto text = AtomicFile::read(path);
    // Shared exit for a file that is unusable as a whole; a fault in a single value goes through
    // drop below and keeps the other keys.
    auto unreadable = [&](const std::string& why) {
        values.clear();
        state = LoadState::Unreadable;
        Log::warning(fmt::format("prefs file {} is unreadable ({}); starting with empty prefs", path.string(), why));
    };
    if (!text) return unreadable("cannot open it");
    if (text->empty()) return unreadable("it is empty");
    JSONParseResult parsed = JSONNode::parse(*text);
    if (!parsed) return unreadable(parsed.error());
    const JSONNode& doc = parsed.node();
    if (!doc.isObject()) return unreadable("not a JSON object");
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const std::string& key = doc.keys()[i];
        const JSONNode& v = doc.items()[i];
        auto drop = [&](const char* why) {
            Log::warning(fmt::format("prefs file {}: key \"{}\" {}; dropped", path.string(), key, why));
        };
        if (v.isString()) {
            values[key] = v.text();
        } else if (!v.isNumber()) {
            drop("has no int, float or text value");
        } else if (auto whole = JSONNumberText::toInt32(v.text())) {
            // The int reading has to come before the float one, or whole numbers would come back
            // as floats and getInt() would return its fallback for them.
            values[key] = *whole;
        } else if (auto number = JSONNumberText::toFloat(v.text())) {
            // Any other number, an integer beyond int range too, is a float; one beyond the float range has no
            // value we could hand out (it would read as infinity and be saved as something that is not JSON).
            values[key] = *number;
        } else {
            drop("is a number beyond the float range");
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

// Nothing is converted between types: after setInt("volume", 3), getFloat("volume", 1.0f) gives
// 1.0, not 3.0.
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

// Replaces whatever the key held, of another type too, and marks the store dirty even when the
// value is the same.
void Prefs::setInt(const std::string& key, int value) {
    values[key] = value;
    dirty = true;
}

void Prefs::setFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        Log::warning(fmt::format("prefs: \"{}\" not stored: {} has no stored form", key, value));
        // The refused value leaves an earlier one under this key in place, and dirty unchanged.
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
    // Erasing an absent key changes nothing, so it must not cause a write.
    if (values.erase(key)) dirty = true;
}

void Prefs::deleteAll() {
    // Has to be tested before the clear, which would make the map look empty in each case.
    if (!values.empty()) dirty = true;
    values.clear();
}

std::string Prefs::serialise() const {
    JSONNode doc = JSONNode::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) {
            doc.add(key, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            // The shortest text that reads back as the same float; a '.' keeps it from reading as an int.
            std::string number = JSONNumberText::shortest(*f);
            // Text "3" becomes "3.0"; text with an exponent, such as "1e+20", is left alone,
            // because "1e+20.0" would not be a number.
            if (number.find_first_of(".eE") == std::string::npos) number += ".0";
            doc.add(key, JSONNode::number(std::move(number)));
        } else {
            doc.add(key, std::get<std::string>(value));
        }
    }
    // Standard JSON of the tree mends text that is not UTF-8, so what is saved always loads again.
    return doc.toStandardJson();
}

bool Prefs::save() {
    std::string error;
    // The destructor calls save() and is noexcept, so an exception leaving here would end the
    // program; it becomes an ordinary failure instead.
    try {
        // A bare file name such as "prefs.json" has an empty parent path, which stands for the
        // current folder.
        UserConfigDir::ensure(path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path());
        error = AtomicFile::write(path, serialise(), 0600);
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!error.empty()) {
        Log::error("prefs not saved: " + error);
        return false;
    }
    // Cleared only after a successful write, so a failed save leaves the changes pending for a
    // later call or the destructor.
    dirty = false;
    return true;
}

}  // namespace engine

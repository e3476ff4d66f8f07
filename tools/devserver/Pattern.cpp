/*
 * Walks a pattern and a decoded value side by side and stops at the first mismatch, returned as
 * text with its path. checkPattern walks the pattern alone, so a bad regex can be reported before
 * any value is matched; matchPattern does not catch the exception such a regex throws.
 */
#include "Pattern.h"

#include <regex>

#include "Json.h"

namespace devserver {

namespace {
std::string label(const std::string& path) {
    return path.empty() ? std::string("value") : path;
}

// The root path is empty, so a top key stands without a leading dot.
std::string join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}
}  // namespace

std::string matchPattern(const rapidjson::Value& pattern, const rapidjson::Value* actual, const std::string& path) {
    // A null pointer stands for a missing key, which is not the same as a JSON null: a key that is
    // present and holds null fails this pattern.
    if (pattern.IsNull()) return actual ? label(path) + ": want absent, got " + writeJson(*actual) : "";
    if (!actual) return label(path) + ": missing";
    if (pattern.IsString()) {
        std::string p(pattern.GetString(), pattern.GetStringLength());
        // Missing keys have already returned, so anything that gets here will do, a JSON null
        // included.
        if (p == "*") return "";
        if (!p.empty() && p[0] == '~') {
            if (actual->IsObject() || actual->IsArray())
                return label(path) + ": want text matching " + p + ", got " + writeJson(*actual);
            std::regex re(p.substr(1), std::regex::ECMAScript);
            // The search may hit anywhere in the text: "~80" accepts 8005, and only ^ and $ tie it
            // to the whole.
            if (std::regex_search(scalarText(*actual), re)) return "";
            return label(path) + ": want " + p + ", got " + writeJson(*actual);
        }
    }
    if (pattern.IsObject()) {
        if (!actual->IsObject()) return label(path) + ": want an object, got " + writeJson(*actual);
        for (auto& m : pattern.GetObject()) {
            std::string key(m.name.GetString(), m.name.GetStringLength());
            auto it = actual->FindMember(m.name);
            // A missing member goes down as a null pointer, so that a nested null pattern can
            // succeed. Keys that only the actual object has are not looked at.
            std::string why = matchPattern(m.value, it == actual->MemberEnd() ? nullptr : &it->value, join(path, key));
            if (!why.empty()) return why;
        }
        return "";
    }
    if (pattern.IsArray()) {
        if (!actual->IsArray()) return label(path) + ": want an array, got " + writeJson(*actual);
        if (actual->Size() != pattern.Size())
            return label(path) + ": want " + std::to_string(pattern.Size()) + " items, got " + writeJson(*actual);
        for (rapidjson::SizeType i = 0; i < pattern.Size(); ++i) {
            std::string why = matchPattern(pattern[i], &(*actual)[i], path + "[" + std::to_string(i) + "]");
            if (!why.empty()) return why;
        }
        return "";
    }
    // Strings that are neither "*" nor a regex end up here with the numbers and booleans; an
    // object or array never equals such a pattern.
    if (actual->IsObject() || actual->IsArray() || scalarText(pattern) != scalarText(*actual))
        return label(path) + ": want " + writeJson(pattern) + ", got " + writeJson(*actual);
    return "";
}

std::string checkPattern(const rapidjson::Value& pattern, const std::string& path) {
    if (pattern.IsString() && pattern.GetStringLength() > 0 && pattern.GetString()[0] == '~') {
        try {
            // Built only to see whether it throws; the + 1 skips the tilde, as matchPattern does.
            std::regex re(pattern.GetString() + 1, std::regex::ECMAScript);
        } catch (const std::regex_error& e) {
            return label(path) + ": bad regex " + pattern.GetString() + ": " + e.what();
        }
    } else if (pattern.IsObject()) {
        for (auto& m : pattern.GetObject()) {
            std::string why = checkPattern(m.value, join(path, m.name.GetString()));
            if (!why.empty()) return why;
        }
    } else if (pattern.IsArray()) {
        for (rapidjson::SizeType i = 0; i < pattern.Size(); ++i) {
            std::string why = checkPattern(pattern[i], path + "[" + std::to_string(i) + "]");
            if (!why.empty()) return why;
        }
    }
    return "";
}

}  // namespace devserver

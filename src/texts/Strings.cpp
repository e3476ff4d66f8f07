/*
 * Builds the three language tables and answers text reads from them. Plain keys return the stored
 * string, while computed keys go through filled(), which asks the application's hooks at each
 * read. The hooks and the chosen language code are shared by all tables and live in function-local
 * statics, so they exist from their first use. setEnvironment() should therefore come before the
 * first read of a computed key or of the language code.
 */
#include "texts/Strings.h"

#include <optional>
#include <utility>

#include "texts/Strings_TH.h"
#include "texts/Strings_VI.h"

namespace {

Strings::Environment& environmentSlot() {
    static Strings::Environment environment;
    return environment;
}

// Absent until the first read or write of the language code.
std::optional<std::string>& heldLanguage() {
    static std::optional<std::string> language;
    return language;
}

// An unset hook gives the fallback instead of being called, which would throw
// std::bad_function_call.
template <typename T>
T callOr(const std::function<T()>& hook, T fallback) {
    return hook ? hook() : fallback;
}

}  // namespace

// Built on first use, in the order base, Vietnamese, Thai.
struct StringsTables {
    // Members are built in the order they are declared, so moving these lines changes the order of
    // construction.
    Strings en;
    Strings_VI vi;
    Strings_TH th;

    static const StringsTables& get() {
        static const StringsTables tables;
        return tables;
    }
};

Strings::Strings() : Strings(Language{baseTextTable(), "<en>", "</en>", "Textures/flags/USA-Flag"}) {}

Strings::Strings(const Language& language)
    : openTag(language.openTag), closeTag(language.closeTag), flagPath(language.flagPath) {
    // Texts are copied by position and the entry's own key is not looked at, so the table must be
    // in key order.
    for (std::size_t i = 0; i < TEXT_KEY_COUNT; ++i) texts[i] = std::string(language.table[i].text);
}

void Strings::setEnvironment(Environment replacement) {
    environmentSlot() = std::move(replacement);
    heldLanguage().reset();
}

const Strings::Environment& Strings::environment() {
    return environmentSlot();
}

const Strings* Strings::instance() {
    return &strings_vi();
}
const Strings& Strings::strings_en() {
    return StringsTables::get().en;
}
const Strings& Strings::strings_vi() {
    return StringsTables::get().vi;
}
const Strings& Strings::strings_th() {
    return StringsTables::get().th;
}

std::string Strings::currentLanguage() {
    auto& held = heldLanguage();
    // The result is held even when it is the fallback, so the loader is not asked again until
    // setEnvironment() drops it.
    if (!held) held = callOr<std::string>(environment().loadLanguage, std::string(LANGUAGE_VI));
    return *held;
}

void Strings::setCurrentLanguage(const std::string& code) {
    // Held first, so a code set before any read is returned without the loader ever running.
    heldLanguage() = code;
    if (environment().storeLanguage) environment().storeLanguage(code);
}

std::string Strings::getLocalString(std::string_view input) const {
    const auto open = input.find(openTag);
    const auto close = input.find(closeTag);
    // A closing tag that stands before the end of the opening one leaves no section to cut out.
    if (open == std::string_view::npos || close == std::string_view::npos || close < open + openTag.size()) {
        return std::string(input);
    }
    // With an opening tag at 0 and the closing one at 6, begin is 4 and characters 4 and 5 are
    // returned.
    const auto begin = open + openTag.size();
    return std::string(input.substr(begin, close - begin));
}

// Both kinds of key expand to the same case, which calls the accessor, so computed keys come back
// filled in. The empty text is left for a value outside the listed keys.
std::string Strings::text(TextKey key) const {
    switch (key) {
#define FERRO_TEXT_CASE(name) \
    case TextKey::name:       \
        return name();
        FERRO_TEXT_KEYS(FERRO_TEXT_CASE, FERRO_TEXT_CASE)
#undef FERRO_TEXT_CASE
    }
    return {};
}

std::string Strings::filled(TextKey key) const {
    const Environment& env = environment();
    const std::string& pattern = texts[textKeyIndex(key)];
    std::string out;
    out.reserve(pattern.size() + 32);
    // One pass, so a value that itself holds a fill mark is put in as it is.
    std::size_t pos = 0;
    // Copies the text before each mark, then the value or the mark itself. An opening brace
    // without a closing one ends the loop, and the rest is appended below.
    while (pos < pattern.size()) {
        const auto mark = pattern.find('{', pos);
        if (mark == std::string::npos) break;
        const auto end = pattern.find('}', mark);
        if (end == std::string::npos) break;
        const std::string_view name(pattern.data() + mark + 1, end - mark - 1);
        // Stays absent for an unknown name, which differs from a known name whose value is empty:
        // the first keeps its mark in the text, the second removes it. In "{a{game}" the name read
        // is "a{game", so the whole piece stays.
        std::optional<std::string> value;
        if (name == "game")
            value = callOr<std::string>(env.gameName, {});
        else if (name == "coin")
            value = callOr<std::string>(env.coin, {});
        else if (name == "version")
            value = callOr<std::string>(env.versionName, {});
        else if (name == "user")
            value = callOr<std::string>(env.userName, {});
        out.append(pattern, pos, mark - pos);
        if (value) {
            out += *value;
        } else {
            out.append(pattern, mark, end + 1 - mark);
        }
        pos = end + 1;
    }
    out.append(pattern, pos, std::string::npos);
    return out;
}

// Computed keys: the table's template with the application's values of the moment.
#define FERRO_TEXT_NO_ACCESSOR(name)
#define FERRO_TEXT_FILLED_ACCESSOR(name) \
    std::string Strings::name() const {  \
        return filled(TextKey::name);    \
    }
// Plain keys expand to nothing here because their accessors are defined in the class.
FERRO_TEXT_KEYS(FERRO_TEXT_NO_ACCESSOR, FERRO_TEXT_FILLED_ACCESSOR)
#undef FERRO_TEXT_NO_ACCESSOR
#undef FERRO_TEXT_FILLED_ACCESSOR

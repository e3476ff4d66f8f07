#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "texts/TextKey.h"
#include "texts/TextTable.h"

// A keyed table of the user-interface texts. There is one object per language (the base table, Strings_VI and
// Strings_TH), all with the same keys; each key is a read-only accessor named after it:
//
//     Strings::instance()->common_network_lost_connection()
//
// Callers never pass arguments to a key: where a text holds placeholders ("%value%", "/Name/", "(GAME)", ...)
// the caller replaces them before showing it. A few keys are put together at each read from the table's
// template and the running application (game name, coin word, version name, signed-in user, connection's game
// id); the application provides these through setEnvironment. All of this is read on the main thread.
class Strings {
  public:
    static constexpr std::string_view LANGUAGE_VI = "VI";
    static constexpr std::string_view LANGUAGE_EN = "EN";
    static constexpr std::string_view LANGUAGE_TH = "TH";

    // What the tables read from the running application. A hook left empty reads as the empty text; an empty
    // language loader reads "VI" and an empty storer keeps the code in memory only.
    struct Environment {
        std::function<std::string()> gameName;                  // the edition's display name
        std::function<std::string()> coin;                      // the edition's coin word
        std::function<std::string()> versionName;               // appended to the no-internet message
        std::function<std::string()> userName;                  // name of the signed-in user
        std::function<std::string()> loadLanguage;              // the stored language code ("VI" when none is stored)
        std::function<void(const std::string&)> storeLanguage;  // stores a language code at once
    };

    // Replaces the hooks. The held language code is dropped, so the next read of currentLanguage loads it from
    // the new source.
    static void setEnvironment(Environment environment);

    // The table in use: the Vietnamese table in this build, whatever language is chosen.
    static const Strings* instance();

    // The three tables, created together on first use (base, Vietnamese, Thai) and kept to the end.
    static const Strings& strings_en();
    static const Strings& strings_vi();
    static const Strings& strings_th();

    // The chosen language code: loaded once from the stored preferences, then held. Setting it stores the
    // value at once, unchecked. It changes which section Utils.getlocalstring keeps; the table in use stays
    // the Vietnamese one.
    static std::string currentLanguage();
    static void setCurrentLanguage(const std::string& code);

    // Captions of the language chooser, the same in every table.
    const std::string common_language_vn = "Tiếng Việt (Vietnamese)";
    const std::string common_language_en_AU = "English (en-AU)";
    const std::string common_language_th = "ไทย (Thai)";

    virtual ~Strings() = default;
    Strings(const Strings&) = delete;
    Strings& operator=(const Strings&) = delete;

    // The language section of a server text: the content of the first section tagged with this table's
    // language ("<en>", "<vi>" or "<th>" and its closing tag), or the whole text when it has no complete one.
    std::string getLocalString(std::string_view input) const;

    // Resource path of the table's flag picture (the caller loads it).
    std::string_view flag() const { return flagPath; }

    // The table's text of any key, computed keys included.
    std::string text(TextKey key) const;

#define FERRO_TEXT_CONSTANT_ACCESSOR(name)         \
    const std::string& name() const {              \
        return texts[textKeyIndex(TextKey::name)]; \
    }
#define FERRO_TEXT_COMPUTED_ACCESSOR(name) virtual std::string name() const;
    FERRO_TEXT_KEYS(FERRO_TEXT_CONSTANT_ACCESSOR, FERRO_TEXT_COMPUTED_ACCESSOR)
#undef FERRO_TEXT_CONSTANT_ACCESSOR
#undef FERRO_TEXT_COMPUTED_ACCESSOR

  protected:
    struct Language {
        const TextTable& table;
        std::string_view openTag;   // 4 characters
        std::string_view closeTag;  // 5 characters
        std::string_view flagPath;
    };
    explicit Strings(const Language& language);

    // The table's template of a computed key with its fill marks replaced by the application's values.
    std::string filled(TextKey key) const;

    static const Environment& environment();

  private:
    friend struct StringsTables;
    Strings();

    std::array<std::string, TEXT_KEY_COUNT> texts;
    std::string openTag;
    std::string closeTag;
    std::string_view flagPath;
};

// The table in use, the language code and the picking of a language section out of server texts.
#include "texts/Strings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A stand-in for the stored preferences: the language code under its key, kept across "restarts".
struct FakePrefs {
    std::map<std::string, std::string> values;
    int stores = 0;

    Strings::Environment environment() {
        Strings::Environment env;
        env.loadLanguage = [this] {
            auto it = values.find("k_language");
            return it == values.end() ? std::string("VI") : it->second;
        };
        env.storeLanguage = [this](const std::string& code) {
            values["k_language"] = code;
            ++stores;
        };
        return env;
    }
};

class StringsTest : public ::testing::Test {
  protected:
    void TearDown() override { Strings::setEnvironment({}); }
};

TEST_F(StringsTest, TableInUseIsVietnamese) {
    EXPECT_EQ(Strings::instance(), &Strings::strings_vi());
    EXPECT_EQ(Strings::instance()->common_network_lost_connection(), "Mất kết nối với máy chủ");
    EXPECT_NE(&Strings::strings_en(), &Strings::strings_vi());
    EXPECT_NE(&Strings::strings_th(), &Strings::strings_vi());
}

TEST_F(StringsTest, LanguageCodeDefaultsToVietnamese) {
    EXPECT_EQ(Strings::currentLanguage(), "VI");  // no store at all
    FakePrefs prefs;
    Strings::setEnvironment(prefs.environment());
    EXPECT_EQ(Strings::currentLanguage(), "VI");  // nothing stored
    EXPECT_EQ(prefs.stores, 0);
}

TEST_F(StringsTest, LanguageCodeIsStoredAndLastsAcrossRestarts) {
    FakePrefs prefs;
    for (const std::string code : {"EN", "TH", "VI", "xx"}) {
        Strings::setEnvironment(prefs.environment());
        Strings::setCurrentLanguage(code);
        EXPECT_EQ(Strings::currentLanguage(), code);
        EXPECT_EQ(prefs.values["k_language"], code);  // stored at once, unchecked

        Strings::setEnvironment(prefs.environment());  // a new start reads it back
        EXPECT_EQ(Strings::currentLanguage(), code);

        // The table in use does not follow the choice.
        EXPECT_EQ(Strings::instance(), &Strings::strings_vi());
        EXPECT_EQ(Strings::instance()->common_change_language(), "Bạn chọn Tiếng Việt");
    }
}

TEST_F(StringsTest, LanguageCodeIsLoadedOnce) {
    int loads = 0;
    Strings::Environment env;
    env.loadLanguage = [&loads] {
        ++loads;
        return std::string("EN");
    };
    Strings::setEnvironment(env);
    EXPECT_EQ(Strings::currentLanguage(), "EN");
    EXPECT_EQ(Strings::currentLanguage(), "EN");
    EXPECT_EQ(loads, 1);
}

TEST_F(StringsTest, GetLocalStringOfEachTable) {
    struct Case {
        const Strings& (*table)();
        std::string input;
        std::string expected;
    };
    const std::string mixed = "<en>Welcome</en><vi>Chào mừng</vi><th>ยินดีต้อนรับ</th>";
    const std::vector<Case> cases = {
        // The table's own section, without its tags.
        {&Strings::strings_vi, "<vi>Xin chào</vi><en>Hello</en>", "Xin chào"},
        {&Strings::strings_vi, mixed, "Chào mừng"},
        {&Strings::strings_en, mixed, "Welcome"},
        {&Strings::strings_th, mixed, "ยินดีต้อนรับ"},
        // Text around the section is dropped, nothing is trimmed.
        {&Strings::strings_vi, "Phòng <vi> VIP </vi> 1", " VIP "},
        // No complete section: unchanged, other sections and tags included.
        {&Strings::strings_vi, "<en>Hello</en>", "<en>Hello</en>"},
        {&Strings::strings_vi, "<vi>Xin chào", "<vi>Xin chào"},
        {&Strings::strings_vi, "Xin chào</vi>", "Xin chào</vi>"},
        {&Strings::strings_vi, "Phòng thường", "Phòng thường"},
        {&Strings::strings_vi, "", ""},
        // Only the first section counts; an empty one gives the empty text.
        {&Strings::strings_vi, "<vi>một</vi><vi>hai</vi>", "một"},
        {&Strings::strings_vi, "<vi></vi><en>Hello</en>", ""},
        // Tags match exactly, letter case included.
        {&Strings::strings_vi, "<VI>Xin chào</VI>", "<VI>Xin chào</VI>"},
        {&Strings::strings_en, "<EN>Hello</EN>", "<EN>Hello</EN>"},
        // A closing tag before the end of the opening one leaves nothing to cut: unchanged.
        {&Strings::strings_vi, "</vi>a<vi>b", "</vi>a<vi>b"},
        {&Strings::strings_vi, "x</vi><vi>y</vi>", "x</vi><vi>y</vi>"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.table().getLocalString(c.input), c.expected) << c.input;
}

TEST_F(StringsTest, GetLocalStringKeepsVietnameseWhateverTheLanguage) {
    FakePrefs prefs;
    Strings::setEnvironment(prefs.environment());
    Strings::setCurrentLanguage("EN");
    EXPECT_EQ(Strings::instance()->getLocalString("<en>Room</en><vi>Phòng</vi>"), "Phòng");
}

TEST_F(StringsTest, LanguageCaptionsAndFlags) {
    struct Case {
        const Strings& (*table)();
        std::string_view flag;
    };
    const std::vector<Case> cases = {
        {&Strings::strings_en, "Textures/flags/USA-Flag"},
        {&Strings::strings_vi, "Textures/flags/flag_vn"},
        {&Strings::strings_th, "Textures/flags/flag_th"},
    };
    for (const auto& c : cases) {
        const Strings& s = c.table();
        EXPECT_EQ(s.flag(), c.flag);
        EXPECT_EQ(s.common_language_vn, "Tiếng Việt (Vietnamese)");
        EXPECT_EQ(s.common_language_en_AU, "English (en-AU)");
        EXPECT_EQ(s.common_language_th, "ไทย (Thai)");
    }
    EXPECT_EQ(Strings::LANGUAGE_VI, "VI");
    EXPECT_EQ(Strings::LANGUAGE_EN, "EN");
    EXPECT_EQ(Strings::LANGUAGE_TH, "TH");
}

}  // namespace

/*
 * Pins down the exact output of the text, number and byte helpers, mostly with tables that pair an
 * input with its expected result. Most checks add the input to their failure message, so a broken
 * row can be found without a debugger. The avatar test also depends on shared application state:
 * it sets the address template first and clears it at the end.
 */
#include "app/Utils.h"

#include <gtest/gtest.h>

#include <climits>

#include "app/GameApplication.h"

namespace {

TEST(UtilsTest, CompactAmountsAcrossTheirBands) {
    struct Case {
        int value;
        const char* text;
    };
    // Amounts from 1,000 on keep four significant digits, rounded, without trailing zeros: 12345
    // is 12.345K and becomes 12.35K. The unit is chosen before rounding, so 999999 becomes 1000K
    // and not 1M. From 2,000,000,000 on, dots replace the number.
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1K"},
        {1001, "1.001K"},
        {1500, "1.5K"},
        {12345, "12.35K"},
        {12355, "12.36K"},
        {99999, "100K"},
        {123456, "123.5K"},
        {999500, "999.5K"},
        {999999, "1000K"},
        {1000000, "1M"},
        {1234567, "1.235M"},
        {1000000000, "1000M"},
        {1999999999, "2000M"},
        {2000000000, "...."},
        {INT_MAX, "...."},
        {-2500, "-2.5K"},
        {-999, "-999"},
        // The lowest value has no 32-bit counterpart; it is formatted from its 64-bit magnitude.
        {INT_MIN, "-...."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::formatCurrency(c.value), c.text) << c.value;
        EXPECT_EQ(Utils::formatCurrency(c.value, true), c.text) << "the dollar flag changes nothing";
    }
}

TEST(UtilsTest, FullAndSignedAmounts) {
    struct Case {
        int value;
        const char* full;
        const char* sign;
    };
    // Zero takes no sign, positive amounts gain a plus, and negative ones keep the minus they
    // already have. The two limits check that grouping also holds for INT_MIN, whose magnitude
    // does not fit an int.
    const Case cases[] = {
        {0, "0", "0"},
        {12, "12", "+12"},
        {1005, "1,005", "+1,005"},
        {1000, "1,000", "+1,000"},
        {1234567, "1,234,567", "+1,234,567"},
        {-1000, "-1,000", "-1,000"},
        {-1500, "-1,500", "-1,500"},
        {INT_MAX, "2,147,483,647", "+2,147,483,647"},
        {INT_MIN, "-2,147,483,648", "-2,147,483,648"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::formatNumber(c.value), c.full) << c.value;
        EXPECT_EQ(Utils::formatNumberWithSign(c.value), c.sign) << c.value;
    }
}

TEST(UtilsTest, TextsAndNumbersToBytes) {
    // The highest byte comes first, and negative numbers appear in two's complement, so -2 ends in
    // 0xFE.
    EXPECT_EQ(Utils::IntToByteArray(0x01020304), (Utils::Bytes{1, 2, 3, 4}));
    EXPECT_EQ(Utils::IntToByteArray(-2), (Utils::Bytes{0xFF, 0xFF, 0xFF, 0xFE}));
    EXPECT_EQ(Utils::getBytesUTF8("Đ"), (Utils::Bytes{0xC4, 0x90}));

    // The create-table name: header record, one string record, message end.
    const Utils::Bytes header = {0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0};
    // Builds the expected message around one text. The caller supplies the length followed by the
    // characters; the length counts UTF-8 bytes, so "bàn" has 4 although it shows three letters.
    auto expect = [&](std::initializer_list<std::uint8_t> lengthAndText) {
        Utils::Bytes out = header;
        out.insert(out.end(), {0x06, 1, 0, 0, 0});
        out.insert(out.end(), lengthAndText);
        out.push_back(0x0B);
        return out;
    };
    EXPECT_EQ(Utils::ObjectToByteArray(std::string("nhao` zo^")),
              expect({9, 'n', 'h', 'a', 'o', '`', ' ', 'z', 'o', '^'}));
    EXPECT_EQ(Utils::ObjectToByteArray(std::string("")), expect({0}));
    EXPECT_EQ(Utils::ObjectToByteArray(std::string("bàn")), expect({4, 'b', 0xC3, 0xA0, 'n'}));
    // 200 bytes need a two-byte 7-bit length: 0xC8 0x01.
    auto longName = Utils::ObjectToByteArray(std::string(200, 'x'));
    ASSERT_TRUE(longName);
    // The length starts at index 22, after 17 header bytes and the 5 that open the string record.
    // Its low seven bits come first: 200 leaves 72 (0x48), plus 0x80 to say that another byte
    // follows, which makes 0xC8; then 200 >> 7 = 1.
    EXPECT_EQ((*longName)[22], 0xC8);
    EXPECT_EQ((*longName)[23], 0x01);
    EXPECT_EQ(longName->size(), 17u + 5 + 2 + 200 + 1);
    // No text gives no message at all, unlike the empty text above, which gives a whole message
    // with length 0.
    EXPECT_FALSE(Utils::ObjectToByteArray(std::nullopt));
}

TEST(UtilsTest, Base64DecodesAndRefusesWhatIsNotBase64) {
    struct Case {
        const char* in;
        const char* out;
    };
    for (const auto& c : {Case{"", ""}, Case{"Zg==", "f"}, Case{"Zm8=", "fo"}, Case{"Zm9v", "foo"},
                          Case{"eyJhIjoxfQ==", "{\"a\":1}"}, Case{"VGnhur9uZyBWaeG7h3Q=", "Tiếng Việt"}})
        EXPECT_EQ(Utils::base64_decode(c.in), c.out) << c.in;
    // In order: a length that is not a multiple of four, too much padding, a character outside the
    // alphabet, data after the padding, and a blank, which is refused rather than skipped.
    for (const char* bad : {"Zg=", "Z===", "Zm9v!A==", "Zg==Zg==", "Zm 9"})
        EXPECT_THROW(Utils::base64_decode(bad), std::invalid_argument) << bad;
}

TEST(UtilsTest, VietnameseNamesLoseTheirDiacritics) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Đ and đ have no Unicode decomposition into a letter and a mark, so removing combining marks
    // alone would leave them as they are. The rows with them keep that mapping covered in both
    // cases.
    const Case cases[] = {
        {"Nguyễn Văn Đức", "Nguyen Van Duc"},
        {"Trần Thị Hồng Nhung", "Tran Thi Hong Nhung"},
        {"đặng quốc việt", "dang quoc viet"},
        {"Lê Hữu Phước", "Le Huu Phuoc"},
        {"Ngô Thừa Ân", "Ngo Thua An"},
        {"plain123", "plain123"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::ConvertToUnsign(c.in), c.out) << c.in;
    // Empty text passes because it holds no character that is not a digit, so a true result does
    // not promise a number that can be parsed.
    EXPECT_TRUE(Utils::IsDigitsOnly(""));
    EXPECT_TRUE(Utils::IsDigitsOnly("0123"));
    EXPECT_FALSE(Utils::IsDigitsOnly("12a"));
}

TEST(UtilsTest, ChatLinesGetBlanksAndOneBreak) {
    struct Case {
        const char* in;
        const char* out;
    };
    // A blank is added after each comma and full stop even where one already follows, hence the
    // two blanks in the third row. In a long line the first blank from index 20 on becomes the
    // break: the sixth row has blanks at 5, 11, 17, 23 and 29, so the one at 23 is replaced and
    // the one at 29 stays.
    const Case cases[] = {
        {"", ""},
        {"hi,there.ok!", "hi, there. ok!"},
        {"a, b", "a,  b"},
        {"12345678901234567890123", "12345678901234567890123"},           // 23 characters: one line
        {"aaaaaaaaaaaaaaaaaaaaaaaa bb", "aaaaaaaaaaaaaaaaaaaaaaaa\nbb"},  // first blank from index 20
        {"aaaaa bbbbb ccccc ddddd eeeee fffff", "aaaaa bbbbb ccccc ddddd\neeeee fffff"},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},  // no blank: one line
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::autoLineBreakingString(c.in), c.out) << c.in;
}

TEST(UtilsTest, LanguageSectionsOfServerTexts) {
    struct Case {
        const char* language;
        const char* in;
        const char* out;
    };
    // The section of the asked language wins wherever it stands, and text outside the tags is
    // dropped. An empty or absent section falls back to the other one, "TH" reads the <vi>
    // section, and text without a complete section comes back unchanged.
    const Case cases[] = {
        {"VI", "x<en>Hi</en>y<vi>Chào</vi>", "Chào"}, {"VI", "<en>Hi</en>", "Hi"},
        {"VI", "<vi></vi><en>Hi</en>", "Hi"},         {"VI", "no tags", "no tags"},
        {"TH", "<en>Hi</en><vi>Chào</vi>", "Chào"},   {"EN", "<vi>Chào</vi><en>Hi</en>", "Hi"},
        {"VI", "<vi>open only", "<vi>open only"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::getlocalstring(c.in, c.language), c.out) << c.in;
    EXPECT_EQ(Utils::getStartTag("EN"), "<en>");
    EXPECT_EQ(Utils::getEndTag("TH"), "</vi>");
}

TEST(UtilsTest, AvatarAddresses) {
    // The placeholder stands twice in the template, so the test notices if only the first is
    // replaced.
    GameApplication::boot.avatar_build = "http://img/av/%avaNO%.png?n=%avaNO%";
    struct Case {
        const char* uid;
        int av;
        std::string out;
    };
    // The hosts are read from the settings, so the expected addresses follow a change of host;
    // only the paths are fixed here.
    const std::string graph = "https://" + GameApplication::setting("social_graph_host") + "/v2.4/";
    const std::string outside = "http://" + GameApplication::setting("avatar_host") + "/avatar_files/5/3/f/9/";
    // An empty uid uses the avatar number, even 0. The "fb." prefix is cut off and leads to the
    // social address. Of the other uids, "12" is taken as an avatar number itself, while the
    // longer "1234" and those with letters lead to the outside host.
    const Case cases[] = {
        {"", 5, "http://img/av/5.png?n=5"},
        {"fb.123", 0, graph + "123/picture?width=200&height=200&redirect=true"},
        {"abcd", 0, outside + "abcd_160_2.jpg"},
        {"1234", 0, outside + "1234_160_2.jpg"},
        {"12", 0, "http://img/av/12.png?n=12"},
        {"", 0, "http://img/av/0.png?n=0"},
        {"a", 0, outside + "a_160_2.jpg"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::buildAvatar(c.uid, c.av), c.out) << c.uid << " " << c.av;
    // Without a template the result is empty, not a partial address. Clearing it also keeps this
    // test's template from later tests.
    GameApplication::boot.avatar_build.clear();
    EXPECT_EQ(Utils::buildAvatar(7), "");
}

}  // namespace

// What the language tables hold: the keys, the texts other parts of the client rely on word for word, and the
// placeholders the callers replace.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <utf8cpp/utf8.h>

#include "texts/Strings.h"
#include "texts/TextKey.h"
#include "texts/TextTable.h"

namespace {

using K = TextKey;

// A language table with the label that failure messages print for it. The label is also data:
// PlaceholdersAreExactlyTheListedOnes compares it with "base" to choose its exceptions.
struct TableCase {
    // Renaming "base" in allTables() without changing the comparisons in the placeholder test
    // would switch off that table's exceptions and make the test fail for the base gold check and
    // Lieng score.
    const char* name;
    // A pointer to the getter, not to the table, so the Strings object is first asked for when a
    // test calls table().
    const Strings& (*table)();
};

// One text expected of one table.
struct TableText {
    // The getter of the table to ask. Each row carries its own, so one list can mix languages and
    // quote the same key from several tables.
    const Strings& (*table)();
    // Looked up through Strings::text(), which answers constant and computed keys alike, so a row
    // need not say which kind its key is.
    TextKey key;
    // A view, not a copy: the rows point at string literals, which live as long as the program. A
    // row built from a temporary std::string would leave it dangling.
    std::string_view expected;
};

// Gives the generic tests their list of tables, so a check written once runs over all three
// languages. A further language has to be added here to be covered by those loops, and separately
// in the tests that pair tables with data or with sets of shared keys.
const std::vector<TableCase>& allTables() {
    // Built on the first call and kept until the program ends, which is what makes the reference
    // returned below valid for the callers' range loops.
    static const std::vector<TableCase> tables = {
        {"base", &Strings::strings_en}, {"vi", &Strings::strings_vi}, {"th", &Strings::strings_th}};
    // Handed out by const reference, so the tests share one list and cannot change it for each
    // other.
    return tables;
}

// Every table reads a known application, so computed keys come out whole.
class TextTablesTest : public ::testing::Test {
  protected:
    // Runs before each test of the fixture and installs fixed application values. The setter is
    // static, so the three tables all follow it. The values are written out again in
    // filledAsTheFixtureReadsIt and in the texts of ComputedTexts; change them in all these places
    // together. None of them holds a '{', which EveryKeyAnswersInEveryTable relies on when it
    // takes any '{' in an answer for an unfilled mark.
    void SetUp() override {
        Strings::Environment env;
        // The functions are asked for a value instead of the value being stored, and they capture
        // nothing, so they keep no reference to the local env after this function returns.
        env.gameName = [] { return std::string("Ferro Club"); };
        // The same word, "Gold", also stands as fixed wording in some table texts, so under this
        // fixture a filled mark and fixed wording look alike. ComputedTextsFollowTheApplication
        // uses another coin word to tell them apart.
        env.coin = [] { return std::string("Gold"); };
        // Shows up as the end of the no-internet text, "... Error: 2.2", where ComputedTexts looks
        // for it.
        env.versionName = [] { return std::string("2.2"); };
        // Fills the account name in the sign-out question, for example "... sign out of account
        // tester01?".
        env.userName = [] { return std::string("tester01"); };
        Strings::setEnvironment(env);
    }
    // The environment is static state that outlives the fixture object, so it is emptied after
    // each test. Otherwise these values would still be set for whichever test runs next in the
    // same program. GoogleTest calls this even when an ASSERT has ended the test body early.
    void TearDown() override { Strings::setEnvironment({}); }
};

// A plain TEST, since it reads just the key list and needs no application values. It fixes the
// number of keys, the position of selected names, that no name occurs twice, and how many keys are
// computed. Adding, removing or moving a key is expected to fail here until the numbers are
// brought in line.
TEST(TextKeys, CountOrderAndNames) {
    // Positions count from 0, so 419 keys end at position 418, the last anchor below. The u suffix
    // keeps the comparison unsigned on both sides.
    EXPECT_EQ(TEXT_KEY_COUNT, 419u);
    // The first key of each group of keys, at its position.
    const std::vector<std::pair<std::size_t, std::string_view>> anchors = {
        {0, "common_change_language"},
        {40, "common_noti_get_gold"},
        {41, "stabs_mail_reply"},
        {56, "login_error_disable_game"},
        {57, "home_dialog_reg_name_tile"},
        {63, "lobby_quickjoin"},
        {75, "loginscene_normal_login_button"},
        {87, "gamescene_gameinfo_table"},
        {91, "gamescene_chatpanel_quickchat_chat1"},
        {101, "gamescene_chatpanel_quickchat_xocdia_chat1"},
        {111, "gamescene_chatpanel_quickchat_chan_chat1"},
        {121, "gamescene_chatpanel_quickchat_tienlen_chat1"},
        {131, "gamescene_chatpanel_quickchat_sam_chat1"},
        {141, "gamescene_chatpanel_quickchat_tala_chat1"},
        {151, "gamescene_chatpanel_quickchat_binh_chat1"},
        {161, "gamescene_chatpanel_quickchat_poker_chat1"},
        {171, "gamescene_chatpanel_quickchat_lieng_chat1"},
        {181, "gamescene_chatpanel_quickchat_xito_chat1"},
        {190, "gamescene_chatpanel_quickchat_xito_chat10"},
        {191, "gamescene_msg_vtable"},
        {193, "gameplay_winer"},
        {231, "gameplay_xoso_rank_0"},
        {238, "gameplay_xoso_rank_7"},
        {272, "gameplay_leaderboard_giaithuong"},
        {273, "common_retry"},
        {281, "dialog_common_require_internet"},
        {301, "error1"},
        {310, "ingame_common_kick"},
        {318, "gameplay_binh_sobai"},
        {338, "win"},
        {344, "xocdia_lamcai"},
        {361, "quahangngay"},
        {366, "quahangngay_day5"},
        {367, "updateInfo"},
        {377, "xocdia_huycai"},
        {389, "gameplay_dummy_chose_one_card"},
        {407, "transition_scene_loading"},
        {417, "lobby_room4"},
        {418, "gameplay_group_card_type_sap"},
    };
    // An anchor fails when anything before it is inserted or removed. A key added at position 60,
    // for instance, moves lobby_quickjoin from 63 to 64 and shifts every later anchor as well,
    // while the anchors up to 57 still hold; the first failing position tells roughly where the
    // list changed.
    for (const auto& [position, name] : anchors) EXPECT_EQ(TEXT_KEY_NAMES[position], name) << position;

    // A set drops repeats, so its size equals the number of keys only if all names differ. Two
    // keys with one name would give 418 here. The views point into TEXT_KEY_NAMES, so no text is
    // copied.
    std::set<std::string_view> unique(TEXT_KEY_NAMES.begin(), TEXT_KEY_NAMES.end());
    EXPECT_EQ(unique.size(), TEXT_KEY_COUNT);
    // TEXT_KEY_COMPUTED holds a flag per key; counting the true ones gives the number of keys
    // whose text is put together from application values.
    const auto computed = std::count(TEXT_KEY_COMPUTED.begin(), TEXT_KEY_COMPUTED.end(), true);
    // ComputedTexts below quotes seven different keys too. A change of this number calls for
    // matching rows there, since the general checks do not show what a filled text should read.
    EXPECT_EQ(computed, 7);
}

// Every accessor, by the key it is named after. Built from the key list, so an accessor wired to the wrong line of
// its table shows up in the comparison with the table's data below.
struct Accessor {
    // Repeated from the key list so that the test can compare it with the array position, the name
    // and the table's own line.
    TextKey key;
    // The macro argument turned into text, and so spelled exactly like the accessor itself. The
    // test compares it with textKeyName().
    std::string_view name;
    // Set for a key whose text is fixed; such an accessor returns a reference. Exactly one of this
    // and computed is set, the other is null, and the test uses this one to tell the two kinds
    // apart.
    const std::string& (Strings::*constant)() const;
    // Set for a key filled from the environment; such an accessor returns by value, because its
    // text is put together from the values of the moment.
    std::string (Strings::*computed)() const;
};
// The key name is used three ways: as enum value, as text through #key, and as member function.
// Taking &Strings::key into a typed field also checks the kind while compiling: a key listed as
// constant whose accessor returns by value does not fit the pointer type. The trailing comma
// separates the array elements.
#define CONSTANT_ACCESSOR(key) Accessor{K::key, #key, &Strings::key, nullptr},
// The mirror of the macro above, with the null in the place of the constant accessor. An accessor
// that returns a reference would not fit this field either.
#define COMPUTED_ACCESSOR(key) Accessor{K::key, #key, nullptr, &Strings::key},
// The key list expands the first macro for its constant keys and the second for its computed ones,
// in list order. The test below indexes this array with the key's number, so that order matters,
// and it is checked there. Both macros are needed for this one expansion and are undefined right
// after it.
constexpr Accessor ACCESSORS[] = {FERRO_TEXT_KEYS(CONSTANT_ACCESSOR, COMPUTED_ACCESSOR)};
#undef CONSTANT_ACCESSOR
#undef COMPUTED_ACCESSOR

// A template of a computed key with the fill marks replaced by the values of the fixture's application.
std::string filledAsTheFixtureReadsIt(std::string_view pattern) {
    // Must match the values set in SetUp. This helper builds the expected text on its own, without
    // calling Strings, so that the comparison is not the filling code checked against itself.
    const std::vector<std::pair<std::string, std::string>> values = {
        {"{game}", "Ferro Club"}, {"{coin}", "Gold"}, {"{version}", "2.2"}, {"{user}", "tester01"}};
    // The pattern is a view into the table's data, so the replacing is done in a copy.
    std::string out(pattern);
    // The marks are replaced in one pass after another. That is right only while no value contains
    // a later mark: with "{coin}" as the game name, the second pass would turn it into the coin
    // word, where Strings leaves it as it is. Do not use this helper with the values of
    // ComputedTextsFollowTheApplication.
    for (const auto& [mark, value] : values) {
        // The search goes on behind the value just put in, so a value is not scanned again in its
        // own pass. With "{coin} or {coin}", the mark at 0 becomes "Gold", the search resumes at 4
        // and finds the next mark at 8; after that one it resumes at 12, the end of "Gold or
        // Gold", and stops.
        for (auto at = out.find(mark); at != std::string::npos; at = out.find(mark, at + value.size())) {
            // Mark and value differ in length ("{coin}" has 6 characters, "Gold" has 4), so the
            // rest of the text moves. This is why the loop steps by the value's size and not the
            // mark's.
            out.replace(at, mark.size(), value);
        }
    }
    return out;
}

// Each accessor answers its own key's line of its own table: a constant as the table writes it, a computed key as
// the table's template filled in. text(key) answers the same.
TEST_F(TextTablesTest, AccessorsAnswerTheLineOfTheirKeyInTheirTable) {
    // Pairs each Strings object with the raw table it should read. The two sides come from
    // different getters, so an object built on another language's table gives texts that do not
    // match its partner.
    const std::vector<std::pair<const Strings*, const TextTable*>> tables = {
        {&Strings::strings_en(), &baseTextTable()},
        {&Strings::strings_vi(), &vietnameseTextTable()},
        {&Strings::strings_th(), &thaiTextTable()}};
    // An ASSERT, since the loop below indexes ACCESSORS up to TEXT_KEY_COUNT and would read past
    // the end of a shorter array.
    ASSERT_EQ(std::size(ACCESSORS), TEXT_KEY_COUNT);
    // The tables are reached through pointers, so binding by reference copies neither the Strings
    // objects nor their data.
    for (const auto& [strings, data] : tables) {
        // One number selects the accessor, the key and the table line. The ASSERTs in the body
        // make sure that all three stand for the same key before any text is compared.
        for (std::size_t i = 0; i < TEXT_KEY_COUNT; ++i) {
            const Accessor& a = ACCESSORS[i];
            // ASSERT ends the whole test, not just this round. Once the array and the enum are out
            // of step, every later comparison would only report the same shift again.
            ASSERT_EQ(textKeyIndex(a.key), i) << a.name;
            // The name lookup used by the failure messages of the other tests is itself checked
            // here against the spelling in the key list.
            EXPECT_EQ(textKeyName(a.key), a.name);
            // A table is an array in key order, so the line of a key is found by its number and
            // not by searching.
            const TextEntry& line = (*data)[i];
            // The row says which key it was written for. Two rows swapped in a table would
            // otherwise put a right text under a wrong key, and the accessors would agree with the
            // mistake.
            ASSERT_EQ(line.key, a.key) << a.name;
            // A constant is expected letter for letter as the table has it, a computed key with
            // its marks filled. A constant text that contained a fill mark would thus be expected
            // to keep it, and would then fail in EveryKeyAnswersInEveryTable.
            const std::string expected = a.constant ? std::string(line.text) : filledAsTheFixtureReadsIt(line.text);
            // Calls through whichever member pointer is set; testing a.constant first is what
            // keeps a null pointer from being called. The inner parentheses are needed because a
            // call binds tighter than ->*. One branch yields a reference and the other a value, so
            // the result is taken as a std::string of its own.
            const std::string answered = a.constant ? (strings->*a.constant)() : (strings->*a.computed)();
            EXPECT_EQ(answered, expected) << a.name;
            // text() is the second way to the same line, used when the key is known only at run
            // time. Checking both here lets the later tests go through text() and still speak for
            // the accessors.
            EXPECT_EQ(strings->text(a.key), expected) << a.name;
        }
    }
    // The tables differ, so the comparison above also tells which table an object reads.
    EXPECT_NE(Strings::strings_vi().common_change_language(), Strings::strings_th().common_change_language());
    // The same key is compared against the base table. Its three texts are quoted in full further
    // down: "Bạn chọn Tiếng Việt", "You selected English" and "ท่านเลือกภาษาไทย".
    EXPECT_NE(Strings::strings_vi().common_change_language(), Strings::strings_en().common_change_language());
}

// Sweeps all keys of all tables for faults that need no expected text: an empty answer, broken
// UTF-8 and a fill mark that was not replaced. A new key is covered without adding a row. It needs
// the fixture, as the computed keys are filled from the environment.
TEST_F(TextTablesTest, EveryKeyAnswersInEveryTable) {
    for (const auto& t : allTables()) {
        for (std::size_t i = 0; i < TEXT_KEY_COUNT; ++i) {
            // The cast is valid because the keys are numbered from 0 without gaps, which the
            // accessor test checks through textKeyIndex().
            const auto key = static_cast<TextKey>(i);
            const std::string text = t.table().text(key);
            // The one key whose text is meant to be empty. It is compared exactly and then
            // skipped, since the check for a non-empty text would reject it.
            if (key == K::gameplay_group_card_type_unknown) {
                EXPECT_EQ(text, "") << t.name;
                continue;
            }
            // Table label and key name go into the message, because the text itself would say
            // nothing when it is empty.
            EXPECT_FALSE(text.empty()) << t.name << " " << textKeyName(key);
            // Checks the byte sequence, not the wording. A Vietnamese or Thai letter takes several
            // bytes, so a text cut in the middle of one fails here.
            EXPECT_TRUE(utf8::is_valid(text.begin(), text.end())) << t.name << " " << textKeyName(key);
            // Fill marks never reach a caller.
            EXPECT_EQ(text.find('{'), std::string::npos) << t.name << " " << textKeyName(key);
        }
    }
}

// The Thai and base tables are translations, not copies of the Vietnamese one: only names, abbreviations and the
// lines every table shares may read the same.
TEST_F(TextTablesTest, OtherLanguagesAreTranslated) {
    // Keys that may read the same in all three tables. Being listed is permission, not a demand:
    // the loop skips these keys and does not check that the texts are equal. The bet-opening text,
    // for one, is quoted as identical in the three tables by QuotedBaseAndThaiTextsAreExact.
    const std::set<TextKey> sharedEverywhere = {
        K::gameplay_group_card_type_unknown,
        K::gameplay_xocdia_batdaudatcuoc,
        K::gameplay_payment_sms,
        K::gameplay_payment_atm,
        K::gameplay_payment_iap,
        K::gameplay_payment_card_pin,
        K::gameplay_payment_card_serial,
    };
    // Further keys that only the base table may share with the Vietnamese one. The no-internet
    // text is here and not in the set above because the base table uses the Vietnamese wording
    // while the Thai table has its own. Not const, as the common keys are merged in next.
    std::set<TextKey> sharedWithBase = {
        K::common_setting_fanpage,
        K::stabs_bank_btn_confirm,
        K::home_dialog_reg_loading,
        K::gameplay_mail_inbox_admin,
        K::dialog_common_require_internet,
        K::person_avatar,
        K::chatroom_game,
        K::gameplay_dummy_btn_confirm,
        K::gameplay_dummy_btn_cancel,
        K::lobby_game_name_dummy,
        K::lobby_game_name_poker,
        K::lobby_game_name_poker9k,
    };
    // Makes the base set complete, 12 keys of its own plus the 7 common ones, so that the loop
    // needs to look in one set per table.
    sharedWithBase.insert(sharedEverywhere.begin(), sharedEverywhere.end());
    // Each table comes with the set of its exceptions. The sets are pointed at, not copied, which
    // is why the merge above has to come first or at least reach the same object; both stay alive
    // until the test ends.
    const std::vector<std::pair<const Strings*, const std::set<TextKey>*>> others = {
        {&Strings::strings_en(), &sharedWithBase}, {&Strings::strings_th(), &sharedEverywhere}};
    // The Vietnamese table is the fixed side of each comparison. Base and Thai are not compared
    // with each other, so a text those two share goes unnoticed here.
    const auto& vi = Strings::strings_vi();
    for (const auto& [other, allowed] : others) {
        for (std::size_t i = 0; i < TEXT_KEY_COUNT; ++i) {
            const auto key = static_cast<TextKey>(i);
            // A new text that is rightly the same in two languages, such as a brand word or an
            // abbreviation, has to be added to the fitting set above, or the comparison below
            // fails for it.
            if (allowed->count(key)) continue;
            // Computed keys are compared after filling. Both sides get the same application
            // values, so a difference comes from the wording of the templates and not from the
            // values.
            EXPECT_NE(vi.text(key), other->text(key)) << textKeyName(key);
        }
    }
}

// Texts that other parts show or compare word for word, as the table in use holds them.
TEST_F(TextTablesTest, QuotedVietnameseTextsAreExact) {
    // The rows view string literals, and long texts are written as adjacent literals that the
    // compiler joins, so a blank at the end of a piece is part of the text. Not every key has a
    // row: the invitation text, for example, is examined in LineBreaks. Placeholders such as
    // %value1% or /Name/ stand here unreplaced, because filling them is the caller's work.
    static constexpr std::pair<TextKey, std::string_view> cases[] = {
        {K::common_change_language, "Bạn chọn Tiếng Việt"},
        {K::common_confirm_quit_app, "Bạn muốn thoát game?"},
        {K::common_confirm_quit_app_ok, "Thoát game"},
        {K::common_confirm_quit_app_cancel, "Hủy bỏ"},
        {K::common_confirm_payment_sms, "Bạn có muốn mua %value% với giá %cost% ?"},
        {K::common_login_error_1, "Bạn đang ở trong bàn chơi!"},
        {K::common_login_error_2, "Bạn hãy nhập đầy đủ thông tin đăng nhập."},
        {K::common_login_error_3, "Mật khẩu hoặc tài khoản không đúng."},
        {K::common_login_error_4, "Bạn bị khóa tài khoản vì vi phạm nội quy game."},
        {K::common_login_error_5, "Gặp sự cố về đường truyền."},
        {K::common_login_error_6, "Lỗi đăng nhập bằng tài khoản Facebook"},
        {K::common_sign_error, "Đăng nhập lỗi!"},
        {K::common_comming_soon, "Chức năng đang phát triển!"},
        {K::common_uplevel, "Chúc mừng! Bạn vừa đạt đc VIP 1!"},
        {K::common_setting_fanpage, "Fanpage"},
        {K::common_noti_get_gold, "Bạn vừa nhận được %value%."},
        {K::stabs_mail_reply, "Trả lời"},
        {K::stabs_mail_delete, "Xóa thư"},
        {K::stabs_mail_getgold, "Nhận Gold"},
        {K::stabs_mail_placeholder_to, "Người nhận..."},
        {K::stabs_mail_placeholder_content, "Nội dung..."},
        {K::stabs_mail_delete_mail_confirm, "Bạn có chắc muốn xóa tin nhắn này?"},
        {K::stabs_title_bank_get, "Nhận Gold"},
        {K::stabs_title_bank_transfer, "Chuyển Gold"},
        {K::stabs_bank_acc, "Chuyển tới tài khoản"},
        {K::stabs_bank_value, "Số Gold: "},
        {K::stabs_bank_fee, "Phí giao dịch: "},
        {K::stabs_bank_select, "Chọn số Gold muốn chuyển"},
        {K::stabs_bank_btn_confirm, "OK"},
        {K::stabs_bank_error, "Nhập đầy đủ tên người nhận và số tiền chuyển đi."},
        {K::home_dialog_reg_name_tile, "Đăng ký tên nhân vật"},
        {K::home_dialog_reg_placeholder, "Nhập tên"},
        {K::home_dialog_reg_text_button_reg, "Đăng ký"},
        {K::home_dialog_reg_loading, "Loading..."},
        {K::home_dialog_reg_success, "Tạo tên nhân vật thành công"},
        {K::lobby_message_cant_join_free_room,
         "Phòng Miễn phí chỉ dành cho các game thủ có tài sản dưới %value1% ! Bạn vui lòng sang các phòng chơi khác để "
         "chơi nhé "},
        {K::loginscene_warning_fill_all_fields, "Bạn hãy điền đầy đủ thông tin."},
        {K::loginscene_warning_repeat_pass_doesnt_match, "Mật khẩu nhập lại không khớp."},
        {K::loginscene_warning_name_too_short, "Tên đăng nhập không được ít hơn 6 ký tự."},
        {K::gamescene_gameinfo_table, "Bàn"},
        {K::gamescene_gameinfo_stake, "Cược"},
        {K::gamescene_chatpanel_send, "Gửi"},
        {K::gamescene_chatpanel_placeholder_enter_text, "Nhập nội dung"},
        {K::gamescene_chatpanel_quickchat_chat1, "Chào cả bàn nhé!"},
        {K::gamescene_chatpanel_quickchat_chat2, "Bye bye, mình out đây!"},
        {K::gamescene_chatpanel_quickchat_chat3, "Nhanh lên nào"},
        {K::gamescene_chatpanel_quickchat_chat4, "Mạng lag quá"},
        {K::gamescene_chatpanel_quickchat_chat5, "Lên nóc nhà mà bắt con gà"},
        {K::gamescene_chatpanel_quickchat_chat6, "Gà quá :)"},
        {K::gamescene_chatpanel_quickchat_chat7, "Thua thì đừng đổ cho hoàn cảnh"},
        {K::gamescene_chatpanel_quickchat_chat8, "Chú em còn non và xanh lắm"},
        {K::gamescene_chatpanel_quickchat_chat9, "Đánh ngu vãi chưởng"},
        {K::gamescene_chatpanel_quickchat_chat10, "Chẵn hay lẻ đây"},
        {K::gamescene_chatpanel_quickchat_xocdia_chat1, "Liều ăn nhiều!"},
        {K::gamescene_chatpanel_quickchat_xocdia_chat2, "Xin lỗi, đời quá đen!!!"},
        {K::gamescene_chatpanel_quickchat_xocdia_chat3, "Chẵn đi,chẵn đi..."},
        {K::gamescene_chatpanel_quickchat_xocdia_chat4, "Lẻ lẻ lẻ..."},
        {K::gamescene_chatpanel_quickchat_xocdia_chat5, "Mua đi nào,mua đi nào..."},
        {K::gamescene_chatpanel_quickchat_xocdia_chat6, "Chia buồn với các thím ~"},
        {K::gamescene_chatpanel_quickchat_xocdia_chat7, "Làm giàu không khó :))"},
        {K::gamescene_chatpanel_quickchat_xocdia_chat8, "Xoắn quẩy thế =))"},
        {K::gamescene_chatpanel_quickchat_xocdia_chat9, "Lên voi hay xuống chó đây?"},
        {K::gamescene_chatpanel_quickchat_xocdia_chat10, "Lại gặp dây rồi!"},
        {K::gamescene_chatpanel_quickchat_chan_chat1, "Nhanh lên thím"},
        {K::gamescene_chatpanel_quickchat_chan_chat2, "Chi ngồi gọi chi đứng"},
        {K::gamescene_chatpanel_quickchat_chan_chat3, "Đêm văn ngày vạn"},
        {K::gamescene_chatpanel_quickchat_chan_chat4, "Nhị văn gọi bát vạn"},
        {K::gamescene_chatpanel_quickchat_chan_chat5, "Ngũ vạn là bạn chi chi"},
        {K::gamescene_chatpanel_quickchat_chan_chat6, "Lại ù nữa rồi =))"},
        {K::gamescene_chatpanel_quickchat_chan_chat7, "Tham như mõ x-("},
        {K::gamescene_chatpanel_quickchat_chan_chat8, "Gà mới chơi,các cụ thông cảm"},
        {K::gamescene_chatpanel_quickchat_chan_chat9, "Không bít đì gì cả"},
        {K::gamescene_chatpanel_quickchat_chan_chat10, "Đánh kém thế,về học lại đi"},
        {K::gamescene_chatpanel_quickchat_tienlen_chat1, "Nhanh lên thím"},
        {K::gamescene_chatpanel_quickchat_tienlen_chat2, "Tăng cược lên nào"},
        {K::gamescene_chatpanel_quickchat_tienlen_chat3, "Solo đi thím"},
        {K::gamescene_chatpanel_quickchat_tienlen_chat4, "Hên thế!"},
        {K::gamescene_chatpanel_quickchat_tienlen_chat5, "Đen vãi!"},
        {K::gamescene_chatpanel_quickchat_tienlen_chat6, "Sẵn sàng nhanh nào"},
        {K::gamescene_chatpanel_quickchat_tienlen_chat7, "Tuổi gì mà bắt"},
        {K::gamescene_chatpanel_quickchat_tienlen_chat8, "Ăn hàng :v"},
        {K::gamescene_chatpanel_quickchat_tienlen_chat9, "Bài bé quá :("},
        {K::gamescene_chatpanel_quickchat_tienlen_chat10, "Thối rồi :3"},
        {K::gamescene_chatpanel_quickchat_sam_chat1, "Nhanh lên thím"},
        {K::gamescene_chatpanel_quickchat_sam_chat2, "Tăng cược lên nào"},
        {K::gamescene_chatpanel_quickchat_sam_chat3, "Solo đi thím"},
        {K::gamescene_chatpanel_quickchat_sam_chat4, "Hên thế!"},
        {K::gamescene_chatpanel_quickchat_sam_chat5, "Đen vãi!"},
        {K::gamescene_chatpanel_quickchat_sam_chat6, "Sẵn sàng nhanh nào"},
        {K::gamescene_chatpanel_quickchat_sam_chat7, "Tuổi gì mà bắt"},
        {K::gamescene_chatpanel_quickchat_sam_chat8, "Ăn hàng :v"},
        {K::gamescene_chatpanel_quickchat_sam_chat9, "Bài bé quá :("},
        {K::gamescene_chatpanel_quickchat_sam_chat10, "Thế mà cũng đòi sâm :D"},
        {K::gamescene_chatpanel_quickchat_tala_chat1, "Nhanh lên thím"},
        {K::gamescene_chatpanel_quickchat_tala_chat2, "Tăng cược lên nào"},
        {K::gamescene_chatpanel_quickchat_tala_chat3, "Solo đi thím"},
        {K::gamescene_chatpanel_quickchat_tala_chat4, "Hên thế!"},
        {K::gamescene_chatpanel_quickchat_tala_chat5, "Đen vãi!"},
        {K::gamescene_chatpanel_quickchat_tala_chat6, "Sẵn sàng nhanh nào"},
        {K::gamescene_chatpanel_quickchat_tala_chat7, "Móm rồi :(("},
        {K::gamescene_chatpanel_quickchat_tala_chat8, "Hàng về :v"},
        {K::gamescene_chatpanel_quickchat_tala_chat9, "Cho xin cây nào"},
        {K::gamescene_chatpanel_quickchat_tala_chat10, "Ù rồi =))"},
        {K::gamescene_chatpanel_quickchat_binh_chat1, "Nhanh lên thím"},
        {K::gamescene_chatpanel_quickchat_binh_chat2, "Tăng cược lên nào"},
        {K::gamescene_chatpanel_quickchat_binh_chat3, "Solo đi thím"},
        {K::gamescene_chatpanel_quickchat_binh_chat4, "Hên thế!"},
        {K::gamescene_chatpanel_quickchat_binh_chat5, "Đen vãi!"},
        {K::gamescene_chatpanel_quickchat_binh_chat6, "Sẵn sàng nhanh nào"},
        {K::gamescene_chatpanel_quickchat_binh_chat7, "Xếp lâu thế!"},
        {K::gamescene_chatpanel_quickchat_binh_chat8, "Sập hầm rồi :("},
        {K::gamescene_chatpanel_quickchat_binh_chat9, "Mậu binh hụt :(("},
        {K::gamescene_chatpanel_quickchat_binh_chat10, "Bài chán thế"},
        {K::gamescene_chatpanel_quickchat_poker_chat1, "Nhanh lên thím"},
        {K::gamescene_chatpanel_quickchat_poker_chat2, "Tăng cược lên nào"},
        {K::gamescene_chatpanel_quickchat_poker_chat3, "Solo đi thím"},
        {K::gamescene_chatpanel_quickchat_poker_chat4, "Hên thế!"},
        {K::gamescene_chatpanel_quickchat_poker_chat5, "Đen vãi!"},
        {K::gamescene_chatpanel_quickchat_poker_chat6, "Sẵn sàng nhanh nào"},
        {K::gamescene_chatpanel_quickchat_poker_chat7, "Thùng phá sảnh này"},
        {K::gamescene_chatpanel_quickchat_poker_chat8, "Tất tay đê!"},
        {K::gamescene_chatpanel_quickchat_poker_chat9, "Liều ăn nhiều"},
        {K::gamescene_chatpanel_quickchat_poker_chat10, "Tố láo này"},
        {K::gamescene_chatpanel_quickchat_lieng_chat1, "Nhanh lên thím"},
        {K::gamescene_chatpanel_quickchat_lieng_chat2, "Tăng cược lên nào"},
        {K::gamescene_chatpanel_quickchat_lieng_chat3, "Solo đi thím"},
        {K::gamescene_chatpanel_quickchat_lieng_chat4, "Hên thế!"},
        {K::gamescene_chatpanel_quickchat_lieng_chat5, "Đen vãi!"},
        {K::gamescene_chatpanel_quickchat_lieng_chat6, "Sẵn sàng nhanh nào"},
        {K::gamescene_chatpanel_quickchat_lieng_chat7, "Sáp rồi =))"},
        {K::gamescene_chatpanel_quickchat_lieng_chat8, "Tất tay đê!"},
        {K::gamescene_chatpanel_quickchat_lieng_chat9, "Liều ăn nhiều"},
        {K::gamescene_chatpanel_quickchat_lieng_chat10, "Tố láo này"},
        {K::gamescene_chatpanel_quickchat_xito_chat1, "Nhanh lên thím"},
        {K::gamescene_chatpanel_quickchat_xito_chat2, "Tăng cược lên nào"},
        {K::gamescene_chatpanel_quickchat_xito_chat3, "Solo đi thím"},
        {K::gamescene_chatpanel_quickchat_xito_chat4, "Hên thế!"},
        {K::gamescene_chatpanel_quickchat_xito_chat5, "Đen vãi!"},
        {K::gamescene_chatpanel_quickchat_xito_chat6, "Sẵn sàng nhanh nào"},
        {K::gamescene_chatpanel_quickchat_xito_chat7, "Yếu còn ra gió =))"},
        {K::gamescene_chatpanel_quickchat_xito_chat8, "Tất tay đê!"},
        {K::gamescene_chatpanel_quickchat_xito_chat9, "Liều ăn nhiều"},
        {K::gamescene_chatpanel_quickchat_xito_chat10, "Tố láo này"},
        {K::gamescene_msg_vtable, "Ván chơi đang diễn ra, bạn sẽ tham gia ở ván tiếp theo!"},
        {K::gamescene_msg_change_setting, "Bàn chơi vừa được thay đổi mức cược.!"},
        {K::gameplay_winer, "Chiến Thắng"},
        {K::gameplay_win, "Chiến Thắng"},
        {K::gameplay_four_of_two, "Tứ Quý Heo"},
        {K::gameplay_five_straight_pairs, "5 Đôi Thông"},
        {K::gameplay_six_pairs, "6 Đôi"},
        {K::gameplay_royal_flush, "Sảnh Rồng"},
        {K::gameplay_group_card_type_single, "Mậu"},
        {K::gameplay_group_card_type_pair, "Đôi"},
        {K::gameplay_group_card_type_twopair, "Thú"},
        {K::gameplay_group_card_type_threeofakind, "Xám"},
        {K::gameplay_group_card_type_fivestraight, "Sảnh"},
        {K::gameplay_group_card_type_fiveflush, "Thùng"},
        {K::gameplay_group_card_type_fullhouse, "Cù Lũ"},
        {K::gameplay_group_card_type_fourofakind, "Tứ Quý"},
        {K::gameplay_group_card_type_fiveflushstraight, "Thùng Phá Sảnh"},
        {K::gameplay_group_card_type_lieng, "Liêng"},
        {K::gameplay_group_card_type_bodoi, "Bộ đội"},
        {K::gameplay_tienlen_drop_turn, "Bỏ Lượt"},
        {K::gameplay_poker_fold, "Úp"},
        {K::gameplay_poker_checkfold, "Theo/Úp"},
        {K::gameplay_poker_check, "Xem Bài"},
        {K::gameplay_poker_call, "Theo"},
        {K::gameplay_poker_allin, "Theo Tất"},
        {K::gameplay_poker_callany, "Theo Tất"},
        {K::gameplay_poker_request_allin, "TẤT TAY ?"},
        {K::gameplay_poker_request_call, "THEO %value1% ?"},
        {K::gameplay_poker_request_checkorbet, "THEO hay CƯỢC ?"},
        {K::gameplay_xocdia_batdaudatcuoc, "Bắt đầu đặt cược"},
        {K::gameplay_xito_request_pick_one_card, "Chọn một cây bài"},
        {K::gameplay_lieng_result, "%value1% Điểm"},
        {K::gameplay_xoso_result_time, "Kết quả ngày %value1%"},
        {K::gameplay_xoso_bet_success, "Đặt cược thành công!"},
        {K::gameplay_xoso_tab_result, "Kết Quả"},
        {K::gameplay_xoso_tab_bet, "Đặt Cược"},
        {K::gameplay_xoso_tab_intro, "Giới Thiệu"},
        {K::gameplay_xoso_tab_top, "Giải thưởng"},
        {K::gameplay_xoso_rank_0, "Đặc biệt"},
        {K::gameplay_xoso_rank_1, "Giải nhất"},
        {K::gameplay_xoso_rank_2, "Giải nhì"},
        {K::gameplay_xoso_rank_3, "Giải ba"},
        {K::gameplay_xoso_rank_4, "Giải tư"},
        {K::gameplay_xoso_rank_5, "Giải năm"},
        {K::gameplay_xoso_rank_6, "Giải sáu"},
        {K::gameplay_xoso_rank_7, "Giải bảy"},
        {K::gameplay_xoso_type, "Thẻ:"},
        {K::gameplay_xoso_stake, "Mức cược"},
        {K::gameplay_xoso_number, "Số lựa chọn"},
        {K::gameplay_xoso_btn_bet, "Đặt cược"},
        {K::gameplay_xoso_introduce_content,
         "Kết quả lấy từ kết quả Xổ số Miền Bắc.\nThẻ X3.5: trúng giải khi trùng với 2 số bất kỳ giải nào của XS.Giải "
         "thưởng có mệnh giá bằng 3.5 lần mệnh giá của mức đặt cược.Nếu số bạn đặt cược xuất hiện ở nhiều giải khác "
         "nhau thì kết quả sẽ được nhân với số lần xuất hiện của số bạn đặt cược.\nThẻ X75: trúng giải khi trùng với 2 "
         "số cuối của giải đặc biệt XS.Giải thưởng có mệnh giá bằng 75 lần mệnh giá của mức đặt cược."},
        {K::gameplay_mail_inbox, "Thư đến"},
        {K::gameplay_mail_inbox_players, "Người chơi"},
        {K::gameplay_mail_inbox_admin, "Admin"},
        {K::gameplay_mail_compose, "Soạn thư"},
        {K::gameplay_payment_card, "Thẻ Cào"},
        {K::gameplay_payment_sms, "SMS"},
        {K::gameplay_payment_iap, "IAP"},
        {K::gameplay_payment_rate, "Tỷ giá"},
        {K::gameplay_news, "Thông báo"},
        {K::gameplay_help_rules, "Luật chơi"},
        {K::gameplay_help_dieukhoan, "Điều khoản"},
        {K::gameplay_help_huongdan, "Hướng dẫn"},
        {K::gameplay_payment_card_pin, "PIN"},
        {K::gameplay_payment_card_serial, "Serial"},
        {K::gameplay_payment_card_buy, "Nạp"},
        {K::gameplay_leaderboard_tienlen, "Tiến Lên"},
        {K::gameplay_leaderboard_phom, "Phỏm"},
        {K::gameplay_leaderboard_xito, "Xì tố"},
        {K::gameplay_leaderboard_binh, "Binh"},
        {K::gameplay_leaderboard_sam, "Sâm"},
        {K::gameplay_leaderboard_lieng, "Liêng"},
        {K::gameplay_leaderboard_chan, "Chắn"},
        {K::gameplay_leaderboard_ngay, "Ngày"},
        {K::gameplay_leaderboard_tuan, "Tuần"},
        {K::gameplay_leaderboard_thang, "Tháng"},
        {K::gameplay_leaderboard_homqua, "Hôm qua"},
        {K::gameplay_leaderboard_giaithuong, "Giải thưởng"},
        {K::common_retry, "Thử lại"},
        {K::common_network_error, "Đường truyền mạng yếu"},
        {K::common_network_lost_connection, "Mất kết nối với máy chủ"},
        {K::common_waitingdialog_loading, "đang tải dữ liệu..."},
        {K::dialog_common_ok, "Đồng Ý"},
        {K::dialog_common_cancel, "Hủy"},
        {K::dialog_common_reconnect, "Kết nối lại"},
        {K::dialog_common_signout, "Đăng xuất"},
        {K::dialog_common_deny, "Từ chối"},
        {K::dialog_common_deny_all, "Từ chối tất cả"},
        {K::dialog_common_accept, "Chấp nhận"},
        {K::dialog_common_tableoptions_error_not_enough_gold, "Bạn ko có đủ gold hoặc vip để tạo bàn này"},
        {K::dialog_common_notify_mail_admin, "Bạn có thư đến. Bạn có muốn xem ngay không?"},
        {K::dialog_common_notify_mail_transfer_gold, "Bạn nhận được thư chuyển tiền. Bạn có muốn xem ngay không?"},
        {K::dialog_common_join_game_dialog_op1, "Đồng Ý"},
        {K::dialog_common_join_game_dialog_op2, "Mời bạn"},
        {K::dialog_alert_lackof_info, "Bạn hãy nhập đủ thông tin vào các trường trước khi gửi!"},
        {K::dialog_alert_payment_miss_provider, "Bạn hãy chọn loại thẻ!"},
        {K::dialog_alert_payment_miss_pin, "Bạn hãy nhập mã thẻ!"},
        {K::dialog_alert_payment_miss_serial, "Bạn hãy nhập số serial!"},
        {K::error1, "Có lỗi khi vào bàn"},
        {K::error2, "Bàn đã hết chỗ trống. Bạn vui lòng chọn bàn khác!"},
        {K::error3, "Bàn đã hủy. Bạn vui lòng chọn bàn khác!"},
        {K::error_payment_card_OK, "Nạp thẻ thành công!"},
        {K::error_payment_card_cant_do_request, "Có lỗi xảy ra khi thực hiện thanh toán!"},
        {K::error_payment_card_wrong_info, "Sai mã nạp thẻ hoặc số serial!"},
        {K::error_payment_card_has_been_used, "Thẻ đã được sử dụng!"},
        {K::error_payment_card_invalid, "Thông tin thẻ nạp không hợp lệ!"},
        {K::error_payment_card_banned_account, "Tài khoản của bạn bị tạm khóa!"},
        {K::ingame_common_kick, "Bạn đã bị đuổi khỏi bàn chơi"},
        {K::ingame_common_deny_kick, "Bạn không thể kick người chơi này."},
        {K::ingame_common_configchange, "Thiết lập bàn chơi thay đổi!"},
        {K::ingame_common_force_leave_game_dialog_op1, "Về phòng chờ"},
        {K::ingame_common_force_leave_game_dialog_op2, "Mời bạn"},
        {K::gameplay_binh_sobai, "So Bài"},
        {K::gameplay_binh_xepbai, "Xếp Bài"},
        {K::gameplay_binh_doichi, "Đổi Chi"},
        {K::gameplay_binh_solai, "Xếp Lại"},
        {K::gameplay_binh_mb_sanhrongdonghoa, "Sảnh Rồng Đồng Hoa"},
        {K::gameplay_binh_mb_sanhrong, "Mậu Binh Sảnh Rồng"},
        {K::gameplay_binh_mb_donghoa, "Mậu Binh Đồng Hoa"},
        {K::gameplay_binh_mb_saudoi, "Mậu Binh 6 Đôi"},
        {K::gameplay_binh_mb_bathung, "Mậu Binh 3 Thùng"},
        {K::gameplay_binh_mb_basanh, "Mậu Binh 3 Sảnh"},
        {K::gameplay_binh_thungphasanh, "Thùng phá sảnh"},
        {K::gameplay_binh_tuquy, "Tứ quý"},
        {K::gameplay_binh_culu, "Cù lũ"},
        {K::gameplay_binh_thung, "Thùng"},
        {K::gameplay_binh_sanh, "Sảnh"},
        {K::gameplay_binh_xam, "Xám"},
        {K::gameplay_binh_thu, "Thú"},
        {K::gameplay_binh_doi, "Đôi"},
        {K::gameplay_binh_mau, "Mậu"},
        {K::gameplay_binh_binhlung, "Binh Lủng"},
        {K::win, "Thắng"},
        {K::lose, "Thua"},
        {K::binhPlayer, "Người chơi"},
        {K::binhResult, "Kết quả"},
        {K::strXinSam, "Xin Sâm!"},
        {K::strKhongSam, "Không Sâm!"},
        {K::xocdia_lamcai, "Làm cái"},
        {K::xocdia_status, "Bắt đầu đặt cược!"},
        {K::xocdia_status0, "Ván chơi chưa bắt đầu!"},
        {K::xocdia_status1, "Đang trong thời gian đặt cược!"},
        {K::xocdia_status2, "/Name/ bán /gold/ cửa /1/!"},
        {K::xocdia_status3, "Đang trong thời gian bán cửa!"},
        {K::xocdia_huycuoc, "Hủy cược"},
        {K::xocdia_datlai, "Đặt lại"},
        {K::xocdia_datx2, "Đặt X2"},
        {K::xocdia_muacua, "Mua cửa"},
        {K::xocdia_bancua, "Bán cửa"},
        {K::xocdia_huybancua, "Hủy bán cửa"},
        {K::xocdia_chan, "Chẵn"},
        {K::xocdia_le, "Lẻ"},
        {K::xocdia_msg_lamcai, "/Name/ làm cái!"},
        {K::xocdia_msg_muacua, "/Name/ mua /gold/ cửa /1/!"},
        {K::xocdia_msg_bancua, "Bắt đầu bán cửa!"},
        {K::quahangngay, "QUÀ ĐĂNG NHẬP"},
        {K::quahangngay_day1, "Ngày 1"},
        {K::quahangngay_day2, "Ngày 2"},
        {K::quahangngay_day3, "Ngày 3"},
        {K::quahangngay_day4, "Ngày 4"},
        {K::quahangngay_day5, "Ngày 5++"},
        {K::updateInfo, "Cập nhập thông tin thành công!"},
        {K::person_info, "Thông tin"},
        {K::person_avatar, "Avatar"},
        {K::person_info_sdt, "Số điện thoại(*)"},
        {K::person_info_name, "Họ tên"},
        {K::person_info_update, "Cập nhật"},
        {K::person_info_note2,
         "- Khi bạn quên mật khẩu, hãy báo với admin của game (GAME), chúng tôi sẽ gửi lại mật khẩu của bạn vào số "
         "điện thoại mà bạn đã đăng ký."},
        {K::xocdia_huycai, "Hủy cái"},
        {K::cashout_thecao, "Thẻ cào"},
        {K::bongda_live, "Đang diễn ra"},
        {K::bongda_history, "Lịch sử cược"},
        {K::bongda_top, "Thắng lớn"},
        {K::bongda_error1, "Bạn cần đặt cược"},
        {K::chatroom_all, "Tất cả"},
        {K::chatroom_game, "Game"},
        {K::chatroom_thegioi, "Thế giới"},
        {K::chatroom_rieng, "Riêng"},
        {K::gameplay_dummy_chose_one_card, "Chọn một cây bài để đánh"},
        {K::gameplay_dummy_warn_gui, "Cây bài này gửi được phỏm. Bạn sẽ bị trừ điểm nếu đánh cây bài này."},
        {K::gameplay_dummy_warn_ha, "Cây bài này ghép được phỏm trên bàn. Bạn sẽ bị trừ điểm nếu đánh cây bài này."},
        {K::gameplay_dummy_btn_boc, "Bốc"},
        {K::gameplay_dummy_btn_danh, "Đánh"},
        {K::gameplay_dummy_btn_gui, "Gửi"},
        {K::gameplay_dummy_btn_ha, "Hạ"},
        {K::gameplay_dummy_btn_confirm, "Confirm"},
        {K::gameplay_dummy_btn_cancel, "Cancel"},
        {K::gameplay_dummy_finish_detail_str1, "Bài trên tay"},
        {K::gameplay_dummy_finish_detail_str2, "Bài hạ được"},
        {K::gameplay_dummy_finish_detail_str3, "Điểm thưởng"},
        {K::gameplay_dummy_btn_ungay, "Hạ Ù"},
        {K::gameplay_siam_btn_sansang, "Sẵn sàng"},
        {K::gameplay_siam_btn_batdau, "Bắt đầu"},
        {K::gameplay_siam_btn_chitiet, "Chi tiết"},
        {K::gameplay_no_find_player, "Không tìm được người chơi"},
        {K::transition_scene_loading, "Đang tải bàn chơi…"},
        {K::free_gold, "Gold miễn phí"},
        {K::common_gift_money, "%Game% gửi tặng bạn %1000% %Gold%.Chúc bạn chơi game vui vẻ!"},
        {K::lobby_room1, "Phòng\n1"},
        {K::lobby_room2, "Phòng\n2"},
        {K::lobby_room3, "Phòng\n3"},
        {K::lobby_room4, "Phòng\n4"},
        {K::gameplay_group_card_type_sap, "Sáp"},
    };
    // Asks the table in use instead of strings_vi(), so the test would also fail if instance()
    // began to answer in another language.
    const Strings* s = Strings::instance();
    // The comparison is by bytes. Letters that look the same but are encoded differently, such as
    // "ạ" as one code point or as "a" with a combining dot, count as different. EXPECT lets all
    // rows run, so one run lists every changed text.
    for (const auto& [key, expected] : cases) EXPECT_EQ(s->text(key), expected) << textKeyName(key);
}

// Samples from the other two tables, each row naming its table. Most texts there are covered by
// the general checks alone; a text that must keep its exact wording needs a row here.
TEST_F(TextTablesTest, QuotedBaseAndThaiTextsAreExact) {
    // The last three rows hold one text for all three languages, which is why its key appears in
    // sharedEverywhere above. The rows for the card groups show that different keys may share a
    // text inside one table: fivestraight and lieng are both "Straight" in the base table.
    const std::vector<TableText> cases = {
        {&Strings::strings_en, K::common_change_language, "You selected English"},
        {&Strings::strings_th, K::common_change_language, "ท่านเลือกภาษาไทย"},
        {&Strings::strings_en, K::common_confirm_payment_sms, "Are you sure you want to buy %value% for %cost% ?"},
        {&Strings::strings_en, K::common_uplevel, "Congratulation! You have reached level 1!"},
        {&Strings::strings_en, K::common_comming_soon, "Comming soon!"},
        {&Strings::strings_en, K::gameplay_lieng_result, "%value1% Point(s)"},
        {&Strings::strings_en, K::gameplay_group_card_type_single, "Single"},
        {&Strings::strings_en, K::gameplay_group_card_type_pair, "Pair"},
        {&Strings::strings_en, K::gameplay_group_card_type_twopair, "Two Pairs"},
        {&Strings::strings_en, K::gameplay_group_card_type_threeofakind, "Three Of A Kind"},
        {&Strings::strings_en, K::gameplay_group_card_type_fivestraight, "Straight"},
        {&Strings::strings_en, K::gameplay_group_card_type_fiveflush, "Flush"},
        {&Strings::strings_en, K::gameplay_group_card_type_fullhouse, "Full House"},
        {&Strings::strings_en, K::gameplay_group_card_type_fourofakind, "Four Of A Kind"},
        {&Strings::strings_en, K::gameplay_group_card_type_fiveflushstraight, "Straight Flush"},
        {&Strings::strings_en, K::gameplay_group_card_type_lieng, "Straight"},
        {&Strings::strings_en, K::gameplay_group_card_type_bodoi, "Royal"},
        {&Strings::strings_th, K::gameplay_group_card_type_threeofakind, "ตอง"},
        {&Strings::strings_en, K::home_dialog_reg_loading, "Loading..."},
        {&Strings::strings_en, K::gameplay_xocdia_batdaudatcuoc, "Bắt đầu đặt cược"},
        {&Strings::strings_vi, K::gameplay_xocdia_batdaudatcuoc, "Bắt đầu đặt cược"},
        {&Strings::strings_th, K::gameplay_xocdia_batdaudatcuoc, "Bắt đầu đặt cược"},
    };
    // table is a function pointer, so c.table() fetches the Strings object first and text() then
    // looks up the key in it.
    for (const auto& c : cases) EXPECT_EQ(c.table().text(c.key), c.expected) << textKeyName(c.key);
}

// Texts put together from the application's values of the moment.
TEST_F(TextTablesTest, ComputedTexts) {
    // Two kinds of gaps meet in these texts. Marks in braces are filled by Strings itself, so
    // "Gold", "Ferro Club", "2.2" and "tester01" appear in the results; the %...% placeholders
    // stay for the caller. "Min stake is %value1% Gold" shows both: the coin word is in, the
    // amount is still open.
    const std::vector<TableText> cases = {
        {&Strings::strings_vi, K::common_confirm_signout_msg, "Bạn có muốn thoát tài khoản tester01?"},
        {&Strings::strings_en, K::common_confirm_signout_msg, "Are you sure you want to sign out of account tester01?"},
        {&Strings::strings_th, K::common_confirm_signout_msg, "ท่านอยากออกจากบัญชีหรือไม่tester01?"},
        {&Strings::strings_vi, K::gameplay_xoso_minstake_warning, "Mức cược tối thiểu là %value1% Gold"},
        {&Strings::strings_en, K::gameplay_xoso_minstake_warning, "Min stake is %value1% Gold"},
        {&Strings::strings_th, K::gameplay_xoso_minstake_warning, "เดิมพันขั้นต่ำ %value1% Gold"},
        {&Strings::strings_vi, K::dialog_common_require_internet,
         "Ferro Club không thể kết nối đến máy chủ, vui lòng kiểm tra lại đường truyền internet. Error: 2.2"},
        {&Strings::strings_en, K::dialog_common_require_internet,
         "Ferro Club không thể kết nối đến máy chủ, vui lòng kiểm tra lại đường truyền internet. Error: 2.2"},
        {&Strings::strings_vi, K::dialog_common_join_game_not_enough_gold,
         "Bạn cần có ít nhất %gold% để tham gia bàn chơi này. Bạn có thể chọn cách nạp Gold hoặc mời bạn bè cùng "
         "chơi Ferro Club để nhận được Gold thưởng của ban quản trị."},
        {&Strings::strings_en, K::dialog_common_join_game_not_enough_gold,
         "You have not enough Gold to join this game!"},
        {&Strings::strings_vi, K::ingame_common_kick_not_enough_gold,
         "Bạn bị mời ra khỏi bàn vì không còn đủ Gold để chơi tiếp ở mức cược này. Bạn có thể chọn cách nạp Gold "
         "hoặc mời bạn bè cùng chơi Ferro Club để nhận được Gold thưởng của ban quản trị."},
        {&Strings::strings_en, K::ingame_common_kick_not_enough_gold, "You have not enough Gold to join this game!"},
        {&Strings::strings_vi, K::dialog_common_join_game_dialog_op3, "Nạp Gold"},
        {&Strings::strings_en, K::dialog_common_join_game_dialog_op3, "Buy Gold"},
        {&Strings::strings_th, K::dialog_common_join_game_dialog_op3, "เติมGold"},
        {&Strings::strings_vi, K::ingame_common_force_leave_game_dialog_op3, "Nạp Gold"},
        {&Strings::strings_en, K::ingame_common_force_leave_game_dialog_op3, "Buy Gold"},
        {&Strings::strings_th, K::ingame_common_force_leave_game_dialog_op3, "เติมGold"},
    };
    // Goes through text() and not the accessors, which shows that a lookup by key fills the
    // template as well.
    for (const auto& c : cases) EXPECT_EQ(c.table().text(c.key), c.expected) << textKeyName(c.key);

    // The Thai no-internet text is its own, around the same two values.
    const std::string thai = Strings::strings_th().dialog_common_require_internet();
    // Looking backwards from position 0 can match only at the very start, so the result is 0 if
    // the text begins with the game name and npos otherwise. Unlike find(), it does not go on to
    // search the rest of the text.
    EXPECT_EQ(thai.rfind("Ferro Club", 0), 0u);
    // The version closes the text, as it does in the two languages quoted above.
    EXPECT_TRUE(thai.ends_with("2.2"));
    // Matches the exception lists of OtherLanguagesAreTranslated, where this key is allowed to be
    // the same for the base table but not for the Thai one.
    EXPECT_NE(thai, Strings::strings_vi().dialog_common_require_internet());
}

// Each game's name and coin word go into every place the text holds them; a value that looks like a fill mark is
// put in as it is.
TEST_F(TextTablesTest, ComputedTextsFollowTheApplication) {
    // Replaces the fixture's environment for this test. Version and user name are not set, as
    // neither of the two texts read below shows them.
    Strings::Environment env;
    // A game name that is spelled like the coin mark. If the marks were filled one after another
    // over the growing text, it would come out as "ชิป"; the expected text below keeps "{coin}",
    // so values that were put in must not be scanned again.
    env.gameName = [] { return std::string("{coin}"); };
    // A coin word that occurs nowhere in the Vietnamese wording, so each place where it appears
    // must have been filled in.
    env.coin = [] { return std::string("ชิป"); };
    Strings::setEnvironment(env);
    // The coin word is taken from the application, not from the language of the table: a Thai word
    // stands in the Vietnamese text unchanged.
    EXPECT_EQ(Strings::instance()->dialog_common_join_game_dialog_op3(), "Nạp ชิป");
    // The coin word lands in two places and the game name in one. "nạp Gold" stays although the
    // coin is now "ชิป", so that "Gold" is fixed wording of the table and not a mark.
    // ComputedTexts cannot show this, because there the coin word is "Gold" too.
    EXPECT_EQ(Strings::instance()->ingame_common_kick_not_enough_gold(),
              "Bạn bị mời ra khỏi bàn vì không còn đủ ชิป để chơi tiếp ở mức cược này. Bạn có thể chọn cách nạp Gold "
              "hoặc mời bạn bè cùng chơi {coin} để nhận được ชิป thưởng của ban quản trị.");

    // Without an application the values are empty, never missing marks.
    Strings::setEnvironment({});
    // The mark is replaced by an empty value and the blank before it remains, hence the expected
    // text ends in a space. Trimming the result would break this comparison.
    EXPECT_EQ(Strings::instance()->dialog_common_join_game_dialog_op3(), "Nạp ");
    // A constant text does not depend on the environment and reads the same with none set.
    EXPECT_EQ(Strings::instance()->gameplay_group_card_type_threeofakind(), "Xám");
}

// Three of a kind is "Xám", and "Sáp" by the name Lieng gives it (its catalogue row says so: the tables know no
// game); the English and Thai tables call both alike.
TEST_F(TextTablesTest, ThreeOfAKindHasLiengsOwnNameBesideTheCommonOne) {
    // The two Vietnamese names sit under two keys, so the code that shows a hand picks the key;
    // the same table cannot answer both names for one key.
    EXPECT_EQ(Strings::instance()->gameplay_group_card_type_threeofakind(), "Xám");
    EXPECT_EQ(Strings::instance()->gameplay_group_card_type_sap(), "Sáp");
    // The exact words are pinned for both languages before the loop compares the two keys with
    // each other. Equality alone would also hold if both keys had changed together.
    EXPECT_EQ(Strings::strings_en().gameplay_group_card_type_threeofakind(), "Three Of A Kind");
    EXPECT_EQ(Strings::strings_th().gameplay_group_card_type_threeofakind(), "ตอง");
    // The pointers refer to the objects the getters return, so the loop copies no table. A
    // language that has its own Lieng word would have to leave this list.
    for (const Strings* other : {&Strings::strings_en(), &Strings::strings_th()})
        EXPECT_EQ(other->gameplay_group_card_type_sap(), other->gameplay_group_card_type_threeofakind());
}

// The placeholders of a text, left to right: "%name%" of letters and digits, "(GAME)", "(s)", "/Name/", "/gold/"
// and "/1/". (A scanner, not std::regex: the regex engine alone costs this file seconds of build time.)
std::set<std::string> placeholdersOf(std::string_view text) {
    // Matched exactly, letter case included. None of these begins another one, so at most one can
    // match at a position and their order has no influence.
    static constexpr std::string_view LITERALS[] = {"(GAME)", "(s)", "/Name/", "/gold/", "/1/"};
    // Written out for ASCII instead of calling std::isalnum, whose answer depends on the locale
    // and which is undefined for negative values, as the bytes of Vietnamese and Thai letters are
    // where char is signed. Here such bytes are simply not alphanumeric and end a name.
    const auto alnum = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    // A set keeps one entry per token and no order. A token that occurs twice in a text therefore
    // looks the same as one that occurs once.
    std::set<std::string> found;
    // Counts bytes, not letters. Stepping through the middle of a multi-byte letter does no harm,
    // because its bytes never equal an ASCII character such as '%', '(' or '/'.
    std::size_t i = 0;
    // Each round either takes a whole token and jumps behind it or moves on by one byte, so the
    // loop ends for any input, and an empty text gives an empty set.
    while (i < text.size()) {
        // The rest of the text is a view, so trying the literals at each position copies nothing.
        // substr(i) is valid since i is below the size here.
        const auto literal = std::find_if(std::begin(LITERALS), std::end(LITERALS),
                                          [&](std::string_view l) { return text.substr(i).starts_with(l); });
        if (literal != std::end(LITERALS)) {
            found.emplace(*literal);
            // Jumps behind the literal, so that the closing slash of "/gold/" is not tried as the
            // start of another token.
            i += literal->size();
            continue;
        }
        // A percent sign opens a token only if a name and a closing sign follow. Otherwise it is
        // plain text, and control falls through to the single step at the end of the loop.
        if (text[i] == '%') {
            // Starts behind the opening sign and then runs over the name. It stops at the first
            // other byte or at the end of the text, which is why the size is checked before
            // text[end] is read.
            std::size_t end = i + 1;
            while (end < text.size() && alnum(text[end])) ++end;
            // The first condition rejects an empty name as in "%%", the second keeps the read
            // inside the text, the third demands the closing sign. In "100% done" the name is
            // already empty at the blank, so nothing is taken.
            if (end > i + 1 && end < text.size() && text[end] == '%') {
                // The length counts both percent signs. For "%cost%" at i = 0 the closing sign is
                // at end = 5, which gives 6 characters.
                found.emplace(text.substr(i, end + 1 - i));
                // Continues behind the closing sign, so that it cannot open the next token. In
                // "%a%%b%" this yields "%a%" and "%b%".
                i = end + 1;
                continue;
            }
        }
        // Moving by one byte, and not to end, lets a token start right after a failed one: in
        // "%x-%a%" the first sign is passed over and "%a%" is still found.
        ++i;
    }
    return found;
}

// Tests the helper on its own, without the fixture, because the placeholder test is only as good
// as this scanner: one that found nothing would agree with every key that lists nothing.
TEST(TextPlaceholders, TheScannerFindsEachKindOnce) {
    using Tokens = std::set<std::string>;
    // Covers a token between brackets, two tokens side by side and a lone percent sign. The "%" of
    // "100%" is followed by a blank, so it opens nothing.
    EXPECT_EQ(placeholdersOf("%value1% (%value3%) x %a%%b% 100% done"), (Tokens{"%value1%", "%value3%", "%a%", "%b%"}));
    // The literals are found next to punctuation and at the end of a word: "(s)" comes out of
    // "Point(s)".
    EXPECT_EQ(placeholdersOf("/Name/ bán /gold/ cửa /1/! (GAME) Point(s)"),
              (Tokens{"/Name/", "/gold/", "/1/", "(GAME)", "(s)"}));
    // Near misses: an empty name, a name with a character that is no letter or digit, and two
    // literals in the wrong letter case.
    EXPECT_EQ(placeholdersOf("%% %-% /name/ (game)"), Tokens{});
}

// The tokens a caller replaces, per key; a key that is not listed holds none.
TEST_F(TextTablesTest, PlaceholdersAreExactlyTheListedOnes) {
    using Tokens = std::set<std::string>;
    // Holds for all three tables; the differences of the base table are applied in the loop.
    // Translators may move a token within the text but not rename or drop it, since the caller
    // replaces it by its exact spelling. Marks such as {coin} do not belong here, as they are
    // filled before the text is scanned.
    const std::map<TextKey, Tokens> listed = {
        {K::common_confirm_payment_sms, {"%value%", "%cost%"}},
        {K::common_noti_get_gold, {"%value%"}},
        {K::common_message_invite_join_game, {"%value1%", "%value2%", "%value3%"}},
        {K::gameplay_poker_request_call, {"%value1%"}},
        {K::gameplay_lieng_result, {"%value1%"}},
        {K::gameplay_xoso_result_time, {"%value1%"}},
        {K::gameplay_xoso_minstake_warning, {"%value1%"}},
        {K::lobby_message_cant_join_free_room, {"%value1%"}},
        {K::dialog_common_join_game_not_enough_gold, {"%gold%"}},
        {K::common_gift_money, {"%Game%", "%1000%", "%Gold%"}},
        {K::person_info_note2, {"(GAME)"}},
        {K::xocdia_status2, {"/Name/", "/gold/", "/1/"}},
        {K::xocdia_msg_muacua, {"/Name/", "/gold/", "/1/"}},
        {K::xocdia_msg_lamcai, {"/Name/"}},
    };
    for (const auto& t : allTables()) {
        // Made a std::string so that == compares the characters. Comparing the const char* from
        // the table list with "base" would compare addresses.
        const std::string tableName = t.name;
        for (std::size_t i = 0; i < TEXT_KEY_COUNT; ++i) {
            const auto key = static_cast<TextKey>(i);
            const std::string text = t.table().text(key);
            // Scans the finished text, after the application's values went in. The fixture's
            // values contain no placeholder, so each token found comes from the table.
            const Tokens found = placeholdersOf(text);
            Tokens expected;
            // A key without an entry leaves the set empty, so a token that slips into any other
            // text is reported too. find() is used because operator[] would add entries and is not
            // available on a const map.
            if (auto it = listed.find(key); it != listed.end()) expected = it->second;
            // The base text of the gold check names no amount; only the base Lieng score has a plural ending.
            if (tableName == "base" && key == K::dialog_common_join_game_not_enough_gold) expected.clear();
            // Added to the listed token, not put in its place: "%value1% Point(s)" has to give
            // both "%value1%" and "(s)".
            if (tableName == "base" && key == K::gameplay_lieng_result) expected.insert("(s)");
            // Whole sets are compared, so a dropped token and an unexpected one both fail. How
            // often or in which order the tokens occur is not checked.
            EXPECT_EQ(found, expected) << tableName << " " << textKeyName(key);
        }
    }
}

// Counts the line breaks of every text first and then looks closer at the invitation, whose three
// lines carry different parts of the message. A break added or lost in a translation fails in the
// first part.
TEST_F(TextTablesTest, LineBreaks) {
    // The number of breaks, not of lines: a value of 2 means three lines. The numbers are the same
    // for all tables, and keys that are not listed must have none. They are signed, as the result
    // of std::count is.
    const std::vector<std::pair<TextKey, long>> breaks = {
        {K::common_message_invite_join_game, 2},
        {K::home_dialog_reg_rules, 1},
        {K::gameplay_xoso_introduce_content, 2},
        {K::lobby_room1, 1},
        {K::lobby_room2, 1},
        {K::lobby_room3, 1},
        {K::lobby_room4, 1},
    };
    for (const auto& t : allTables()) {
        for (std::size_t i = 0; i < TEXT_KEY_COUNT; ++i) {
            const auto key = static_cast<TextKey>(i);
            const std::string text = t.table().text(key);
            // The default for a key without a row, overwritten below if one is found.
            long expected = 0;
            for (const auto& [k, n] : breaks) {
                // The search runs through the short list to its end. Each key has one row, so at
                // most one number is taken.
                if (k == key) expected = n;
            }
            // Counts the newline character itself. A backslash and an n written as two characters
            // in a table would not count, and the key would show up with too few breaks.
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), expected) << t.name << " " << textKeyName(key);
        }
    }
    // From here on the text is the Vietnamese one, since the table in use is asked.
    const std::string invite = Strings::instance()->common_message_invite_join_game();
    const auto firstBreak = invite.find('\n');
    EXPECT_NE(invite.find("%value1%"), std::string::npos);
    // The first value belongs to the first line. The check before it keeps the message clear: with
    // the token absent, find() gives npos, and this comparison would report a huge position
    // instead.
    EXPECT_LT(invite.find("%value1%"), firstBreak);
    // Cuts out the middle line. It starts one behind the first break, and its length is the second
    // break minus the first minus one: in "a\nbc\nd" the breaks are at 1 and 4, so the 2
    // characters from position 2 on give "bc".
    EXPECT_EQ(invite.substr(firstBreak + 1, invite.find('\n', firstBreak + 1) - firstBreak - 1),
              "Mức cược bàn: %value2%");
    // The break is part of the expected ending, so the sentence must fill the last line alone.
    EXPECT_TRUE(invite.ends_with("\nMời bạn tham gia bàn chơi."));
    EXPECT_EQ(Strings::instance()->lobby_room1(), "Phòng\n1");
}

// The Mau Binh compare button tells its two states apart by caption; the registration dialog by its result line.
TEST_F(TextTablesTest, CaptionsThatAreCompared) {
    // The captions have to differ in every language, because a comparison of equal captions could
    // no longer tell the two states apart. The wording itself is free here; the Vietnamese one is
    // pinned above as "So Bài" and "Xếp Lại".
    for (const auto& t : allTables()) {
        EXPECT_NE(t.table().gameplay_binh_sobai(), t.table().gameplay_binh_solai()) << t.name;
    }
    // Pinned to the exact text, dots included. A change of this caption has to be matched wherever
    // it is compared; the base table is held to the same text further up.
    EXPECT_EQ(Strings::instance()->home_dialog_reg_loading(), "Loading...");
}

}  // namespace

/*
 * These helpers turn server and user text into what the client shows or requests, and run actions
 * after a delay. The text functions share an internal pair, decode and encode, that lets them work
 * on code points instead of UTF-8 bytes. Avatar addresses are put together from application
 * settings, with buildAvatar choosing the kind of address from the user id and avatar number. The
 * language functions pick the tag pair first and then cut out the section between the tags.
 */
#include "app/Utils.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <utf8proc.h>

#include "app/GameApplication.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "session/ServerClient.h"
#include "texts/Strings.h"

std::string Utils::replaceAll(std::string text, std::string_view what, std::string_view with) {
    // An empty search text would be found at every position and the loop would not end.
    if (what.empty()) return text;
    // The search goes on behind the inserted text, so replacing "," with ", " does not meet its
    // own comma again.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

namespace {

void appendUtf8(std::string& out, char32_t c) {
    // Four bytes are enough for the longest UTF-8 encoding of a code point.
    utf8proc_uint8_t buffer[4];
    auto n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(c), buffer);
    out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
}

// Code points of a UTF-8 text; bytes that are not UTF-8 are taken one by one.
std::u32string decode(std::string_view text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        utf8proc_int32_t c;
        auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + i),
                                  static_cast<utf8proc_ssize_t>(text.size() - i), &c);
        // A byte that starts no valid sequence becomes the code point of the same value, so 0xE9
        // is taken as U+00E9 and encode later writes it as two bytes. Stepping by one keeps the
        // loop moving.
        if (n <= 0) {
            c = static_cast<unsigned char>(text[i]);
            n = 1;
        }
        out.push_back(static_cast<char32_t>(c));
        i += static_cast<std::size_t>(n);
    }
    return out;
}

std::string encode(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) appendUtf8(out, c);
    return out;
}

std::optional<std::string> section(std::string_view input, std::string_view start, std::string_view end) {
    std::size_t s = input.find(start);
    if (s == std::string_view::npos) return std::nullopt;
    // The end tag is looked for from the start tag onwards, so an end tag standing earlier in the
    // text is ignored.
    std::size_t e = input.find(end, s);
    if (e == std::string_view::npos) return std::nullopt;
    std::size_t from = s + start.size();
    if (e <= from) return std::nullopt;  // an empty section counts as missing
    return std::string(input.substr(from, e - from));
}

}  // namespace

// A wait of 0 s lasts until the next frame; actions run in the frame in which their wait ends.
engine::Routine Utils::cr_runDelayed(float delayingTime, Executor exe) {
    co_await engine::seconds(delayingTime);
    if (exe) exe();
}

// The second wait begins after exe has run: with 1 and 2 seconds, afterExe comes about 3 seconds
// after the start. The actions are taken by value because the routine uses them after the caller's
// own copies may be gone.
engine::Routine Utils::cr_runDelayed(float delayingTime, Executor exe, float playingTime, Executor afterExe) {
    co_await engine::seconds(delayingTime);
    if (exe) exe();
    co_await engine::seconds(playingTime);
    if (afterExe) afterExe();
}

engine::Routine Utils::cr_runDelayed(std::vector<float> time, std::vector<Executor> exe) {
    // Entries without a partner in the other list are dropped. Each wait counts from the step
    // before it, and an empty action still uses up its wait.
    const std::size_t k = std::min(time.size(), exe.size());
    for (std::size_t i = 0; i < k; ++i) {
        co_await engine::seconds(time[i]);
        if (exe[i]) exe[i]();
    }
}

std::string Utils::ConvertToUnsign(std::string_view str) {
    std::string input(str);
    // Canonical decomposition splits a letter from its marks, so "ế" becomes "e", U+0302 and
    // U+0301, and the loop below drops the two marks. For invalid UTF-8 the call gives null and
    // the input is used undecomposed.
    utf8proc_uint8_t* nfd = utf8proc_NFD(reinterpret_cast<const utf8proc_uint8_t*>(input.c_str()));
    std::string decomposed = nfd ? reinterpret_cast<const char*>(nfd) : input;
    // utf8proc allocates the result with malloc, so it is released with free, which accepts null
    // too.
    std::free(nfd);
    std::u32string out;
    for (char32_t c : decode(decomposed)) {
        if (c >= 0x0300 && c <= 0x036F) continue;
        // The letter đ has no canonical decomposition, so both of its cases are mapped by hand.
        out.push_back(c == 0x0111 ? U'd' : c == 0x0110 ? U'D' : c);
    }
    return encode(out);
}

std::string Utils::autoLineBreakingString(std::string_view input) {
    if (input.empty()) return std::string(input);
    // A blank after each mark gives the line break a place to go. Marks inside numbers are spaced
    // as well: "1.000" becomes "1. 000".
    std::string spaced = replaceAll(replaceAll(replaceAll(std::string(input), ",", ", "), ".", ". "), "!", "! ");
    std::size_t first = spaced.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    spaced = spaced.substr(first, spaced.find_last_not_of(' ') - first + 1);
    std::u32string text = decode(spaced);
    // The length is counted in code points, so an accented letter in composed form counts once.
    if (text.size() <= 23) return spaced;
    // At most one break is made, at the first blank from index 20 on; a text without a blank there
    // stays on one line.
    std::size_t blank = text.find(U' ', 20);
    if (blank != std::u32string::npos) text[blank] = U'\n';
    return encode(text);
}

std::string Utils::buildAvatar(std::string_view uid, int av) {
    if (av > 0) return buildAvatar(av);
    // The size test asks for at least one character besides the "fb." prefix: "fb.123" leads to
    // the picture of "123".
    if (uid.find("fb.") != std::string_view::npos && uid.size() >= 4)
        return buildFBAvatar(replaceAll(std::string(uid), "fb.", ""));
    if (uid.size() > 3 || !IsDigitsOnly(uid))
        return "http://" + GameApplication::setting("avatar_host") + "/avatar_files/5/3/f/9/" + std::string(uid) +
               "_160_2.jpg";
    // At most three characters get this far, so stoi cannot overflow; "042" gives avatar 42 and an
    // empty uid gives 0.
    return buildAvatar(uid.empty() ? 0 : std::stoi(std::string(uid)));
}

std::string Utils::buildAvatar(int avaNO) {
    if (GameApplication::boot.avatar_build.empty()) return {};
    return replaceAll(GameApplication::boot.avatar_build, "%avaNO%", std::to_string(avaNO));
}

std::string Utils::buildFBAvatar(std::string_view fbID) {
    return "https://" + GameApplication::setting("social_graph_host") + "/v2.4/" + std::string(fbID) +
           "/picture?width=200&height=200&redirect=true";
}

std::string Utils::socialAvatarOf(std::string_view link) {
    std::size_t at = link.find("fb.");
    if (at == std::string_view::npos) return {};
    std::string id(link.substr(at + 3));
    if (id.empty() || !IsDigitsOnly(id)) return {};
    return buildFBAvatar(id);
}

std::string Utils::getStartTag(std::string_view lan) {
    return lan == "EN" ? "<en>" : "<vi>";
}
std::string Utils::getEndTag(std::string_view lan) {
    return lan == "EN" ? "</en>" : "</vi>";
}
std::string Utils::getStartTag() {
    return getStartTag(Strings::currentLanguage());
}
std::string Utils::getEndTag() {
    return getEndTag(Strings::currentLanguage());
}

std::string Utils::getlocalstring(std::string_view input) {
    return getlocalstring(input, Strings::currentLanguage());
}

std::string Utils::getlocalstring(std::string_view input, std::string_view language) {
    if (auto own = section(input, getStartTag(language), getEndTag(language))) return *own;
    if (auto english = section(input, "<en>", "</en>")) return *english;
    return std::string(input);
}

void Utils::holdPackets(float seconds) {
    const auto& connection = GameApplication::connection();
    if (!connection) return;
    connection->lockProcessing();
    // The weak pointer keeps the pending call from prolonging the connection's life, and the
    // unlock goes to the very connection that was locked, even if the application has another by
    // then.
    std::weak_ptr<ServerClient> held = connection;
    engine::Tween::delayedCall(seconds, [held] {
        if (auto c = held.lock()) c->unLockProcessing();
    });
}

#include "base/Redaction.h"

#include "engine/services/Http.h"
#include "json/NestedDocuments.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// Keys whose value is a secret in every message ("sIP": a player's network address in a table's seat records).
constexpr std::array<std::string_view, 15> ALWAYS_SECRET = {
    "password", "Password",          "token", "access_token", "accessToken", "deviceToken", "device_token", "Signid",
    "receipt",  "receipt_encoded64", "pin",   "PIN",          "serial",      "Serial",      "sIP"};

// The messages whose own members carry secrets besides those above.
enum class SecretsOf { AnyMessage, PasswordChange, CashOut, CashOutHistory };

SecretsOf secretsOf(std::string_view evt) {
    if (evt == "changepass") return SecretsOf::PasswordChange;
    if (evt == "cashout") return SecretsOf::CashOut;
    if (evt == "getListCashOut") return SecretsOf::CashOutHistory;
    return SecretsOf::AnyMessage;
}

bool isSecretKeyOf(SecretsOf message, std::string_view key) {
    // Every key of every message passes here: most ("N", "AG", "data", "evt") have no secret's length or no
    // secret's first letter.
    static constexpr std::uint64_t SECRET_LENGTHS = [] {
        std::uint64_t lengths = 0;
        for (std::string_view secret : ALWAYS_SECRET) lengths |= std::uint64_t(1) << secret.size();
        return lengths;
    }();
    static constexpr std::array<std::uint64_t, 2> SECRET_FIRSTS = [] {
        std::array<std::uint64_t, 2> firsts{};
        for (std::string_view secret : ALWAYS_SECRET)
            firsts[std::size_t(secret[0]) / 64] |= std::uint64_t(1) << (std::size_t(secret[0]) % 64);
        return firsts;
    }();
    const auto first = key.empty() ? 0u : static_cast<unsigned char>(key[0]);
    const bool mayBeSecret = key.size() < 64 && (SECRET_LENGTHS >> key.size() & 1) && first < 128 &&
                             (SECRET_FIRSTS[first / 64] >> (first % 64) & 1);
    if (mayBeSecret && std::find(ALWAYS_SECRET.begin(), ALWAYS_SECRET.end(), key) != ALWAYS_SECRET.end()) return true;
    switch (message) {
        case SecretsOf::PasswordChange:
            return key == "OP" || key == "NP";
        case SecretsOf::CashOut:
            return key == "C" || key == "S";
        case SecretsOf::CashOutHistory:
            // The history's card records carry each card's PIN as "CardID" (its serial as "Serial", masked
            // everywhere).
            return key == "CardID";
        case SecretsOf::AnyMessage:
            break;
    }
    return false;
}

// Query parameters and form-parameter names that carry a secret ("ac" is the social network's access token).
constexpr std::array<std::string_view, 11> SECRET_PARAMS = {
    "password", "pass", "pwd", "pin", "serial", "seri", "token", "access_token", "ac", "receipt", "signid"};

bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool isSecretParam(std::string_view name) {
    return std::any_of(SECRET_PARAMS.begin(), SECRET_PARAMS.end(), [&](auto p) { return equalsNoCase(p, name); });
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::optional<std::uint32_t> hex4(std::string_view s, std::size_t at) {
    if (at + 4 > s.size()) return std::nullopt;
    std::uint32_t v = 0;
    for (std::size_t k = at; k < at + 4; ++k) {
        const char c = s[k];
        v <<= 4;
        if (c >= '0' && c <= '9')
            v |= static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            v |= static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            v |= static_cast<std::uint32_t>(c - 'A' + 10);
        else
            return std::nullopt;
    }
    return v;
}

// The text of a JSON string literal (quotes included); none when its escapes are not JSON's.
std::optional<std::string> unquote(std::string_view quoted) {
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return std::nullopt;
    const std::string_view s = quoted.substr(1, quoted.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out.push_back(s[i]);
            continue;
        }
        if (++i >= s.size()) return std::nullopt;
        switch (s[i]) {
            case '"':
                out.push_back('"');
                break;
            case '\\':
                out.push_back('\\');
                break;
            case '/':
                out.push_back('/');
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'u': {
                auto cp = hex4(s, i + 1);
                if (!cp) return std::nullopt;
                i += 4;
                if (*cp >= 0xD800 && *cp < 0xDC00 && i + 2 < s.size() && s[i + 1] == '\\' && s[i + 2] == 'u') {
                    auto low = hex4(s, i + 3);
                    if (low && *low >= 0xDC00 && *low < 0xE000) {
                        cp = 0x10000 + ((*cp - 0xD800) << 10) + (*low - 0xDC00);
                        i += 6;
                    }
                }
                appendUtf8(out, *cp);
                break;
            }
            default:
                return std::nullopt;
        }
    }
    return out;
}

// A JSON string literal of the text.
std::string quote(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
                    out += buffer;
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
    }
    out.push_back('"');
    return out;
}

// The readings of a message's "evt": one, or each value of a message that repeats the key (a reader that takes the
// first and one that takes the last see different messages). A member is secret when it is under any reading.
using Readings = std::vector<std::string>;

bool isSecretIn(const Readings& evts, std::string_view key) {
    if (evts.empty()) return Redaction::isSecretKey({}, key);
    return std::any_of(evts.begin(), evts.end(),
                       [&](const std::string& evt) { return Redaction::isSecretKey(evt, key); });
}

std::string maskAfterSecretKeys(std::string_view s, const Readings& evts);

// A forgiving JSON reader that copies its input, leaving out secret members. It keeps the writer's own spacing
// and separators, so a redacted line reads like the message it stands for. It descends by recursion, so text
// nested deeper than MAX_DEPTH (a received message is the server's to shape) is not read as JSON: it takes the
// masking path for text that is not JSON, which walks it flat.
class JsonRedactor {
  public:
    JsonRedactor(std::string_view text, Readings evts, int depth = 0) : s(text), evts(std::move(evts)), depth(depth) {}

    std::optional<std::string> run() {
        std::string out;
        skipSpace();
        out.append(s.substr(0, i));
        if (!value(out)) return std::nullopt;
        out.append(s.substr(i));  // trailing blanks, kept as they were
        for (std::size_t k = i; k < s.size(); ++k)
            if (!isSpace(s[k])) return std::nullopt;
        return out;
    }

    // Every "evt" of the top-level object, in order, as text (a string's decoded text, else the value as
    // written); those read before the text stops being JSON when it does.
    static Readings topLevelEvts(std::string_view text) {
        Readings evts;
        JsonRedactor r(text, {});
        r.skipSpace();
        if (r.i >= r.s.size() || r.s[r.i] != '{') return evts;
        ++r.i;
        for (;;) {
            r.skipSpace();
            std::string key;
            if (!r.string(nullptr, &key)) return evts;
            r.skipSpace();
            if (r.i >= r.s.size() || r.s[r.i] != ':') return evts;
            ++r.i;
            r.skipSpace();
            std::size_t start = r.i;
            std::string discard, decoded;
            if (key == "evt" && r.i < r.s.size() && r.s[r.i] == '"') {
                if (!r.string(nullptr, &decoded)) return evts;
                evts.push_back(std::move(decoded));
            } else {
                if (!r.value(discard)) return evts;
                if (key == "evt") evts.emplace_back(r.s.substr(start, r.i - start));
            }
            r.skipSpace();
            if (r.i >= r.s.size() || r.s[r.i] != ',') return evts;
            ++r.i;
        }
    }

  private:
    static constexpr int MAX_DEPTH = 512;

    // Counts the containers open around the reader while it is inside one.
    struct Level {
        explicit Level(int& counter) : counter(++counter) {}
        ~Level() { --counter; }
        bool tooDeep() const { return counter > MAX_DEPTH; }
        int& counter;
    };

    void skipSpace() {
        while (i < s.size() && isSpace(s[i])) ++i;
    }

    // A string member that holds a JSON document (the nested records that travel as text under "data") has that
    // document's secrets left out as well; the string is written anew only when something went.
    std::optional<std::string> nestedDocument(std::string_view quoted) const {
        auto text = unquote(quoted);
        if (!text) return std::nullopt;
        const std::size_t first = text->find_first_not_of(" \t\r\n");
        if (first == std::string::npos || ((*text)[first] != '{' && (*text)[first] != '[')) return std::nullopt;
        auto redacted = JsonRedactor(*text, evts, depth + 1).run();
        if (!redacted) redacted = maskAfterSecretKeys(*text, evts);  // nested past the depth the reader takes
        if (*redacted == *text) return std::nullopt;
        return quote(*redacted);
    }

    // A string literal. `decoded` gets its text with every escape read as the message parser reads it, so a key
    // or an "evt" spelled with \u escapes is the key or evt the router sees; escapes that are not JSON's make
    // the text unreadable (the router would not take it either).
    bool string(std::string* out, std::string* decoded) {
        if (i >= s.size() || s[i] != '"') return false;
        std::size_t start = i++;
        while (i < s.size() && s[i] != '"') i += (s[i] == '\\') ? 2 : 1;
        if (i >= s.size()) return false;
        ++i;
        if (decoded) {
            auto text = unquote(s.substr(start, i - start));
            if (!text) return false;
            *decoded = std::move(*text);
        }
        if (out) out->append(s.substr(start, i - start));
        return true;
    }

    bool scalar(std::string& out) {
        std::size_t start = i;
        while (i < s.size() && s[i] != ',' && s[i] != '}' && s[i] != ']' && !isSpace(s[i])) ++i;
        if (i == start) return false;
        out.append(s.substr(start, i - start));
        return true;
    }

    bool value(std::string& out) {
        if (i >= s.size()) return false;
        const Level level(depth);
        if (level.tooDeep()) return false;
        switch (s[i]) {
            case '{':
                return object(out);
            case '[':
                return array(out);
            case '"':
                return string(&out, nullptr);
            default:
                return scalar(out);
        }
    }

    bool array(std::string& out) {
        std::size_t open = i++;
        skipSpace();
        out.append(s.substr(open, i - open));
        if (i < s.size() && s[i] == ']') {
            out.push_back(s[i++]);
            return true;
        }
        for (;;) {
            if (!value(out)) return false;
            std::size_t after = i;
            skipSpace();
            if (i >= s.size()) return false;
            if (s[i] == ']') {
                out.append(s.substr(after, ++i - after));
                return true;
            }
            if (s[i] != ',') return false;
            ++i;
            skipSpace();
            out.append(s.substr(after, i - after));
        }
    }

    bool object(std::string& out) {
        ++i;
        std::size_t lead = i;
        skipSpace();
        std::string_view leading = s.substr(lead, i - lead);
        std::string_view separator = ", ";
        bool separatorSeen = false;
        std::vector<std::string> kept;
        bool secretParam = false;
        std::string_view trailing;
        if (i < s.size() && s[i] == '}') {
            ++i;
            out.append("{").append(leading).append("}");
            return true;
        }
        for (;;) {
            std::size_t memberStart = i;
            std::string key;
            if (!string(nullptr, &key)) return false;
            skipSpace();
            if (i >= s.size() || s[i] != ':') return false;
            ++i;
            skipSpace();
            std::string member(s.substr(memberStart, i - memberStart));
            std::size_t valueStart = i;
            if (!value(member)) return false;
            if (key == "param" && s[valueStart] == '"') {
                std::string name;
                std::size_t keep = i;
                i = valueStart;
                string(nullptr, &name);
                i = keep;
                secretParam = isSecretParam(name);
            }
            bool secret = isSecretIn(evts, key) || (key == "value" && secretParam);
            if (!secret && s[valueStart] == '"') {
                if (auto nested = nestedDocument(s.substr(valueStart, i - valueStart)))
                    member = std::string(s.substr(memberStart, valueStart - memberStart)) + *nested;
            }
            if (!secret) kept.push_back(std::move(member));
            std::size_t afterValue = i;
            skipSpace();
            if (i >= s.size()) return false;
            if (s[i] == '}') {
                trailing = s.substr(afterValue, i - afterValue);
                ++i;
                break;
            }
            if (s[i] != ',') return false;
            ++i;
            skipSpace();
            if (!separatorSeen) {
                separator = s.substr(afterValue, i - afterValue);
                separatorSeen = true;
            }
        }
        out.append("{").append(leading);
        for (std::size_t k = 0; k < kept.size(); ++k) {
            if (k) out.append(separator);
            out.append(kept[k]);
        }
        out.append(trailing).append("}");
        return true;
    }

    std::string_view s;
    Readings evts;
    std::size_t i = 0;
    int depth = 0;
};

// For text that is not JSON: after every quoted secret key and its colon, the value is masked.
std::string maskAfterSecretKeys(std::string_view s, const Readings& evts) {
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '"') {
            out.push_back(s[i++]);
            continue;
        }
        std::size_t end = i + 1;
        while (end < s.size() && s[end] != '"') end += (s[end] == '\\') ? 2 : 1;
        if (end >= s.size()) {
            out.append(s.substr(i));
            break;
        }
        const std::string key = unquote(s.substr(i, end + 1 - i)).value_or(std::string(s.substr(i + 1, end - i - 1)));
        out.append(s.substr(i, end + 1 - i));
        i = end + 1;
        std::size_t colon = i;
        while (colon < s.size() && isSpace(s[colon])) ++colon;
        if (colon >= s.size() || s[colon] != ':' || !isSecretIn(evts, key)) continue;
        std::size_t v = colon + 1;
        while (v < s.size() && isSpace(s[v])) ++v;
        std::size_t vend = v;
        if (vend < s.size() && s[vend] == '"') {
            ++vend;
            while (vend < s.size() && s[vend] != '"') vend += (s[vend] == '\\') ? 2 : 1;
            vend = std::min(vend + 1, s.size());
        } else {
            while (vend < s.size() && s[vend] != ',' && s[vend] != '}' && s[vend] != ']') ++vend;
        }
        out.append(s.substr(i, v - i)).append("\"").append(Redaction::MASK).append("\"");
        i = vend;
    }
    return out;
}

// The values of the string members keyed "evt" (in any spelling), for text the reader cannot take whole.
Readings evtsByName(std::string_view s) {
    Readings evts;
    for (std::size_t i = s.find('"'); i != std::string_view::npos; i = s.find('"', i)) {
        std::size_t end = i + 1;
        while (end < s.size() && s[end] != '"') end += (s[end] == '\\') ? 2 : 1;
        if (end >= s.size()) return evts;
        const bool isEvt = unquote(s.substr(i, end + 1 - i)) == std::optional<std::string>("evt");
        i = end + 1;
        std::size_t v = i;
        while (v < s.size() && isSpace(s[v])) ++v;
        if (!isEvt || v >= s.size() || s[v] != ':') continue;
        ++v;
        while (v < s.size() && isSpace(s[v])) ++v;
        if (v >= s.size() || s[v] != '"') continue;
        std::size_t vend = v + 1;
        while (vend < s.size() && s[vend] != '"') vend += (s[vend] == '\\') ? 2 : 1;
        if (vend >= s.size()) return evts;
        if (auto evt = unquote(s.substr(v, vend + 1 - v))) evts.push_back(std::move(*evt));
        i = vend + 1;
    }
    return evts;
}

// Nested documents inside text members are parsed at most this many levels down; the text reader takes deeper ones.
constexpr int MAX_NESTED_DOCUMENTS = 8;

// The "evt" of a message, as getString reads it ("" when absent); valid while the message is not changed.
std::string_view evtOf(const JSONNode& message) {
    const JSONNode* evt = message.isObject() ? message.find("evt") : nullptr;
    return evt ? std::string_view(evt->text()) : std::string_view();
}

// Whether a text member's value may hold a JSON document (its first non-blank character opens one).
bool mayHoldDocument(const std::string& text) {
    for (char c : text)
        if (!isSpace(c)) return c == '{' || c == '[';
    return false;
}

// A parsed message written as its channel text with its secret members left out, keyed and read as the router
// reads them. Most messages hold no secret, so a first walk only looks: when nothing goes, nothing is copied or
// written anew. The documents it parsed out of text members wait for the writer, which then writes the line
// straight into the caller's text; those of the message's own members go on to the row that reads them.
class TreeRedactor {
  public:
    explicit TreeRedactor(std::string_view evt) : evt_(evt), secrets_(secretsOf(evt)) {}

    // Whether anything of the node is left out (its nested documents' secrets included).
    bool changes(const JSONNode& node, int nesting) {
        if (node.isValue()) return node.isString() && mayHoldDocument(node.text()) && nestedChanges(node, nesting);
        const bool object = node.isObject();
        const bool secretParam = object && hasSecretParam(node);
        const auto items = node.items();
        const auto keys = node.keys();
        bool changed = false;
        // Every member is looked at, so that each nested document is parsed in the order of the message.
        for (std::size_t k = 0; k < items.size(); ++k) {
            if (object && isSecret(keys[k], secretParam))
                changed = true;
            else
                changed = changes(items[k], nesting) || changed;
        }
        return changed;
    }

    // The node's channel text with its secrets left out, after changes() looked at it. A member value or an array
    // item is written as one (bare or quoted by its text).
    void write(std::string& out, const JSONNode& node, bool member) const {
        if (node.isValue()) {
            if (const Nested* nested = changedNested(node)) {
                // The document's text written anew, always as a string.
                std::string text;
                if (nested->parsed) {
                    text.reserve(node.text().size());
                    write(text, nested->document, false);
                } else {
                    text = nested->masked;
                }
                JSONNode::quoted(std::move(text)).appendChannelMember(out);
            } else if (member) {
                node.appendChannelMember(out);
            } else {
                node.appendChannelText(out);
            }
            return;
        }
        const bool object = node.isObject();
        const bool secretParam = object && hasSecretParam(node);
        const auto items = node.items();
        const auto keys = node.keys();
        out += object ? "{" : "[ ";
        bool first = true;
        for (std::size_t k = 0; k < items.size(); ++k) {
            if (object && isSecret(keys[k], secretParam)) continue;
            if (!std::exchange(first, false)) out += ", ";
            if (object) JSONNode::appendChannelKey(out, keys[k]);
            write(out, items[k], true);
        }
        out += object ? "}" : " ]";
    }

    // Hands the parses of the message's own text members to the rows (NestedDocuments), in the message's order.
    void keepDocuments() {
        for (Nested& nested : nested_)
            if (nested.parsed && nested.nesting == 0)
                NestedDocuments::keep(nested.member->text(), std::move(nested.document));
    }

  private:
    // A text member that holds a document (or looks as if it did): what the walk found in it.
    struct Nested {
        // The member in its parent's items. A document's members live in its items' storage, which stays where it
        // is while the document is moved, so these stay valid as the list grows.
        const JSONNode* member = nullptr;
        int nesting = 0;
        bool parsed = false;   // `document` holds its parse; else `masked` is its text with the secrets out
        bool changed = false;  // something of it is left out
        JSONNode document;
        std::string masked;
    };
    static_assert(std::is_nothrow_move_constructible_v<Nested>);

    // Whether the object is a {"param":…,"value":…} pair whose param names a secret.
    static bool hasSecretParam(const JSONNode& object) {
        const auto keys = object.keys();
        for (std::size_t k = 0; k < keys.size(); ++k)
            if (keys[k] == "param") return isSecretParam(object.items()[k].text());
        return false;
    }

    bool isSecret(std::string_view key, bool secretParam) const {
        return isSecretKeyOf(secrets_, key) || (secretParam && key == "value");
    }

    bool nestedChanges(const JSONNode& member, int nesting) {
        Nested nested;
        nested.member = &member;
        nested.nesting = nesting;
        if (nesting < MAX_NESTED_DOCUMENTS) {
            if (JSONParseResult parsed = JSONNode::parse(member.text())) {
                nested.parsed = true;
                nested.changed = changes(parsed.node(), nesting + 1);
                nested.document = std::move(parsed).node();
            }
        }
        if (!nested.parsed) {
            // Past the levels parsed here the text reader takes the rest, which reads every level of text below
            // (masking flat would miss the keys of the levels below, which are escaped); text that is no JSON
            // is masked flat.
            std::optional<std::string> read;
            const Readings evts{std::string(evt_)};
            if (nesting >= MAX_NESTED_DOCUMENTS) read = JsonRedactor(member.text(), evts).run();
            nested.masked = read ? std::move(*read) : maskAfterSecretKeys(member.text(), evts);
            nested.changed = nested.masked != member.text();
        }
        const bool changed = nested.changed;
        nested_.push_back(std::move(nested));
        return changed;
    }

    const Nested* changedNested(const JSONNode& member) const {
        if (!member.isString() || !mayHoldDocument(member.text())) return nullptr;
        for (const Nested& nested : nested_)
            if (nested.member == &member) return nested.changed ? &nested : nullptr;
        return nullptr;
    }

    std::string_view evt_;
    SecretsOf secrets_;
    std::vector<Nested> nested_;
};

std::string replaceAll(std::string text, std::string_view what, std::string_view with) {
    if (what.empty()) return text;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

bool isIdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The label of a field that starts at `at` (" label["), or empty when none starts there.
std::string_view fieldLabelAt(std::string_view text, std::size_t at) {
    if (at >= text.size() || text[at] != ' ') return {};
    std::size_t k = at + 1;
    while (k < text.size() && isIdentChar(text[k])) ++k;
    if (k == at + 1 || k >= text.size() || text[k] != '[') return {};
    return text.substr(at + 1, k - at - 1);
}

}  // namespace

bool Redaction::isSecretKey(std::string_view evt, std::string_view key) {
    return isSecretKeyOf(secretsOf(evt), key);
}

std::string Redaction::message(std::string_view jsonText) {
    Readings evts = JsonRedactor::topLevelEvts(jsonText);
    if (auto redacted = JsonRedactor(jsonText, evts).run()) return *redacted;
    // An unreadable message may still be a password change or a cash-out: look for its evts by name, in any
    // spelling, and for the names written plainly anywhere in it.
    for (std::string& evt : evtsByName(jsonText))
        if (std::find(evts.begin(), evts.end(), evt) == evts.end()) evts.push_back(std::move(evt));
    if (evts.empty()) {
        for (std::string_view known : {"changepass", "cashout", "getListCashOut"})
            if (jsonText.find(std::string("\"") + std::string(known) + "\"") != std::string_view::npos)
                evts.emplace_back(known);
    }
    return maskAfterSecretKeys(jsonText, evts);
}

std::string Redaction::messageTree(const JSONNode& message) {
    TreeRedactor redactor(evtOf(message));
    std::string out;
    if (redactor.changes(message, 0))
        redactor.write(out, message, false);
    else
        message.appendChannelText(out);
    redactor.keepDocuments();
    return out;
}

std::string Redaction::messageTree(const JSONNode& parsed, std::string_view received) {
    std::string out;
    appendMessageTree(out, parsed, received);
    return out;
}

void Redaction::appendMessageTree(std::string& out, const JSONNode& parsed, std::string_view received) {
    // A message that repeats a key reads one way to the router (the last value stands) and another to a reader
    // that takes the first: its text is redacted under every reading of its "evt".
    if (parsed.repeatsKey()) {
        out.append(message(received));
        return;
    }
    TreeRedactor redactor(evtOf(parsed));
    if (redactor.changes(parsed, 0))
        redactor.write(out, parsed, false);
    else
        // No key of the text decodes to a secret one (the parsed message would hold it), so the text goes as it came.
        out.append(received);
    redactor.keepDocuments();
}

bool Redaction::isSecretField(std::string_view packetName, std::string_view label) {
    if (label == "password") return true;
    return packetName == "LoginRequestPacket" && label == "user";
}

std::string Redaction::packetText(std::string_view text) {
    std::size_t headEnd = text.find(" :");
    std::string_view name = text.substr(0, headEnd == std::string_view::npos ? 0 : headEnd);
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::string_view label = fieldLabelAt(text, i);
        if (label.empty() || !isSecretField(name, label)) {
            out.push_back(text[i++]);
            continue;
        }
        // The secret value runs to the "]" before the next field that is not itself secret, or to the end.
        std::size_t end = text.size();
        for (std::size_t k = text.find("] ", i); k != std::string_view::npos; k = text.find("] ", k + 1)) {
            std::string_view next = fieldLabelAt(text, k + 1);
            if (!next.empty() && !isSecretField(name, next)) {
                end = k + 1;
                break;
            }
        }
        i = end;
    }
    return out;
}

namespace {

template <class Secrets>
std::string maskedAddress(std::string_view url, const Secrets& secrets) {
    std::string out(url);
    std::size_t query = out.find('?');
    if (query != std::string::npos) {
        std::string rebuilt = out.substr(0, query + 1);
        std::size_t start = query + 1;
        while (start <= out.size()) {
            std::size_t amp = out.find('&', start);
            std::string pair = out.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
            std::size_t eq = pair.find('=');
            if (eq != std::string::npos && isSecretParam(std::string_view(pair).substr(0, eq)))
                pair = pair.substr(0, eq + 1) + std::string(Redaction::MASK);
            rebuilt += pair;
            if (amp == std::string::npos) break;
            rebuilt += '&';
            start = amp + 1;
        }
        out = std::move(rebuilt);
    }
    for (std::string_view secret : secrets) {
        if (secret.empty()) continue;
        out = replaceAll(std::move(out), secret, Redaction::MASK);
        // The web layer writes blanks as "%20", and values put into an address are percent-encoded, so a secret
        // appears in those forms too.
        out = replaceAll(std::move(out), replaceAll(std::string(secret), " ", "%20"), Redaction::MASK);
        out = replaceAll(std::move(out), engine::Http::percentEncode(secret), Redaction::MASK);
    }
    return out;
}

}  // namespace

std::string Redaction::address(std::string_view url, std::initializer_list<std::string_view> secrets) {
    return maskedAddress(url, secrets);
}

std::string Redaction::address(std::string_view url, const std::vector<std::string>& secrets) {
    return maskedAddress(url, secrets);
}

#pragma once

// JSONNode: the JSON tree of channel messages, web replies and local files.
//
//   JSONNode msg = JSONNode::object().add("evt", "dc").add("Arr", JSONNode::array().append(3).append(17));
//   msg.toChannelText();     // {"evt":"dc", "Arr":[ 3, 17 ]}   what goes to the game server
//   msg.toStandardJson();    // {"evt":"dc","Arr":[3,17]}       local files
//
//   JSONParseResult parsed = JSONNode::parse(text);
//   if (!parsed) { log(parsed.error()); return; }
//   JSONNode& in = parsed.node();
//   int gold = in.getInt("AG");               // 0 when absent or not a whole number
//   std::string name = in.getString("N");     // "" when absent; in.has("N") tells absent from empty
//   if (JSONNode* cards = in.getArray("Arr"))
//       for (const JSONNode& card : cards->items()) use(card.asInt());
//
// Every scalar is held as text: add("M", 17) and add("M", "17") hold the same text "17", and a received 17 and
// "17" read alike. The channel text decides from that text alone whether a value goes out bare or quoted.
// Members keep the order in which their keys were first set, so "evt" comes first when it is added first.
//
// A read never changes what it reads: an absent key reads as 0, false or "" and stays absent, so a pointer into a
// message stays valid however the message is read meanwhile.

#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class JSONParseResult;

class JSONNode {
  public:
    enum class Kind : std::uint8_t { Object, Array, Value };

    // What a value was made from, so that a local file keeps numbers, booleans and null as they were. The
    // typed reads and the channel text ignore it: there only the text counts.
    enum class Scalar : std::uint8_t { Text, Number, Bool, Null };

    // Objects and arrays deeper than this fail to parse, so no input can exhaust the stack of the recursive
    // walks (writers, copies, destruction).
    static constexpr int MAX_DEPTH = 512;

    JSONNode();  // an empty object
    static JSONNode object();
    static JSONNode array();
    static JSONNode null();  // a value with the empty text
    // A number given as its text, kept as written ("3.0" stays "3.0", where JSONNode(3.0f) holds "3"). Standard
    // JSON writes it bare when the text is a JSON number, else as a string.
    static JSONNode number(std::string text);
    // A free text the channel text always writes as a string: "007" and "1.50" arrive as typed, where a plain
    // text value that reads as a number goes out bare. For what a person typed (a chat line, a password, a
    // phone number); names and ids keep the number rule, as the game server reads them.
    static JSONNode quoted(std::string text);

    // Values. Whole numbers hold their decimal text, floating-point numbers their shortest text ("0.1", "1e+21"),
    // booleans "true" or "false".
    JSONNode(const char* text);  // a null pointer gives the empty text
    JSONNode(std::string text);
    JSONNode(std::string_view text);
    JSONNode(bool flag);
    template <std::integral T>
    JSONNode(T number) : JSONNode(integerText(number), Scalar::Number) {}
    JSONNode(double number);
    JSONNode(float number);
    JSONNode(char) = delete;  // a character is not a number; pass a text
    template <class T>
    JSONNode(const T*) = delete;  // any other pointer would silently become a boolean
    JSONNode(std::nullptr_t) = delete;

    Kind kind() const { return kind_; }
    bool isObject() const { return kind_ == Kind::Object; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isValue() const { return kind_ == Kind::Value; }
    Scalar scalar() const { return scalar_; }
    // A value made from a text or parsed from a JSON string; one made from a number or parsed from a JSON number.
    bool isString() const { return kind_ == Kind::Value && scalar_ == Scalar::Text; }
    bool isNumber() const { return kind_ == Kind::Value && scalar_ == Scalar::Number; }

    // Building. add sets a member of an object (an existing key keeps its place and gets the new node); append
    // adds an item to an array. Both return the node itself for chaining, and throw std::logic_error on the
    // wrong kind of node.
    JSONNode& add(std::string_view key, JSONNode value) &;
    JSONNode&& add(std::string_view key, JSONNode value) &&;
    JSONNode& append(JSONNode item) &;
    JSONNode&& append(JSONNode item) &&;
    bool remove(std::string_view key);  // false when the key was absent

    // Members and items: size() counts either; items() are the member values of an object or the items of an
    // array; keys() the member keys, in the same order (empty for an array).
    std::size_t size() const { return children_.size(); }
    std::span<JSONNode> items() { return children_; }
    std::span<const JSONNode> items() const { return children_; }
    std::span<const std::string> keys() const { return keys_; }
    bool has(std::string_view key) const { return find(key) != nullptr; }
    // The parse met one of this object's keys more than once (the last value stands, see parse): a reader that
    // takes the first would read the message otherwise.
    bool repeatsKey() const { return repeatsKey_; }
    JSONNode* find(std::string_view key);
    const JSONNode* find(std::string_view key) const;
    JSONNode* at(std::size_t index);  // nullptr past the end
    const JSONNode* at(std::size_t index) const;

    // Typed reads of a member: 0, false or "" when absent (see the note at the top).
    int getInt(std::string_view key) const;
    std::int64_t getLong(std::string_view key) const;
    float getFloat(std::string_view key) const;
    double getDouble(std::string_view key) const;
    bool getBool(std::string_view key) const;
    std::string getString(std::string_view key) const;
    JSONNode* getObject(std::string_view key);  // nullptr when absent or not an object
    const JSONNode* getObject(std::string_view key) const;
    JSONNode* getArray(std::string_view key);  // nullptr when absent or not an array
    const JSONNode* getArray(std::string_view key) const;

    // Typed reads of this node's own text; an object or array has the empty text.
    // Whole numbers: blanks around and one sign allowed; 0 when the text is not a whole number in range.
    // Numbers: 0 when the text is not a decimal number. Booleans: "true" and "false" in any letter case give
    // their value, any other non-empty text gives true, the empty text false.
    const std::string& text() const { return text_; }
    int asInt() const;
    std::int64_t asLong() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;

    // The text form the game server reads: ", " between members and items, "[ " and " ]" around items, and a
    // value whose text reads as a 32-bit whole number, or contains "." and reads as a float, written bare.
    std::string toChannelText() const;
    // The same, appended to `out`.
    void appendChannelText(std::string& out) const;
    // The parts of an object's or array's channel text, for a writer that leaves some members out: a member's
    // key with its colon, and a node written as a member value or array item (bare or quoted by its text).
    static void appendChannelKey(std::string& out, std::string_view key);
    void appendChannelMember(std::string& out) const;

    // Standard compact JSON for local files: numbers, booleans and null as they were made or parsed, every other
    // value a JSON string. Text that is not valid UTF-8 gets U+FFFD in place of the bad bytes.
    std::string toStandardJson() const;

    // Standard JSON in UTF-8; never throws, a failure is in the result. Where JSON leaves the choice open:
    // - numbers keep their text as written, however long ("100000000000000000000" reads as 0 through asInt but
    //   its text is whole); an exponent that takes a number beyond what a double holds is refused;
    // - only UTF-8 is read; invalid bytes and \u escapes of unpaired surrogates are refused; a leading UTF-8
    //   byte-order mark is skipped;
    // - nesting deeper than MAX_DEPTH is refused;
    // - a key that repeats sets the member again, in the place of its first appearance;
    // - null is a value with the empty text (it reads as 0, false and "").
    static JSONParseResult parse(std::string_view text);

    friend bool operator==(const JSONNode& a, const JSONNode& b);

  private:
    friend class JSONTreeBuilder;

    explicit JSONNode(Kind kind);
    JSONNode(std::string text, Scalar scalar);
    void requireKind(Kind kind, const char* operation) const;
    static std::uint32_t keyHash(std::string_view key);
    std::size_t indexOf(std::string_view key, std::uint32_t hash) const;  // size() when absent
    JSONNode& setMember(std::string_view key, JSONNode value);
    JSONNode& appendMember(std::string_view key, std::uint32_t hash, JSONNode value);
    template <class T>
    T readMember(std::string_view key, T (JSONNode::*read)() const, T absent) const;
    const JSONNode* memberOfKind(std::string_view key, Kind kind) const;

    template <std::integral T>
    static std::string integerText(T number) {
        char buffer[24];
        return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, number).ptr);
    }

    std::string text_;
    std::vector<std::string> keys_;         // objects only, one per child
    std::vector<std::uint32_t> keyHashes_;  // one per key: a lookup compares whole keys only on a hash match
    std::vector<JSONNode> children_;
    Kind kind_ = Kind::Object;
    Scalar scalar_ = Scalar::Text;
    bool alwaysQuoted_ = false;  // quoted(): the channel text never writes it bare
    bool repeatsKey_ = false;
};

// What a parse failure throws when the caller takes the node without checking.
class JSONParseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The outcome of JSONNode::parse: the tree, or the reason and byte offset of the failure.
class JSONParseResult {
  public:
    static JSONParseResult success(JSONNode node);
    static JSONParseResult failure(std::string message, std::size_t offset);

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    JSONNode& node() &;  // throws JSONParseError when the parse failed
    const JSONNode& node() const&;
    JSONNode&& node() &&;
    const std::string& error() const { return error_; }  // "" after a success
    std::size_t errorOffset() const { return errorOffset_; }

  private:
    JSONParseResult() = default;
    JSONNode node_;
    std::string error_;
    std::size_t errorOffset_ = 0;
    bool ok_ = false;
};

/*
 * Builds, searches, edits and reads a JSON tree in which each scalar is a text plus a tag for what
 * it was made from. An object keeps its keys, their hashes and its children in three vectors
 * matched by position, while an array fills the children alone. Lookups go through find and
 * indexOf, edits through setMember and appendMember, and the typed reads convert the text at each
 * call. Nodes are held by value, so adding or removing can invalidate pointers to siblings.
 */
#include "json/JSONNode.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "json/JSONNumberText.h"

JSONNode::JSONNode() = default;
JSONNode::JSONNode(Kind kind) : kind_(kind) {}
JSONNode::JSONNode(std::string text, Scalar scalar) : text_(std::move(text)), kind_(Kind::Value), scalar_(scalar) {}

JSONNode JSONNode::object() {
    return JSONNode(Kind::Object);
}
JSONNode JSONNode::array() {
    return JSONNode(Kind::Array);
}
JSONNode JSONNode::null() {
    return JSONNode(std::string(), Scalar::Null);
}
JSONNode JSONNode::number(std::string text) {
    return JSONNode(std::move(text), Scalar::Number);
}

JSONNode JSONNode::quoted(std::string text) {
    JSONNode node(std::move(text), Scalar::Text);
    node.alwaysQuoted_ = true;
    return node;
}

JSONNode::JSONNode(const char* text) : JSONNode(std::string(text ? text : ""), Scalar::Text) {}
JSONNode::JSONNode(std::string text) : JSONNode(std::move(text), Scalar::Text) {}
JSONNode::JSONNode(std::string_view text) : JSONNode(std::string(text), Scalar::Text) {}
JSONNode::JSONNode(bool flag) : JSONNode(std::string(flag ? "true" : "false"), Scalar::Bool) {}

// An infinity or NaN keeps the text it was given but is retagged as Text, so isNumber() is false
// and standard JSON writes it as a string.
JSONNode::JSONNode(double number) : JSONNode(JSONNumberText::shortest(number), Scalar::Number) {
    if (!std::isfinite(number)) scalar_ = Scalar::Text;  // JSON has no number for it
}

// Kept apart from double because widening comes first there: 0.1f passed on as a double would read
// 0.10000000149011612.
JSONNode::JSONNode(float number) : JSONNode(JSONNumberText::shortest(number), Scalar::Number) {
    if (!std::isfinite(number)) scalar_ = Scalar::Text;
}

void JSONNode::requireKind(Kind kind, const char* operation) const {
    if (kind_ != kind) throw std::logic_error(std::string("JSONNode::") + operation + " on the wrong kind of node");
}

// FNV-1a: cheap for the short keys of messages, and only ever used to skip whole-key comparisons.
std::uint32_t JSONNode::keyHash(std::string_view key) {
    // The cast keeps bytes above 0x7F from being sign-extended where char is signed, and the
    // unsigned product wraps modulo 2^32 as FNV expects.
    std::uint32_t hash = 2166136261u;
    for (char c : key) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

std::size_t JSONNode::indexOf(std::string_view key, std::uint32_t hash) const {
    // Members are few and kept in order: a scan of the hashes beats any index at that size.
    for (std::size_t i = 0; i < keyHashes_.size(); ++i) {
        if (keyHashes_[i] == hash && keys_[i] == key) return i;
    }
    // The child count stands for "absent". An array has no hashes, so it ends here for any key.
    return children_.size();
}

JSONNode& JSONNode::setMember(std::string_view key, JSONNode value) {
    const std::uint32_t hash = keyHash(key);
    const std::size_t index = indexOf(key, hash);
    // Assigning over the old child keeps its position and address but destroys its former subtree.
    // The size stays the same, which is how the parser notices a repeated key.
    if (index < children_.size()) return children_[index] = std::move(value);
    return appendMember(key, hash, std::move(value));
}

// Callers must already know the key is absent: a second entry would never be reached, as lookups
// stop at the first. The three vectors have to grow together.
JSONNode& JSONNode::appendMember(std::string_view key, std::uint32_t hash, JSONNode value) {
    keys_.emplace_back(key);
    keyHashes_.push_back(hash);
    return children_.emplace_back(std::move(value));
}

JSONNode& JSONNode::add(std::string_view key, JSONNode value) & {
    requireKind(Kind::Object, "add");
    setMember(key, std::move(value));
    return *this;
}

JSONNode&& JSONNode::add(std::string_view key, JSONNode value) && {
    // Inside the body *this is an lvalue, so this calls the overload above and not itself. The
    // result refers to the temporary, so it must be used or moved from before the full expression
    // ends.
    return std::move(add(key, std::move(value)));
}

JSONNode& JSONNode::append(JSONNode item) & {
    requireKind(Kind::Array, "append");
    children_.push_back(std::move(item));
    return *this;
}

JSONNode&& JSONNode::append(JSONNode item) && {
    return std::move(append(std::move(item)));
}

// Erases the same position from all three vectors, which keeps keys paired with children. Later
// members move down one place, so pointers to them no longer refer to the same member. On an array
// it returns false.
bool JSONNode::remove(std::string_view key) {
    const std::size_t index = indexOf(key, keyHash(key));
    if (index == children_.size()) return false;
    keys_.erase(keys_.begin() + std::ptrdiff_t(index));
    keyHashes_.erase(keyHashes_.begin() + std::ptrdiff_t(index));
    children_.erase(children_.begin() + std::ptrdiff_t(index));
    return true;
}

JSONNode* JSONNode::find(std::string_view key) {
    // as_const selects the const overload, without which this would call itself. Casting the const
    // away is sound because this node is not const here.
    return const_cast<JSONNode*>(std::as_const(*this).find(key));
}

const JSONNode* JSONNode::find(std::string_view key) const {
    if (keys_.empty()) return nullptr;
    const std::size_t index = indexOf(key, keyHash(key));
    return index < children_.size() ? &children_[index] : nullptr;
}

JSONNode* JSONNode::at(std::size_t index) {
    return index < children_.size() ? &children_[index] : nullptr;
}
const JSONNode* JSONNode::at(std::size_t index) const {
    return index < children_.size() ? &children_[index] : nullptr;
}

template <class T>
T JSONNode::readMember(std::string_view key, T (JSONNode::*read)() const, T absent) const {
    // The fallback covers only a missing member; one that is present but unreadable gets its value
    // from the read method itself.
    const JSONNode* node = find(key);
    return node ? (node->*read)() : absent;
}

int JSONNode::getInt(std::string_view key) const {
    return readMember(key, &JSONNode::asInt, 0);
}
std::int64_t JSONNode::getLong(std::string_view key) const {
    // T is spelled out because the literal 0 would deduce int and clash with the std::int64_t that
    // asLong returns.
    return readMember<std::int64_t>(key, &JSONNode::asLong, 0);
}
float JSONNode::getFloat(std::string_view key) const {
    return readMember(key, &JSONNode::asFloat, 0.0f);
}
double JSONNode::getDouble(std::string_view key) const {
    return readMember(key, &JSONNode::asDouble, 0.0);
}
bool JSONNode::getBool(std::string_view key) const {
    return readMember(key, &JSONNode::asBool, false);
}

std::string JSONNode::getString(std::string_view key) const {
    const JSONNode* node = find(key);
    return node ? node->text_ : std::string();
}

const JSONNode* JSONNode::memberOfKind(std::string_view key, Kind kind) const {
    const JSONNode* node = find(key);
    return node && node->kind_ == kind ? node : nullptr;
}

JSONNode* JSONNode::getObject(std::string_view key) {
    return const_cast<JSONNode*>(memberOfKind(key, Kind::Object));
}
const JSONNode* JSONNode::getObject(std::string_view key) const {
    return memberOfKind(key, Kind::Object);
}
JSONNode* JSONNode::getArray(std::string_view key) {
    return const_cast<JSONNode*>(memberOfKind(key, Kind::Array));
}
const JSONNode* JSONNode::getArray(std::string_view key) const {
    return memberOfKind(key, Kind::Array);
}

int JSONNode::asInt() const {
    // Out of range counts as unreadable and is not clamped: "2147483648" gives 0 here, while
    // asLong returns it whole.
    return JSONNumberText::toInt32(text_).value_or(0);
}
std::int64_t JSONNode::asLong() const {
    return JSONNumberText::toInt64(text_).value_or(0);
}
float JSONNode::asFloat() const {
    return JSONNumberText::toFloat(text_).value_or(0.0f);
}
double JSONNode::asDouble() const {
    return JSONNumberText::toDouble(text_).value_or(0.0);
}

// Only the node's text is folded to lower case, so the word passed in must be lower case already.
// Lengths must match too: "FALSE" gives false, but "falsehood" and even "0" give true.
bool JSONNode::asBool() const {
    const auto equalsIgnoringCase = [this](std::string_view word) {
        return std::equal(text_.begin(), text_.end(), word.begin(), word.end(),
                          [](char a, char b) { return (a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a) == b; });
    };
    if (equalsIgnoringCase("false")) return false;
    return !text_.empty();
}

// Order and origin count: the same members in another order differ, and so do 17 and "17". The
// quoting and repeated-key flags are left out, so quoted("7") equals JSONNode("7").
bool operator==(const JSONNode& a, const JSONNode& b) {
    return a.kind_ == b.kind_ && a.scalar_ == b.scalar_ && a.text_ == b.text_ && a.keys_ == b.keys_ &&
           a.children_ == b.children_;
}

JSONParseResult JSONParseResult::success(JSONNode node) {
    JSONParseResult result;
    result.node_ = std::move(node);
    result.ok_ = true;
    return result;
}

// ok_ stays false and node_ stays an empty object, which node() refuses to hand out.
JSONParseResult JSONParseResult::failure(std::string message, std::size_t offset) {
    JSONParseResult result;
    result.error_ = std::move(message);
    result.errorOffset_ = offset;
    return result;
}

const JSONNode& JSONParseResult::node() const& {
    if (!ok_) throw JSONParseError(error_);
    return node_;
}

JSONNode& JSONParseResult::node() & {
    return const_cast<JSONNode&>(std::as_const(*this).node());
}
// Calls the lvalue overload, so the check for a failed parse still applies. The reference points
// into the result, so move the node out before a temporary result is destroyed.
JSONNode&& JSONParseResult::node() && {
    return std::move(node());
}

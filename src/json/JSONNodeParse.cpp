// Parsing with RapidJSON's SAX reader straight into the tree. Numbers are kept as the text they were written
// in, the input must be valid UTF-8, and the reader runs iteratively so that only the depth limit, not the
// input, bounds the nesting.

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "json/JSONNode.h"

class JSONTreeBuilder {
  public:
    bool Null() { return place(JSONNode::null()) != nullptr; }
    bool Bool(bool flag) { return place(JSONNode(flag)) != nullptr; }
    // Numbers arrive as RawNumber only; the typed callbacks are part of the handler's shape.
    bool Int(int) { return false; }
    bool Uint(unsigned) { return false; }
    bool Int64(std::int64_t) { return false; }
    bool Uint64(std::uint64_t) { return false; }
    bool Double(double) { return false; }

    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        return place(JSONNode(std::string(text, length), JSONNode::Scalar::Number)) != nullptr;
    }

    bool String(const char* text, rapidjson::SizeType length, bool) {
        if (!isWellFormed(text, length)) return false;
        return place(JSONNode(std::string(text, length))) != nullptr;
    }

    bool Key(const char* text, rapidjson::SizeType length, bool) {
        if (!isWellFormed(text, length)) return false;
        key_.assign(text, length);
        return true;
    }

    bool StartObject() { return open(JSONNode::object()); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool StartArray() { return open(JSONNode::array()); }
    bool EndArray(rapidjson::SizeType) { return close(); }

    const char* failure() const { return failure_; }
    JSONNode take() { return std::move(root_); }

  private:
    // The reader validates the input bytes, but a \u escape of a lone surrogate still decodes to the three-byte
    // form of a surrogate, which is not UTF-8: such text is refused so the tree only ever holds UTF-8.
    bool isWellFormed(const char* text, std::size_t length) {
        const char* end = text + length;
        for (const char* p = text; (p = static_cast<const char*>(std::memchr(p, '\xED', std::size_t(end - p)))); ++p) {
            if (p + 1 < end && static_cast<unsigned char>(p[1]) >= 0xA0) {
                failure_ = "Unpaired UTF-16 surrogate in \\u escape.";
                return false;
            }
        }
        return true;
    }

    // A container being filled. A large object gets an index of its keys for the parse, so that checking each
    // new key for a repeat stays cheap however many members a document packs into one object.
    struct OpenNode {
        JSONNode* node;
        std::unordered_multimap<std::uint32_t, std::size_t> index;
    };
    static constexpr std::size_t INDEXED_FROM = 64;

    // Puts a finished or just opened node in its place and returns where it now lives. The parent's child list
    // does not change while a child is open, so the returned address stays valid until that child closes.
    JSONNode* place(JSONNode node) {
        if (open_.empty()) {
            root_ = std::move(node);
            return &root_;
        }
        OpenNode& parent = open_.back();
        JSONNode& container = *parent.node;
        if (!container.isObject()) return &container.children_.emplace_back(std::move(node));
        if (container.size() < INDEXED_FROM) {
            const std::size_t members = container.size();
            JSONNode* placed = &container.setMember(key_, std::move(node));
            if (container.size() == members) container.repeatsKey_ = true;
            return placed;
        }

        if (parent.index.empty()) {
            for (std::size_t i = 0; i < container.size(); ++i) parent.index.emplace(container.keyHashes_[i], i);
        }
        const std::uint32_t hash = JSONNode::keyHash(key_);
        const auto [first, last] = parent.index.equal_range(hash);
        for (auto it = first; it != last; ++it) {
            if (container.keys_[it->second] == key_) {
                container.repeatsKey_ = true;
                return &(container.children_[it->second] = std::move(node));
            }
        }
        parent.index.emplace(hash, container.size());
        return &container.appendMember(key_, hash, std::move(node));
    }

    bool open(JSONNode node) {
        if (open_.size() >= std::size_t(JSONNode::MAX_DEPTH)) {
            failure_ = "Nesting deeper than the limit.";
            return false;
        }
        JSONNode* placed = place(std::move(node));
        open_.push_back({placed, {}});
        return true;
    }

    bool close() {
        open_.pop_back();
        return true;
    }

    JSONNode root_;
    std::vector<OpenNode> open_;
    std::string key_;
    const char* failure_ = nullptr;
};

JSONParseResult JSONNode::parse(std::string_view text) {
    constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    std::size_t skipped = 0;
    if (text.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) {
        text.remove_prefix(BYTE_ORDER_MARK.size());
        skipped = BYTE_ORDER_MARK.size();
    }
    constexpr unsigned FLAGS =
        rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseValidateEncodingFlag;
    rapidjson::MemoryStream stream(text.data(), text.size());
    JSONTreeBuilder builder;
    rapidjson::Reader reader;
    const rapidjson::ParseResult result = reader.Parse<FLAGS>(stream, builder);

    const auto fail = [&](std::string message, std::size_t offset) {
        offset += skipped;
        return JSONParseResult::failure(message + " (offset " + std::to_string(offset) + ")", offset);
    };
    if (result.IsError()) {
        return fail(builder.failure() ? builder.failure() : rapidjson::GetParseError_En(result.Code()),
                    result.Offset());
    }
    // The stream reads a NUL byte as its end, so a document followed by one must be caught here.
    if (stream.Tell() != text.size()) {
        return fail(rapidjson::GetParseError_En(rapidjson::kParseErrorDocumentRootNotSingular), stream.Tell());
    }
    return JSONParseResult::success(builder.take());
}

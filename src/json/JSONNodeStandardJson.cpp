// Standard JSON for local files, written by RapidJSON's writer.

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <utf8cpp/utf8.h>

#include <iterator>

#include "json/JSONNode.h"
#include "json/JSONNumberText.h"

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// The writer copies bytes as they are, so text that is not UTF-8 is mended first: a file we write must parse.
template <class Emit>
void withValidUtf8(const std::string& text, Emit emit) {
    // Valid text is passed on without a copy. The reference emit receives, to the text or to the
    // mended string, is only good during the call.
    if (utf8::is_valid(text.begin(), text.end())) {
        emit(text);
        return;
    }
    std::string mended;
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(mended));
    emit(mended);
}

// The length is passed along with the pointer, so a zero byte inside the text does not cut it
// short.
void writeString(Writer& writer, const std::string& text) {
    withValidUtf8(text, [&](const std::string& t) { writer.String(t.data(), rapidjson::SizeType(t.size())); });
}

// Walks the tree depth first and calls itself for each child, so stack use grows with the nesting
// of the document.
void writeNode(Writer& writer, const JSONNode& node) {
    switch (node.kind()) {
        case JSONNode::Kind::Object:
            writer.StartObject();
            for (std::size_t i = 0; i < node.size(); ++i) {
                // Keys and items run in parallel: items()[i] belongs to keys()[i], and the writer
                // needs the key before its value.
                withValidUtf8(node.keys()[i],
                              [&](const std::string& k) { writer.Key(k.data(), rapidjson::SizeType(k.size())); });
                writeNode(writer, node.items()[i]);
            }
            writer.EndObject();
            return;
        case JSONNode::Kind::Array:
            writer.StartArray();
            for (const JSONNode& item : node.items()) writeNode(writer, item);
            writer.EndArray();
            return;
        case JSONNode::Kind::Value:
            break;
    }
    const std::string& text = node.text();
    switch (node.scalar()) {
        case JSONNode::Scalar::Number:
            // RawValue copies the digits unchecked, so a long number keeps its precision, but a
            // text such as "007" or "NaN" would spoil the output. Those are written as quoted
            // strings instead.
            if (JSONNumberText::isJsonNumber(text)) {
                writer.RawValue(text.data(), text.size(), rapidjson::kNumberType);
            } else {
                writeString(writer, text);
            }
            return;
        case JSONNode::Scalar::Bool:
            // Any text other than exactly "true" comes out as false.
            writer.Bool(text == "true");
            return;
        case JSONNode::Scalar::Null:
            writer.Null();
            return;
        case JSONNode::Scalar::Text:
            writeString(writer, text);
            return;
    }
}

}  // namespace

std::string JSONNode::toStandardJson() const {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writeNode(writer, *this);
    return std::string(buffer.GetString(), buffer.GetSize());
}

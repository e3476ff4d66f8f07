/*
 * Builds client frames byte by byte, reads table messages and record lines back, and makes
 * one-shot HTTP requests. The encoders nest: i32, str and text give pieces, cat joins them, and
 * frame puts the length and class id in front of the payload the client frame builders put
 * together. Reading goes the other way: readTable takes one frame from the socket and tableMessage
 * cuts it at fixed offsets with be32. Record lines go through parse, which throws on a broken one,
 * before they are filtered by a field. Only TempFolder holds anything between calls, a folder on
 * disk.
 */
#include "DevServerTestUtil.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "support/RawSocket.h"

namespace devserver_test {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "devserver-case-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so it needs the string's own buffer,
    // and dir is set only once the folder exists.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir = pattern;
}

TempFolder::~TempFolder() {
    // With an error code remove_all reports failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

std::string TempFolder::write(const std::string& name, const std::string& content) const {
    std::filesystem::path p = std::filesystem::path(dir) / name;
    std::filesystem::create_directories(p.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the content is written
    // out before the path is returned.
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
}

Bytes i32(std::int32_t v) {
    // Shifting the unsigned form gives two's complement bytes for negatives too: -1 becomes FF FF
    // FF FF, 101 becomes 00 00 00 65.
    auto u = std::uint32_t(v);
    return {std::uint8_t(u >> 24), std::uint8_t(u >> 16), std::uint8_t(u >> 8), std::uint8_t(u)};
}

Bytes text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

Bytes str(const std::string& s) {
    // The count has two bytes, so s must stay under 65536 bytes; "ab" becomes 00 02 61 62.
    Bytes out(2 + s.size());
    out[0] = std::uint8_t(s.size() >> 8);
    out[1] = std::uint8_t(s.size());
    std::copy(s.begin(), s.end(), out.begin() + 2);
    return out;
}

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes frame(std::uint8_t classId, const Bytes& payload) {
    // The 5 is the length field's own four bytes and the class id: an empty payload gives length
    // 5, an i32 payload 9.
    return cat({i32(std::int32_t(payload.size() + 5)), Bytes{classId}, payload});
}

Bytes clientServiceFrame(const std::string& json) {
    return frame(101, cat({i32(11111), i32(1), str("com.velmora.services.api.ServiceContract"), Bytes{1},
                           i32(std::int32_t(json.size())), text(json), i32(0)}));
}

Bytes clientTableFrame(std::int32_t tableid, std::int32_t pid, const std::string& json) {
    return frame(100, cat({i32(tableid), i32(pid), i32(std::int32_t(json.size())), text(json), i32(0)}));
}

Bytes clientLoginFrame(const std::string& userJson, const std::string& password, std::int32_t operatorid) {
    return frame(10, cat({str(userJson), str(password), i32(operatorid), i32(0)}));
}

std::shared_ptr<rapidjson::Document> parse(const std::string& line) {
    auto doc = std::make_shared<rapidjson::Document>();
    doc->Parse(line.c_str());
    // Throwing makes a malformed record line fail the test instead of passing as a line that did
    // not match.
    if (doc->HasParseError() || !doc->IsObject()) throw std::runtime_error("record line is not a JSON object: " + line);
    return doc;
}

namespace {
std::vector<std::shared_ptr<rapidjson::Document>> withText(const std::vector<std::string>& lines, const char* key,
                                                           const std::string& value) {
    std::vector<std::shared_ptr<rapidjson::Document>> out;
    for (const auto& line : lines) {
        auto doc = parse(line);
        // HasMember comes first because rapidjson's operator[] asserts on a missing key.
        if (doc->HasMember(key) && (*doc)[key].IsString() && value == (*doc)[key].GetString()) out.push_back(doc);
    }
    return out;
}
}  // namespace

std::vector<std::shared_ptr<rapidjson::Document>> withClass(const std::vector<std::string>& lines,
                                                            const std::string& c) {
    return withText(lines, "class", c);
}

std::vector<std::shared_ptr<rapidjson::Document>> withEvent(const std::vector<std::string>& lines,
                                                            const std::string& e) {
    return withText(lines, "event", e);
}

std::string compact(const rapidjson::Value& v) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    v.Accept(writer);
    return buffer.GetString();
}

std::uint32_t be32(const Bytes& b, std::size_t at) {
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}

TableFrame tableMessage(const Bytes& f) {
    TableFrame out;
    // 17 is where the text starts: 4 length bytes, 1 class id, then tableid, pid and text length
    // of 4 bytes each. A shorter frame or another class leaves json null, which callers check
    // before evt().
    if (f.size() < 17 || f[4] != 100) return out;
    out.tableid = std::int32_t(be32(f, 5));
    const std::uint32_t length = be32(f, 13);
    out.json = std::make_shared<rapidjson::Document>();
    out.json->Parse(reinterpret_cast<const char*>(f.data() + 17), length);
    return out;
}

TableFrame readTable(test_support::RawSocket& client) {
    return tableMessage(client.readFrame());
}

Reply request(std::uint16_t port, const std::string& method, const std::string& target, const std::string& body,
              const std::string& contentType) {
    test_support::RawSocket socket("127.0.0.1", port);
    std::string head = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    if (!contentType.empty()) head += "Content-Type: " + contentType + "\r\n";
    head += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    socket.send(text(head));
    std::string all;
    // The request asks for the connection to be closed, so an empty piece marks the end of the
    // answer and no length has to be read.
    for (;;) {
        Bytes piece = socket.readSome();
        if (piece.empty()) break;
        all.append(piece.begin(), piece.end());
    }
    Reply r;
    std::size_t split = all.find("\r\n\r\n");
    if (split == std::string::npos) return r;
    // "HTTP/1.1 " is 9 characters, so the three digits of the status start at 9. An answer with no
    // blank line after its headers has already returned with status 0.
    r.status = std::stoi(all.substr(9, 3));
    std::string headers = all.substr(0, split);
    std::size_t ct = headers.find("Content-Type: ");
    // When this is the last header no line end follows it in headers; the count is then huge and
    // substr stops at the end of the string.
    if (ct != std::string::npos) r.contentType = headers.substr(ct + 14, headers.find("\r\n", ct) - ct - 14);
    r.body = all.substr(split + 4);
    return r;
}

}  // namespace devserver_test

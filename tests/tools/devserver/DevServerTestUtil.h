#pragma once
// Shared by the devserver tests: a temporary folder for scenario and fixture files, frame building written out
// by hand (independently of the protocol library), and record-line parsing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

namespace test_support {
class RawSocket;
}

namespace devserver_test {

using Bytes = std::vector<std::uint8_t>;

// A folder removed with everything in it when the object goes.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    const std::string& path() const { return dir; }
    std::string write(const std::string& name, const std::string& content) const;  // returns the file's path

  private:
    std::string dir;
};

// A frame: 4-byte big-endian LENGTH that counts itself, the class id, the payload.
Bytes frame(std::uint8_t classId, const Bytes& payload);
Bytes i32(std::int32_t v);
Bytes str(const std::string& s);  // u16 count and the bytes
Bytes cat(std::initializer_list<Bytes> parts);
Bytes text(const std::string& s);  // the bytes of s
// A transport frame as the client sends it, 4 zero bytes at its end.
Bytes clientServiceFrame(const std::string& json);
Bytes clientTableFrame(std::int32_t tableid, std::int32_t pid, const std::string& json);
Bytes clientLoginFrame(const std::string& userJson, const std::string& password, std::int32_t operatorid);

std::uint32_t be32(const Bytes& b, std::size_t at);

// A table message as devserver sends it: tableid, pid, the message's length and its text.
struct TableFrame {
    std::int32_t tableid = 0;
    std::shared_ptr<rapidjson::Document> json;
    std::string evt() const { return (*json)["evt"].GetString(); }
};
// The frame read as a table message; no message when it is none.
TableFrame tableMessage(const Bytes& frame);
// The next frame, read as a table message.
TableFrame readTable(test_support::RawSocket& client);

struct Reply {
    int status = 0;
    std::string contentType;
    std::string body;
};
// HTTP/1.1 with "Connection: close": the answer ends where the connection does.
Reply request(std::uint16_t port, const std::string& method, const std::string& target, const std::string& body = {},
              const std::string& contentType = {});

std::shared_ptr<rapidjson::Document> parse(const std::string& line);
// The record lines that have this "class" (frames) or this "event".
std::vector<std::shared_ptr<rapidjson::Document>> withClass(const std::vector<std::string>& lines,
                                                            const std::string& c);
std::vector<std::shared_ptr<rapidjson::Document>> withEvent(const std::vector<std::string>& lines,
                                                            const std::string& e);
std::string compact(const rapidjson::Value& v);

}  // namespace devserver_test

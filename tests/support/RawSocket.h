#pragma once
// A plain TCP client for tests that must see the bytes exactly as a peer wrote them. Every read has a limit so a
// test that waits for bytes that never come fails instead of hanging.
#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

class RawSocket {
  public:
    RawSocket(const std::string& address, std::uint16_t port);  // "127.0.0.1" or "::1"; throws on failure
    ~RawSocket();
    RawSocket(const RawSocket&) = delete;
    RawSocket& operator=(const RawSocket&) = delete;

    void send(const std::vector<std::uint8_t>& bytes);

    // Exactly `count` bytes, or fewer when the peer closes or `limitMs` passes.
    std::vector<std::uint8_t> read(std::size_t count, int limitMs = 3000);
    // One frame: the 4-byte LENGTH, then the rest it announces. Empty when nothing whole arrives in time.
    std::vector<std::uint8_t> readFrame(int limitMs = 3000);
    // Whatever one receive gives within `limitMs` (empty on time-out or close): shows how the peer cut its writes.
    std::vector<std::uint8_t> readSome(int limitMs = 3000);
    // True when the peer closes within `limitMs` (bytes still unread are skipped).
    bool waitClosed(int limitMs = 3000);

    void close();

  private:
    int fd = -1;
};

std::vector<std::uint8_t> hexBytes(const std::string& hex);  // "00 00 00 09 07" -> bytes

}  // namespace test_support

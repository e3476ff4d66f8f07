/*
 * Wraps one blocking TCP connection in calls with time limits. Each receive is preceded by a poll,
 * and calls that may need several receives fix a deadline once and spend what remains of it.
 * Connecting and sending throw on failure, while the reads answer a time-out, a close or an error
 * with a short or empty result. readFrame builds on read, and hexBytes makes byte lists from
 * readable text.
 */
#include "RawSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

namespace test_support {

namespace {
using Clock = std::chrono::steady_clock;

// Clamped to 0 because poll takes a negative time-out as waiting forever.
int remainingMs(Clock::time_point until) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}
}  // namespace

RawSocket::RawSocket(const std::string& address, std::uint16_t port) {
    // A colon appears in IPv6 addresses but not in dotted IPv4 ones.
    bool v6 = address.find(':') != std::string::npos;
    fd = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    int rc;
    if (v6) {
        sockaddr_in6 a{};
        a.sin6_family = AF_INET6;
        a.sin6_port = htons(port);
        inet_pton(AF_INET6, address.c_str(), &a.sin6_addr);
        rc = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    } else {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        inet_pton(AF_INET, address.c_str(), &a.sin_addr);
        rc = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    if (rc != 0) {
        // The error text is taken before close, which may change errno.
        std::string why = std::strerror(errno);
        ::close(fd);
        fd = -1;
        throw std::runtime_error("connect to " + address + ":" + std::to_string(port) + " failed: " + why);
    }
    int one = 1;
    // Turns off Nagle's algorithm, so small sends are not held back to be joined with later ones.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

RawSocket::~RawSocket() {
    close();
}

void RawSocket::close() {
    if (fd >= 0) ::close(fd);
    // Makes a second close do nothing, as when the destructor follows an explicit call.
    fd = -1;
}

void RawSocket::send(const std::vector<std::uint8_t>& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // One call may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed
        // peer into an error return instead of a SIGPIPE that would end the test process.
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) throw std::runtime_error("send failed");
        sent += std::size_t(n);
    }
}

std::vector<std::uint8_t> RawSocket::read(std::size_t count, int limitMs) {
    std::vector<std::uint8_t> out;
    auto until = Clock::now() + std::chrono::milliseconds(limitMs);
    while (out.size() < count) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, remainingMs(until)) <= 0) break;
        std::uint8_t buffer[4096];
        // Never asks for more than is still wanted, so following bytes stay in the socket for the
        // next read. For a count of 5000 the first receive asks for 4096 at most.
        ssize_t n = ::recv(fd, buffer, std::min(sizeof buffer, count - out.size()), 0);
        if (n <= 0) break;
        out.insert(out.end(), buffer, buffer + n);
    }
    return out;
}

std::vector<std::uint8_t> RawSocket::readFrame(int limitMs) {
    auto until = Clock::now() + std::chrono::milliseconds(limitMs);
    auto frame = read(4, limitMs);
    if (frame.size() < 4) return {};
    // The length is big-endian and counts its own four bytes: 00 00 00 09 gives 9, leaving 5 to
    // read.
    std::size_t length =
        (std::size_t(frame[0]) << 24) | (std::size_t(frame[1]) << 16) | (std::size_t(frame[2]) << 8) | frame[3];
    // A length below 4 would wrap around in the subtraction below, so the four bytes are returned
    // alone.
    if (length < 4) return frame;
    // The rest gets only the time the header left over, keeping the whole frame within one limit.
    auto rest = read(length - 4, remainingMs(until));
    frame.insert(frame.end(), rest.begin(), rest.end());
    return frame.size() == length ? frame : std::vector<std::uint8_t>{};
}

std::vector<std::uint8_t> RawSocket::readSome(int limitMs) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, limitMs) <= 0) return {};
    std::uint8_t buffer[65536];
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return {};
    return std::vector<std::uint8_t>(buffer, buffer + n);
}

bool RawSocket::waitClosed(int limitMs) {
    auto until = Clock::now() + std::chrono::milliseconds(limitMs);
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, remainingMs(until)) <= 0) return false;
        std::uint8_t buffer[4096];
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        // Zero is an orderly close; an error such as a connection reset counts as closed too.
        if (n <= 0) return true;
    }
}

std::vector<std::uint8_t> hexBytes(const std::string& hex) {
    std::vector<std::uint8_t> out;
    int high = -1;
    for (char c : hex) {
        int v = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        // Other characters are skipped even between the two digits of a byte, so "0 9" gives 09.
        // An unpaired last digit is dropped.
        if (v < 0) continue;
        if (high < 0) {
            high = v;
        } else {
            out.push_back(std::uint8_t(high * 16 + v));
            high = -1;
        }
    }
    return out;
}

}  // namespace test_support

/*
 * Runs the built wire dump program as a separate process and compares its standard output and exit
 * code with a table of inputs. A row's input is written to a temporary file, which the shell
 * passes on either as a path or as standard input. The table covers binary and hex input, damaged
 * frames and the point where decoding cannot go on.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "WireTestUtil.h"

namespace {

namespace fs = std::filesystem;

// exitCode stays -1 when the program could not be started, and is set to -1 when it did not exit
// normally, so neither passes for a real code.
struct ToolRun {
    std::string out;
    int exitCode = -1;
};

// Runs the built tool on `input` written to a file of its own, removed afterwards.
ToolRun runWireDump(const std::string& input, const std::string& arguments, bool viaStdin) {
    // The process id in the name keeps test processes running side by side from sharing a file.
    // The inner block below closes the stream, so the content is written out before the program
    // reads it.
    const fs::path file = fs::temp_directory_path() / ("wire-dump-test-" + std::to_string(::getpid()) + ".in");
    { std::ofstream(file, std::ios::binary) << input; }
    // The two paths are quoted against spaces, while the arguments are left bare so that the shell
    // splits them. Standard error is dropped and plays no part in the comparison.
    const std::string command = std::string("'") + WIRE_DUMP_PATH + "' " + arguments + (viaStdin ? " < '" : " '") +
                                file.string() + "' 2>/dev/null";
    ToolRun run;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
        // pclose returns a wait status, not the exit code, so the code has to be taken out with
        // the macros.
        int status = ::pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::remove(file);
    return run;
}

// Turns spaced hex into raw bytes kept in a string, which may hold zero bytes, for the row that
// runs without --hex.
std::string binary(std::string_view hex) {
    auto bytes = wiretest::bytes(hex);
    return {bytes.begin(), bytes.end()};
}

TEST(WireDump, PrintsEachFrameAsTheTrafficLogShowsIt) {
    struct Case {
        std::string name;
        std::string input;
        std::string arguments;
        bool viaStdin;
        std::string out;
        int exitCode;
    };
    const std::string ping = "00 00 00 09 07 00 00 00 01";
    const std::string gameFromClient = "00 00 00 17 64 00 00 00 0C 00 00 00 22 00 00 00 02 7B 7D 00 00 00 00";
    // {"evt":"7"} on the service channel, as the server sends it.
    const std::string service =
        "00 00 00 20 65 00 00 2B 67 00 00 00 01 00 01 61 01 00 00 00 0B\n"
        "7B 22 65 76 74 22 3A 22 37 22 7D";
    // Exit code 0 means that the frames decoded, 1 that at least one failed, 2 that the text was
    // not hex. Offsets count from the start of the input: a ping takes 9 bytes, so the frame after
    // it is reported at 9. A bad payload does not end the dump, as its LENGTH still leads to the
    // next frame; a LENGTH above the cap does, so the ping behind it is not printed.
    const Case cases[] = {
        {"hex on standard input", ping, "--hex", true, "PingPacket : id[1]\n", 0},
        {"binary file with a table message", binary(gameFromClient + " 00 00 00 0F 1F 00 00 00 0C 02 00 00 00 00 00"),
         "", false,
         "GameTransportPacket : tableid[12] pid[34] gamedata[byte[]]\n{}\n"
         "JoinResponsePacket : tableid[12] seat[2] status[OK] code[0]\n",
         0},
        {"hex file with line breaks and a service message", service, "--hex", false,
         "ServiceTransportPacket : pid[11111] seq[1] service[a] idtype[1] servicedata[byte[]]\n{\"evt\":\"7\"}\n", 0},
        {"message bytes that are not UTF-8", "00 00 00 15 64 00 00 00 01 00 00 00 02 00 00 00 04 7B FF 0A 7D", "--hex",
         true, "GameTransportPacket : tableid[1] pid[2] gamedata[byte[]]\n{\\xFF\\x0A}\n", 0},
        {"unknown class id after a ping", ping + " 00 00 00 05 08", "--hex", true,
         "PingPacket : id[1]\nUnknown class id: 8 (frame at byte offset 9)\n", 1},
        {"bad frame in the middle, the next still decoded", "00 00 00 0A 21 00 00 00 01 04 " + ping, "--hex", true,
         "Invalid enum value for WatchResponseStatus: 4 (frame at byte offset 0)\nPingPacket : id[1]\n", 1},
        {"frame cut short", "00 00 00 09 07 00 00", "--hex", true,
         "Packet not fully read! Want 9 bytes, available: 3 (frame at byte offset 0)\n", 1},
        {"LENGTH above the cap stops the dump", ping + " 7F 00 00 00 07 " + ping, "--hex", true,
         "PingPacket : id[1]\nPacket too large: 2130706432 (frame at byte offset 9)\n", 1},
        {"text that is not hex", "00 0G", "--hex", true, "", 2},
        {"empty input", "", "--hex", true, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolRun run = runWireDump(c.input, c.arguments, c.viaStdin);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.exitCode, c.exitCode);
    }
}

}  // namespace

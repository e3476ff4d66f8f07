// wire-dump: prints the frames of a captured game-server byte stream, one packet per line, as the traffic log
// shows them.
//
//   wire-dump capture.bin
//   printf '00 00 00 09 07 00 00 00 01' | wire-dump --hex        ->  PingPacket : id[1]

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameDump.h"
#include "HexText.h"

// Reads the whole input into memory, turns it into bytes and hands them to dumpFrames. The exit
// status is 0 when every frame decoded, 1 when at least one failed, and 2 when the file cannot be
// opened or the hex text does not parse.
int main(int argc, char** argv) {
    CLI::App app{"Prints each frame of a game-server byte stream as its packet's text form."};
    std::string path;
    bool hex = false;
    app.add_option("file", path, "capture to read (default: standard input)");
    app.add_flag("--hex", hex, "the input is hex text; blanks and line breaks are allowed");
    CLI11_PARSE(app, argc, argv);

    std::string input;
    if (path.empty() || path == "-") {
        input.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        // Binary mode keeps the platform from translating line-end bytes, which would shift the
        // frame boundaries.
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            std::cerr << "wire-dump: cannot read " << path << '\n';
            return 2;
        }
        input.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    std::vector<uint8_t> stream;
    if (hex) {
        try {
            stream = wiredump::parseHex(input);
        } catch (const std::invalid_argument& e) {
            std::cerr << "wire-dump: " << e.what() << '\n';
            return 2;
        }
    } else {
        stream.assign(input.begin(), input.end());
    }
    // The count is reduced to 0 or 1, so it cannot be mistaken for the 2 of unreadable input. An
    // empty stream has no frames and gives 0.
    return wiredump::dumpFrames(stream, std::cout) == 0 ? 0 : 1;
}

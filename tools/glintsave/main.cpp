// glintsave: inspect and make save files.
//   glintsave show FILE        print the save record as one JSON object
//   glintsave write JSON OUT   write a save file from such an object
// Exit status: 0 done, 1 unreadable input or bad JSON (reason on stderr), 2 usage.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "flow/save/SaveData.h"
#include "flow/save/SaveDataJson.h"
#include "flow/save/SaveFileIO.h"

namespace {

int usage() {
    std::cerr << "usage: glintsave show FILE\n"
                 "       glintsave write JSON OUT\n";
    return 2;
}

// One line, whatever names the input brought into the reason.
int failure(std::string reason) {
    for (char& c : reason)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    std::cerr << "glintsave: " << reason << "\n";
    return 1;
}

int show(const std::string& file) {
    std::vector<std::uint8_t> bytes;
    const save::IoResult read = save::ReadWholeFile(file, bytes);
    if (!read.ok) return failure(read.error);
    const save::DecodeResult decoded = save::Decode(bytes);
    if (!decoded.data) return failure(file + " is not a readable save file: " + decoded.error);
    // Strings in a file need not be valid UTF-8; show them rather than refuse.
    std::cout << save::ToJson(*decoded.data).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return std::cout.flush() ? 0 : failure("cannot write to standard output");
}

int write(const std::string& jsonFile, const std::string& out) {
    std::vector<std::uint8_t> bytes;
    const save::IoResult read = save::ReadWholeFile(jsonFile, bytes);
    if (!read.ok) return failure(read.error);
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(bytes.begin(), bytes.end());
    } catch (const nlohmann::json::exception& e) {
        return failure(jsonFile + ": bad JSON: " + e.what());
    }
    const save::FromJsonResult data = save::FromJson(json);
    if (!data.data) return failure(jsonFile + ": " + data.error);
    const std::vector<std::uint8_t> encoded = save::Encode(*data.data);
    const save::IoResult written = save::WriteFileAtomically(out, encoded);
    if (!written.ok) return failure(written.error);
    if (!written.warning.empty()) std::cerr << "glintsave: warning: " << written.warning << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "show") return show(args[1]);
    if (args.size() == 3 && args[0] == "write") return write(args[1], args[2]);
    return usage();
}

// The save codec side by side with the platform's own binary object serializer, reading
// and writing the same files: tests/fixtures/save/progress.dat (small progress, mostly
// class metadata) and serializer-full.dat (about 50 KB, a player far into the game,
// written by that serializer with one string record per value made at run time).
//
// The serializer runs under mono (the test packages): the helper of the interop test is
// built with mcs and times its own reads and writes in memory, warmed up. Each case
// reports it as `serializer_us` and the codec's lead over it as `x_serializer`; without
// mcs and mono the cases run alone. Read: bytes to the record. Write: the record to bytes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "flow/save/SaveData.h"

namespace {

const std::string SAVE_FIXTURES = std::string(GLINT_SOURCE_DIR) + "/tests/fixtures/save/";

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string shellWord(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

struct SerializerTimes {
    double readSeconds = 0;
    double writeSeconds = 0;
    bool ok() const { return readSeconds > 0 && writeSeconds > 0; }
};

// The serializer's helper, built once into a private folder; empty without mcs or mono.
class Serializer {
public:
    Serializer() {
        if (std::system("command -v mcs >/dev/null 2>&1 && command -v mono >/dev/null 2>&1") != 0) return;
        std::string pattern = (std::filesystem::temp_directory_path() / "glint-bench-codec-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        p_dir = pattern;
        // The record names the game's code library: the helper is built under that name.
        const std::string exe = p_dir + "/Assembly-CSharp.exe";
        const std::string source = std::string(GLINT_SOURCE_DIR) + "/tests/save/interop/SaveInterop.cs";
        if (std::system(("mcs -nologo -out:" + shellWord(exe) + " " + shellWord(source) + " >/dev/null 2>&1").c_str()) == 0)
            p_exe = exe;
    }
    ~Serializer() {
        std::error_code ec;
        if (!p_dir.empty()) std::filesystem::remove_all(p_dir, ec);
    }

    // Per read and per write of the file, each timed for about a second.
    SerializerTimes times(const std::string& file) {
        auto known = p_times.find(file);
        if (known != p_times.end()) return known->second;
        SerializerTimes t;
        if (!p_exe.empty()) {
            const std::string out = p_dir + "/times.txt";
            const std::string command = "mono " + shellWord(p_exe) + " time " + shellWord(file) + " 2 >" + shellWord(out) + " 2>/dev/null";
            double readUs = 0, writeUs = 0;
            if (std::system(command.c_str()) == 0) {
                std::ifstream in(out);
                if (in >> readUs >> writeUs) t = {readUs * 1e-6, writeUs * 1e-6};
            }
        }
        p_times.emplace(file, t);
        return t;
    }

private:
    std::string p_dir;
    std::string p_exe;
    std::map<std::string, SerializerTimes> p_times;
};

Serializer& serializer() {
    static Serializer s;
    return s;
}

// Runs `work` as the timed loop; reports the serializer's time for the same work and how
// many times the codec's it is.
template <class Work>
void timedAgainst(benchmark::State& state, double serializerSeconds, Work work) {
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) work();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    if (serializerSeconds <= 0 || state.iterations() == 0) return;
    state.counters["serializer_us"] = serializerSeconds * 1e6;
    state.counters["x_serializer"] = serializerSeconds * static_cast<double>(state.iterations()) / elapsed.count();
}

const char* const FILES[] = {"progress.dat", "serializer-full.dat"};

void BM_Read(benchmark::State& state) {
    const std::string file = SAVE_FIXTURES + FILES[state.range(0)];
    const std::vector<std::uint8_t> bytes = readFile(file);
    state.SetLabel(FILES[state.range(0)]);
    if (!save::Decode(bytes).data) {
        state.SkipWithError("the file is not readable");
        return;
    }
    const double theirs = serializer().times(file).readSeconds;
    timedAgainst(state, theirs, [&] { benchmark::DoNotOptimize(save::Decode(bytes)); });
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_Read)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Write(benchmark::State& state) {
    const std::string file = SAVE_FIXTURES + FILES[state.range(0)];
    const save::DecodeResult decoded = save::Decode(readFile(file));
    state.SetLabel(FILES[state.range(0)]);
    if (!decoded.data) {
        state.SkipWithError("the file is not readable");
        return;
    }
    const double theirs = serializer().times(file).writeSeconds;
    timedAgainst(state, theirs, [&] { benchmark::DoNotOptimize(save::Encode(*decoded.data)); });
    state.counters["bytes"] = static_cast<double>(save::Encode(*decoded.data).size());
}
BENCHMARK(BM_Write)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

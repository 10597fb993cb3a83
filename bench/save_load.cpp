// Saving and loading a full progress file: every mission of every campaign world and a
// hundred large saved levels (tests/crashsafety/FullProgress.h). A save point writes the
// whole file synchronously, so its cost is what a player waits for when a mission ends.
//
// BM_SaveFile and BM_LoadFile are the save manager's own calls; the others split them
// into the record's encoding and decoding and the file's atomic replacement (bench_save_codec
// compares the codec with the platform's serializer). EncodeProgress is what a save
// encodes (from PlayerData in place) and CopyProgress the copy into a SaveData a save used
// to make first. The folder is
// GLINT_BENCH_DIR when set (to compare disks), else a new folder under /tmp.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "flow/PlayerData.h"
#include "flow/SavedDataManager.h"
#include "flow/save/SaveData.h"
#include "flow/save/SaveFileIO.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "tests/crashsafety/FullProgress.h"

namespace {

class Folder {
public:
    Folder() {
        const char* base = std::getenv("GLINT_BENCH_DIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/glint-bench-save-XXXXXX";
        if (::mkdtemp(pattern.data())) p_path = pattern;
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(p_path, ec);
    }
    const std::string& path() const { return p_path; }

private:
    std::string p_path;
};

struct Game {
    Folder folder;
    PlayerData player;
    SavedDataManager* manager = nullptr;
    Game() {
        platform::Log::setPrintLevel(platform::LogLevel::Warning);
        platform::Engine::reset();
        platform::Clock::install(std::make_shared<platform::ManualClock>());
        platform::Application::setPersistentDataPath(folder.path());
        manager = platform::Node::create("SavedDataManager")->addComponent<SavedDataManager>();
        fullprogress::Fill(player, 0);
        manager->Bind(&player, [] { return true; }, [](bool) {});
        manager->SaveFile("bench");
    }
    ~Game() { platform::Engine::reset(); }
    std::string file() const { return folder.path() + "/save.dat"; }
};

SaveData Record(const PlayerData& p) {
    SaveData d;
    d.firstDayTime = p.firstDayTime();
    d.stars = p.stars();
    d.highestDifficultyCompletedPerMission = p.highestDifficultyCompletedPerMission();
    d.bestTimePerMission = p.goalBestValuePerMission();
    d.savedLevelsData = p.savedLevelsDataForExport();
    d.gameReviewStatus = p.gameReviewStatus();
    return d;
}

void BM_SaveFile(benchmark::State& state) {
    Game g;
    for (auto _ : state) {
        if (g.manager->SaveFile("bench") != SavedDataManager::SaveStatus::Saved) state.SkipWithError("save failed");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(g.file()));
}
BENCHMARK(BM_SaveFile)->Unit(benchmark::kMicrosecond);

void BM_LoadFile(benchmark::State& state) {
    Game g;
    PlayerData loaded;
    g.manager->Bind(&loaded, [] { return true; }, [](bool) {});
    for (auto _ : state) {
        loaded.Init();
        if (g.manager->LoadFile()) state.SkipWithError("load failed");
    }
    if (loaded.savedLevelsData().size() != static_cast<std::size_t>(fullprogress::SAVED_LEVELS))
        state.SkipWithError("the file did not hold the full progress");
}
BENCHMARK(BM_LoadFile)->Unit(benchmark::kMicrosecond);

void BM_Encode(benchmark::State& state) {
    Game g;
    const SaveData record = Record(g.player);
    for (auto _ : state) benchmark::DoNotOptimize(save::Encode(record));
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMicrosecond);

void BM_Decode(benchmark::State& state) {
    Game g;
    const std::vector<std::uint8_t> bytes = save::Encode(Record(g.player));
    for (auto _ : state) benchmark::DoNotOptimize(save::Decode(bytes));
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMicrosecond);

void BM_EncodeProgress(benchmark::State& state) {
    Game g;
    for (auto _ : state) benchmark::DoNotOptimize(save::EncodeProgress(g.player, true));
}
BENCHMARK(BM_EncodeProgress)->Unit(benchmark::kMicrosecond);

void BM_CopyProgress(benchmark::State& state) {
    Game g;
    for (auto _ : state) benchmark::DoNotOptimize(Record(g.player));
}
BENCHMARK(BM_CopyProgress)->Unit(benchmark::kMicrosecond);

// The file part of a save: write beside, flush, rename, flush the folder.
void BM_WriteFileAtomically(benchmark::State& state) {
    Game g;
    const std::vector<std::uint8_t> bytes = save::Encode(Record(g.player));
    for (auto _ : state) {
        if (!save::WriteFileAtomically(g.file(), bytes).ok) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_WriteFileAtomically)->Unit(benchmark::kMicrosecond);

void BM_ReadWholeFile(benchmark::State& state) {
    Game g;
    std::vector<std::uint8_t> bytes;
    for (auto _ : state) {
        if (!save::ReadWholeFile(g.file(), bytes).ok) state.SkipWithError("read failed");
    }
}
BENCHMARK(BM_ReadWholeFile)->Unit(benchmark::kMicrosecond);

} // namespace

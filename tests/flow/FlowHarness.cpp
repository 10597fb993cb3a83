/*
 * Boots the game for the flow tests, records what the flows ask for, and gives tests short ways to
 * drive the managers and read the results. On every boot SceneBuilt puts a recorder in front of
 * the screens the game has just installed, and TearDown takes it out again. The requests all land
 * in the one FlowTrace list, which the query methods search, so a test clears it before the step
 * it wants to observe. Managers are looked up afresh on each call, which keeps the accessors right
 * after a Reboot.
 */
#include "tests/flow/FlowHarness.h"

#include <algorithm>

#include "content/LevelCreator.h"
#include "flow/AdsManager.h"
#include "flow/EditorFlowManager.h"
#include "flow/FlowRequests.h"
#include "flow/FlowScreens.h"
#include "flow/GameFlowManager.h"
#include "flow/LevelFlowManager.h"
#include "flow/MyLevelsFlowManager.h"
#include "flow/PlayerData.h"
#include "flow/RemoteConfigManager.h"
#include "flow/SavedDataManager.h"
#include "flow/save/SaveFileIO.h"
#include "platform/Application.h"
#include "platform/services/Ads.h"
#include "platform/services/ServiceSettings.h"
#include "tests/flow/RecordingScreens.h"

namespace {
// Turns a manager pointer into a reference. A reference cannot stand for "missing", so a null is
// reported by name and the process ends there, rather than at some later use that says less.
template <class T>
T& need(T* manager, const char* name) {
    if (!manager) {
        ADD_FAILURE() << name << " is not registered";
        std::abort();
    }
    return *manager;
}

// The closing space is part of the prefix, so SaveLabels cuts it off along with the word.
const std::string SAVE_PREFIX = "SaveFile ";
} // namespace

FlowHarness::FlowHarness() = default;
FlowHarness::~FlowHarness() = default;

void FlowHarness::SetUp() {
    GameHarness::SetUp();
    // Started here, before the test boots anything, so the requests of the first boot are recorded
    // too.
    FlowTrace::Start();
    // The store link is recorded, never handed to a browser.
    platform::Application::setUrlOpener([](const std::string&) { return true; });
}

// The base class tears the game down while the recorder still exists, because the flows may call
// the screens until then. TearDown also works for a test that never booted, where there is no
// recorder.
void FlowHarness::TearDown() {
    platform::Application::setUrlOpener(nullptr);
    FlowTrace::Stop();
    FlowTrace::Clear();
    GameHarness::TearDown();
    // FlowScreens was handed a bare pointer to the recorder, so the wrapped screens go back in
    // before the recorder is destroyed on the next line; otherwise that pointer would dangle.
    if (p_screens) FlowScreens::Install(&p_screens->wrapped());
    p_screens.reset();
}

void FlowHarness::SceneBuilt() {
    // Every boot installs the game's screens afresh; the recording goes in front of them.
    p_screens = std::make_unique<RecordingScreens>(*FlowScreens::installed());
    // Comes after the line above has read installed(): the other way round the recorder would wrap
    // itself. Ownership stays with p_screens.
    FlowScreens::Install(p_screens.get());
}

void FlowHarness::BootReturning() {
    Boot();
    Reboot();
}

GameFlowManager& FlowHarness::game() { return need(GameFlowManager::instance(), "GameFlowManager"); }
LevelFlowManager& FlowHarness::level() { return need(LevelFlowManager::instance(), "LevelFlowManager"); }
// Goes through game(), so a missing GameFlowManager is reported before a missing PlayerData.
PlayerData& FlowHarness::player() { return need(game().playerData(), "PlayerData"); }
AdsManager& FlowHarness::ads() { return need(AdsManager::instance(), "AdsManager"); }
LevelCreator& FlowHarness::catalogue() { return need(LevelCreator::instance(), "LevelCreator"); }
RemoteConfigManager& FlowHarness::config() { return need(RemoteConfigManager::instance(), "RemoteConfigManager"); }
EditorFlowManager& FlowHarness::editor() { return need(EditorFlowManager::instance(), "EditorFlowManager"); }
MyLevelsFlowManager& FlowHarness::myLevels() { return need(MyLevelsFlowManager::instance(), "MyLevelsFlowManager"); }

const std::vector<std::string>& FlowHarness::Trace() const { return FlowTrace::calls(); }
void FlowHarness::ClearTrace() { FlowTrace::Clear(); }

// Needs the whole request with its arguments; "CreateLevel" alone does not match "CreateLevel
// false". Use AskedStartingWith for that.
bool FlowHarness::Asked(const std::string& call) const { return IndexOf(call) >= 0; }

bool FlowHarness::AskedStartingWith(const std::string& prefix) const {
    // Searching backwards from position 0 can only match at the very start, so this is a
    // starts-with test.
    return std::any_of(Trace().begin(), Trace().end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
}

int FlowHarness::Count(const std::string& call) const {
    return static_cast<int>(std::count(Trace().begin(), Trace().end(), call));
}

// With the trace A, B, A it gives 0 for A, 1 for B and -1 for C.
int FlowHarness::IndexOf(const std::string& call) const {
    const auto& t = Trace();
    auto it = std::find(t.begin(), t.end(), call);
    return it == t.end() ? -1 : static_cast<int>(it - t.begin());
}

// The request "SaveFile gameFlowManager soundEnable" gives the label "gameFlowManager
// soundEnable". Saves with the same label are all kept, so the size is the number of saves asked
// for.
std::vector<std::string> FlowHarness::SaveLabels() const {
    std::vector<std::string> labels;
    for (const std::string& call : Trace())
        if (call.rfind(SAVE_PREFIX, 0) == 0) labels.push_back(call.substr(SAVE_PREFIX.size()));
    return labels;
}

// Returns copies, so the result stays usable after ClearEvents.
std::vector<FlowHarness::Event> FlowHarness::Events(const std::string& name) const {
    std::vector<Event> found;
    for (const auto& e : platform::services::Analytics::sent())
        if (e.first == name) found.push_back(e);
    return found;
}

void FlowHarness::ClearEvents() { platform::services::Analytics::clearSent(); }

void FlowHarness::SetWorld(const std::string& world) { game().SetCurrentWorld(world); }

// Gives every mission the same result of 1000, and a `last` of 0 records nothing. Calling it again
// records the same missions once more.
void FlowHarness::CompleteMissions(const std::string& world, int last, int difficulty) {
    for (int m = 1; m <= last; ++m) player().CampaignMissionCompleted(world, m, difficulty, 1000);
}

int FlowHarness::LevelsIn(int missionID) { return catalogue().GetTotalLevelsInCampaignMission(missionID); }

// Skips straight to the last level: in a mission of five levels that is index 4. It stops before
// Continue, so any stars earned are still waiting to be handed out.
void FlowHarness::FinishMission(int missionID, std::int64_t result) {
    level().LevelSelected(missionID, LevelsIn(missionID) - 1);
    level().LevelCompleted(result);
}

int FlowHarness::TimeLimit(int missionID, int difficulty) {
    return catalogue().GetCampaignMissionTimeLimit(game().currentWorld(), missionID, difficulty);
}

int FlowHarness::RunwayPoints(int missionID, int difficulty) {
    return catalogue().GetRunwayCampaignMissionPoints(missionID, difficulty);
}

// Takes the first match in catalogue order, so the answer is the same on each call. Callers have
// to check for -1.
int FlowHarness::MissionWithLevels(int levels, int from) {
    for (const CampaignMissionData& m : catalogue().currentCampaignMissionsData())
        if (m.missionID() >= from && static_cast<int>(m.levelIDs().size()) >= levels) return m.missionID();
    return -1;
}

void FlowHarness::WatchAd() {
    Wait(platform::services::ServiceSettings::current().adLoadDelayMs + 100);
    // A failed ASSERT leaves only this helper; the test that called it runs on.
    ASSERT_TRUE(platform::services::Ads::isShowing()) << "no advertisement on screen";
    platform::services::Ads::FinishShowing();
}

void FlowHarness::AddSavedLevel(const std::string& name) {
    // The text gives rows, columns and then 4 x 4 = 16 tiles; a different number of tiles would no
    // longer fit the size.
    player().AddSaveLevelData(name, "square", "1horizontal", 4, 4, "4_4_w_b_b_w_w_b_b_w_w_b_b_w_w_w_w_w", 0, 0);
}

// Reads the file rather than the manager's memory. It has to return a value, so it uses EXPECT and
// hands back an empty SaveData when reading or decoding fails; the failure is still recorded.
SaveData FlowHarness::OnDisk() const {
    std::vector<std::uint8_t> bytes;
    const save::IoResult read = save::ReadWholeFile(SavedDataManager::SaveDestination(), bytes);
    EXPECT_TRUE(read.ok) << read.error;
    save::DecodeResult decoded = save::Decode(bytes);
    EXPECT_TRUE(decoded.data.has_value()) << decoded.error;
    return decoded.data.value_or(SaveData{});
}

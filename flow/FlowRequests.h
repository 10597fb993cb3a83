#pragma once
// What the flows ask of level play and the save file. Every request is null-safe, so the
// flows run in tools and tests whose scene lacks a piece; and while a trace is kept, each
// request is written to it as one line ("CreateLevel false", "SaveFile gameFlowManager
// levelCompleted"), so the flows' decisions can be followed without looking at pixels. The
// screens are reached through FlowScreens; a recording implementation of it writes its
// requests to the same trace ("PrepareForLevel false true false false").
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

class FlowTrace {
public:
    static void Start();
    static void Stop();
    static bool recording();
    static const std::vector<std::string>& calls();
    static void Clear();
    static void Record(const std::string& call);

    // "Name arg arg ...", bools as true/false.
    template <class... Args>
    static void Request(const char* name, const Args&... args) {
        if (!recording()) return;
        std::ostringstream line;
        line << name;
        ((line << ' ' << Word(args)), ...);
        Record(line.str());
    }

private:
    static std::string Word(bool value) { return value ? "true" : "false"; }
    static std::string Word(const std::string& value) { return value; }
    static std::string Word(const char* value) { return value; }
    template <class T>
    static std::string Word(const T& value) {
        std::ostringstream s;
        s << value;
        return s.str();
    }
};

// Level play: the board, the level timer and Runway.
class PlayRequests {
public:
    static void CreateLevel(bool isDisabled);
    static void RemoveLevel();
    static void ShowTutorial();
    // The board's completion with these points (0 for a skip).
    static void LevelCompleted(int pointsEarned);
    static std::string ExportColorField();
    static bool isLevelActive();
    static bool levelCompleted();
    static int totalPlayerColorSelections();

    static void PauseTimer();
    static void UnpauseTimer();
    // 0 when there is no timer.
    static int timerSecondsLeft();

    static void PauseRunway();
    static void UnpauseRunway();
    static void RunwayLevelQuit();
    static void RunwayNewLevelStarted(bool firstLevelInSeries, bool lastLevelInSeries);

    // Runway pauses its run; every other world the level timer.
    static void PausePlay(bool runway);
    static void ResumePlay(bool runway);
};

class SaveRequests {
public:
    // Writes the save file; a failure is logged by the save manager and play goes on.
    static void SaveFile(const std::string& caller);
};

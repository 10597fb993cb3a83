// glintmonkey: plays the real program (glintpuzzle --headless --script -) with the
// monkey's random stream over a pipe, for as long as asked, and checks after every event
// that the process is alive, answered every line, logged no error, shows no negative
// stars and left a save file that reads; a restart must bring back the stars on disk.
//
//   glintmonkey --game build/dev/app/glintpuzzle [--events N] [--seed S] [--screen WxH]
//               [--keep DIR] [--open-worlds] [--bytes]
// --open-worlds starts the game with a settings file that opens every world; --bytes adds
// lines of raw bytes that are not UTF-8.
//
// Exits 0 when the stream ran clean, 1 with the seed, the event and the last lines sent
// when it found a fault (the whole stream is in DIR/monkey.script), 2 on bad arguments.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "flow/save/SaveData.h"
#include "flow/save/SaveFileIO.h"
#include "tools/monkey/Monkey.h"

extern char** environ;

namespace {

using nlohmann::json;

struct Options {
    std::string game;
    long long events = 100000;
    std::uint64_t seed = 1;
    int width = 1080, height = 1920;
    std::string keep;
    bool openWorlds = false;
    bool rawBytes = false;
    std::string settings; // written by the run when openWorlds is set
};

const char* USAGE =
    "usage: glintmonkey --game PROGRAM [--events N] [--seed S] [--screen WxH] [--keep DIR] [--open-worlds] [--bytes]\n";

// The game as a child process: commands into its standard input, answers out of its
// standard output, its log into a file the monkey reads as it grows.
class Game {
public:
    bool Start(const Options& o, const std::string& dataDir, const std::string& logPath, std::string& why) {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) {
            why = std::strerror(errno);
            return false;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string screen = std::to_string(o.width) + "x" + std::to_string(o.height);
        std::vector<std::string> args = {o.game,     "--headless", "--data-dir", dataDir, "--screen",
                                         screen,     "--seed",     "12345",      "--script", "-"};
        if (!o.settings.empty()) {
            args.push_back("--settings");
            args.push_back(o.settings);
        }
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawn(&p_pid, o.game.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        if (rc != 0) {
            ::close(in[1]);
            ::close(out[0]);
            why = "cannot start " + o.game + ": " + std::strerror(rc);
            return false;
        }
        p_in = ::fdopen(in[1], "w");
        p_out = ::fdopen(out[0], "r");
        return p_in && p_out;
    }

    // One line in, one answer out; false when the game is gone.
    bool Send(const std::string& line, std::string& answer) {
        if (std::fputs((line + "\n").c_str(), p_in) < 0 || std::fflush(p_in) != 0) return false;
        return ReadLine(answer);
    }

    // Ends the game with "quit" and returns how it ended ("" = exit status 0).
    std::string Stop() {
        if (p_pid <= 0) return {};
        if (p_in) {
            std::fputs("quit\n", p_in);
            std::fclose(p_in);
            p_in = nullptr;
        }
        if (p_out) {
            std::string rest;
            while (ReadLine(rest)) {
            }
            std::fclose(p_out);
            p_out = nullptr;
        }
        int status = 0;
        ::waitpid(p_pid, &status, 0);
        p_pid = -1;
        if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0) return "exit status " + std::to_string(WEXITSTATUS(status));
        return {};
    }

    ~Game() { Stop(); }

private:
    bool ReadLine(std::string& line) {
        line.clear();
        for (int c; (c = std::fgetc(p_out)) != EOF;) {
            if (c == '\n') return true;
            line.push_back(static_cast<char>(c));
        }
        return false;
    }

    pid_t p_pid = -1;
    FILE* p_in = nullptr;
    FILE* p_out = nullptr;
};

class Run {
public:
    explicit Run(Options o) : p_o(std::move(o)) {}

    int Go() {
        namespace fs = std::filesystem;
        p_dir = p_o.keep.empty() ? (fs::temp_directory_path() / ("glintmonkey-" + std::to_string(::getpid()))).string()
                                 : p_o.keep;
        fs::create_directories(p_dir + "/data");
        p_logPath = p_dir + "/game.log";
        std::ofstream(p_logPath, std::ios::trunc).flush();
        p_script.open(p_dir + "/monkey.script", std::ios::trunc);
        if (p_o.openWorlds) {
            p_o.settings = p_dir + "/open-worlds.json";
            std::ofstream(p_o.settings) << monkey::openWorldsSettings().dump();
        }

        if (!StartGame()) return 1;
        monkey::Generator generator(p_o.seed, p_o.width, p_o.height, p_dir);
        generator.setRebootChance(1.0 / 2000);
        generator.setRawBytes(p_o.rawBytes);
        const auto query = [this](const std::string& line) {
            std::string answer;
            SendRaw(line, answer);
            return json::parse(answer, nullptr, false);
        };
        for (p_event = 0; p_event < p_o.events; ++p_event) {
            std::string answer;
            if (!SendRaw("state", answer)) return Fault("the game ended");
            const json state = json::parse(answer, nullptr, false);
            if (!state.is_object() || !state.value("ok", false)) return Fault("state answered " + answer);
            const monkey::Event e = generator.Next(state, query);
            p_kind = e.kind;
            for (const monkey::Line& line : e.lines) {
                if (line.text == monkey::REBOOT) {
                    p_script << line.text << "\n";
                    if (const std::string how = p_game.Stop(); !how.empty()) return Fault("the game ended with " + how);
                    if (!StartGame()) return 1;
                    std::string s;
                    if (!SendRaw("state", s)) return Fault("the game ended");
                    const json after = json::parse(s, nullptr, false);
                    if (p_haveSave && after.value("stars", -1) != p_savedStars)
                        return Fault("after a restart the game shows " + after["stars"].dump() +
                                     " stars, the save file held " + std::to_string(p_savedStars));
                    continue;
                }
                if (!SendRaw(line.text, answer)) return Fault("the game ended");
                const json a = json::parse(answer, nullptr, false);
                if (!a.is_object() || !a.contains("ok") || !a["ok"].is_boolean())
                    return Fault("not a protocol answer: " + answer);
                if (line.mustSucceed && !a["ok"].get<bool>()) return Fault("an aimed line was refused: " + answer);
            }
            if (const std::string err = NewErrorLine(); !err.empty()) return Fault("the game logged " + err);
            if (const std::string bad = CheckSave(); !bad.empty()) return Fault(bad);
            if (p_event % 10000 == 9999) std::cerr << "glintmonkey: " << p_event + 1 << " events\n";
        }
        if (const std::string how = p_game.Stop(); !how.empty()) return Fault("the game ended with " + how);
        std::cout << "glintmonkey: seed " << p_o.seed << ", " << p_o.events << " events, no fault\n";
        if (p_o.keep.empty()) std::filesystem::remove_all(p_dir);
        return 0;
    }

private:
    bool StartGame() {
        std::string why;
        if (!p_game.Start(p_o, p_dir + "/data", p_logPath, why)) {
            std::cerr << "glintmonkey: " << why << "\n";
            return false;
        }
        // The first answer marks the end of start-up: its log (a first start's "File not
        // found") is the expected answer to an empty folder, not a guard.
        std::string answer;
        if (!SendRaw("state", answer)) {
            Fault("the game ended during start-up");
            return false;
        }
        std::error_code ec;
        p_logRead = std::filesystem::file_size(p_logPath, ec);
        return true;
    }

    bool SendRaw(const std::string& line, std::string& answer) {
        p_script << line << "\n";
        p_recent.push_back(line);
        if (p_recent.size() > 30) p_recent.pop_front();
        return p_game.Send(line, answer);
    }

    // The first "[error]" line the game wrote since the last look, or "".
    std::string NewErrorLine() {
        std::ifstream log(p_logPath, std::ios::binary);
        log.seekg(static_cast<std::streamoff>(p_logRead));
        std::string found;
        for (std::string l; std::getline(log, l);) {
            p_logRead += l.size() + 1;
            if (found.empty() && l.rfind("[error]", 0) == 0) found = l;
        }
        return found;
    }

    std::string CheckSave() {
        const std::string path = p_dir + "/data/save.dat";
        if (!std::filesystem::exists(path)) return {};
        std::vector<std::uint8_t> bytes;
        const save::IoResult read = save::ReadWholeFile(path, bytes);
        if (!read.ok) return "save.dat does not read: " + read.error;
        const save::DecodeResult d = save::Decode(bytes);
        if (!d.data) return "save.dat does not decode: " + d.error;
        if (d.data->stars < 0) return "save.dat holds " + std::to_string(d.data->stars) + " stars";
        p_savedStars = d.data->stars;
        p_haveSave = true;
        return {};
    }

    int Fault(const std::string& what) {
        p_script.flush();
        std::cerr << "glintmonkey: FAULT: " << what << "\n  seed " << p_o.seed << ", event " << p_event << " ("
                  << p_kind << "), screen " << p_o.width << "x" << p_o.height << "\n  last lines sent:\n";
        for (const auto& l : p_recent) std::cerr << "    " << l.substr(0, 200) << "\n";
        std::cerr << "  the whole stream: " << p_dir << "/monkey.script, the game's log: " << p_logPath << "\n";
        return 1;
    }

    Options p_o;
    Game p_game;
    std::string p_dir, p_logPath, p_kind;
    std::ofstream p_script;
    std::deque<std::string> p_recent;
    std::uintmax_t p_logRead = 0;
    long long p_event = 0;
    std::int32_t p_savedStars = 0;
    bool p_haveSave = false;
};

} // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN); // a game that died shows as a failed write, not our death
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--game" && hasValue) o.game = argv[++i];
        else if (a == "--events" && hasValue) o.events = std::atoll(argv[++i]);
        else if (a == "--seed" && hasValue) o.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--keep" && hasValue) o.keep = argv[++i];
        else if (a == "--open-worlds") o.openWorlds = true;
        else if (a == "--bytes") o.rawBytes = true;
        else if (a == "--screen" && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 || o.height <= 0) {
                std::cerr << USAGE;
                return 2;
            }
        } else {
            std::cerr << USAGE;
            return 2;
        }
    }
    if (o.game.empty() || o.events <= 0) {
        std::cerr << USAGE;
        return 2;
    }
    return Run(o).Go();
}

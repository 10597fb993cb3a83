/*
 * Finds out which accelerated renderer SDL opens, and what OpenGL reports behind it, in a forked
 * child whose driver memory and crashes stay out of the parent. The child runs the given function
 * and writes two lines into a pipe, the renderer and then the GL strings. The parent collects them
 * in finish(), which also reaps the child, so start() must come first and one object runs one
 * child at a time. The two sides share only the pipe and the exit status.
 */
#include "platform/backend/sdl/RendererProbe.h"

#include <SDL.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace platform::sdl {
namespace {

// However long the parent waits, a child stuck in a driver does not outlive this.
constexpr unsigned CHILD_SECONDS_AT_MOST = 30;

// A line break inside a driver's string would add a third line, and finish() accepts exactly two.
std::string oneLine(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return s;
}

// A write may take only part of the text, so this loops. On an error it gives up silently; the
// parent then sees an incomplete answer and reports Failed.
void writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

void toDevNull(int fd) {
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null < 0) return;
    ::dup2(null, fd);
    ::close(null);
}

} // namespace

std::string glRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // Comparing six characters also accepts SDL's "opengles" and "opengles2".
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return "";
    // The renderer's context is current now: ask OpenGL what draws.
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned GL_VENDOR_NAME = 0x1F00, GL_RENDERER_NAME = 0x1F01;
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!get) return "";
    const unsigned char* vendor = get(GL_VENDOR_NAME);
    const unsigned char* name = get(GL_RENDERER_NAME);
    if (!name) return "";
    return (vendor ? reinterpret_cast<const char*>(vendor) + std::string(" / ") : std::string()) +
           reinterpret_cast<const char*>(name);
}

RendererAnswer askAcceleratedRenderer() {
    RendererAnswer answer;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return answer;
    SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 64, 64,
                                          SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return answer;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return answer;
    answer.renderer = info.name;
    answer.gl = glRendererOf(renderer);
    return answer;
}

ChildProbe::~ChildProbe() {
    if (p_pid > 0) {
        ::kill(p_pid, SIGKILL);
        // A signal can interrupt the wait, and giving up then would leave a zombie.
        while (::waitpid(p_pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    if (p_read >= 0) ::close(p_read);
}

bool ChildProbe::start(const std::function<RendererAnswer()>& ask, bool quiet) {
    if (p_pid > 0) return false;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (pid == 0) {
        // The child: nothing it prints may reach the parent's output (the automation
        // protocol may be on it), and it never reads the parent's input.
        ::close(fds[0]);
        toDevNull(STDIN_FILENO);
        toDevNull(STDOUT_FILENO);
        if (quiet) toDevNull(STDERR_FILENO);
        // Handlers inherited from the parent must not run here, and the alarm below ends a stuck
        // child only if SIGALRM has its default action.
        for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGALRM, SIGPIPE}) ::signal(sig, SIG_DFL);
        ::alarm(CHILD_SECONDS_AT_MOST);
        const RendererAnswer answer = ask();
        writeAll(fds[1], oneLine(answer.renderer) + "\n" + oneLine(answer.gl) + "\n");
        ::_exit(0);
    }
    ::close(fds[1]);
    p_pid = pid;
    p_read = fds[0];
    return true;
}

ChildProbe::End ChildProbe::finish(int timeoutMs, RendererAnswer& answer) {
    if (p_pid <= 0) return End::NotStarted;
    using Clock = std::chrono::steady_clock;
    // One fixed deadline, so interrupted polls and partial reads do not extend the wait.
    const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string text;
    bool ended = false, timedOut = false;
    while (!ended) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        // Also keeps a negative number from poll(), which would take it as no time limit.
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{p_read, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) {
            timedOut = true;
            break;
        }
        if (ready < 0) break;
        char buffer[512];
        const ssize_t n = ::read(p_read, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // End of file can arrive because start() closed the parent's copy of the write end. The
        // size is tested before appending, so the text stays within 4096 + 512 bytes.
        if (n <= 0 || text.size() > 4096) ended = true; // end of the answer (or not one)
        else text.append(buffer, static_cast<std::size_t>(n));
    }
    if (timedOut) ::kill(p_pid, SIGKILL);
    int status = 0;
    while (::waitpid(p_pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Once reaped, the number may be given to another process; clearing it keeps the destructor
    // from killing that one and lets start() run again.
    p_pid = -1;
    ::close(p_read);
    p_read = -1;
    if (timedOut) return End::TimedOut;
    const std::size_t first = text.find('\n');
    // The second newline must be the last byte. For "opengl\nA / B\n" (13 bytes) first is 6 and
    // the second is at 12, so gl is the 13 - 6 - 2 = 5 characters from 7. Two bare newlines are
    // whole too: no renderer opened.
    const bool whole = first != std::string::npos && text.find('\n', first + 1) == text.size() - 1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !whole) return End::Failed;
    answer.renderer = text.substr(0, first);
    answer.gl = text.substr(first + 1, text.size() - first - 2);
    return End::Answered;
}

} // namespace platform::sdl

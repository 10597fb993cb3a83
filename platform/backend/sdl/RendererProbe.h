#pragma once
// Asking OpenGL what draws, in a short child process. Creating a GL context loads the
// driver (for a software rasteriser: its compiler, tens of megabytes) and that stays mapped
// in the process that asked; asked from a child, it goes when the child exits, and a driver
// that crashes or hangs takes only the child with it.
//
// The child is made by fork() without exec, so it is the same program and needs no helper
// file; it must be started before SDL's video system in the parent (it starts its own), and
// it ends with _exit, so nothing of the parent's is flushed or destroyed twice.
#include <functional>
#include <string>

#include <sys/types.h>

struct SDL_Renderer;

namespace platform::sdl {

struct RendererAnswer {
    std::string renderer; // SDL's name for the accelerated renderer; empty: none opened
    std::string gl;       // "vendor / renderer" where it is OpenGL (ES); empty otherwise
};

// What the accelerated renderer is, asked in this process: starts SDL's video system,
// opens a hidden window and SDL's accelerated renderer on it. Leaves all of it open (it is
// meant for the child, whose exit closes everything at once).
RendererAnswer askAcceleratedRenderer();

// The GL vendor and renderer of an SDL renderer drawing with OpenGL or OpenGL ES (its
// context current), "vendor / renderer"; empty for any other.
std::string glRendererOf(SDL_Renderer* renderer);

class ChildProbe {
public:
    enum class End {
        Answered,
        Failed,   // crashed, or ended without an answer
        TimedOut, // killed after the time allowed
        NotStarted,
    };

    ChildProbe() = default;
    ~ChildProbe(); // a child still running is killed and reaped
    ChildProbe(const ChildProbe&) = delete;
    ChildProbe& operator=(const ChildProbe&) = delete;

    // Runs `ask` in a child. Its standard output goes to /dev/null, and so does its
    // standard error when `quiet`. False when no child could be made.
    bool start(const std::function<RendererAnswer()>& ask, bool quiet);
    bool started() const { return p_pid > 0; }
    // Waits up to `timeoutMs` for the answer; the child has ended (or was killed) when this
    // returns.
    End finish(int timeoutMs, RendererAnswer& answer);

private:
    pid_t p_pid = -1;
    int p_read = -1; // the answer comes through this pipe
};

} // namespace platform::sdl

#!/usr/bin/env python3
"""Start-up time and peak memory of the game against the bare baseline (docs/PERFORMANCE.md).

    tools/baseline/measure.py [--build build/release] [--runs 21] [--window] [--other GAME]

Each case is started RUNS times; the figures are the median wall time from the start of
the process to its exit (the game quits after its first frame) and the median peak
resident memory (the child's own ru_maxrss, as /usr/bin/time -v reports it; that counts a
child the game waited for too, such as the one asking OpenGL on a first start where the
kernel offers a GPU). --window
measures the window cases under the X display in DISPLAY (start Xvfb first); a first
start there finds out the drawing path, a returning one has it remembered. --other names a
second game program (an earlier build, say): each game case then runs it too, alternating
run by run with this build's, so a change in the machine's load touches both alike. The CPU
time (user + system, children included) is the median of the same runs.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(argv, stdin_text, env):
    with tempfile.TemporaryFile() as stdin:
        stdin.write(stdin_text.encode())
        stdin.seek(0)
        start = time.perf_counter()
        p = subprocess.Popen(argv, stdin=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        _, status, usage = os.wait4(p.pid, 0)
        elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{argv[0]} failed with status {status}")
    return elapsed * 1000.0, usage.ru_maxrss, (usage.ru_utime + usage.ru_stime) * 1000.0


def case(label, argv, stdin_text, runs, env, fresh_data=None, other=None):
    """[(median wall ms, median peak KiB)]; with `other` (a program standing in for argv[0])
    a second pair for it, the runs alternating."""
    programs = [argv] + ([[other] + argv[1:]] if other else [])
    times, rss, cpu = [[] for _ in programs], [[] for _ in programs], [[] for _ in programs]
    for _ in range(runs):
        for i, program in enumerate(programs):
            data = None
            if fresh_data is not None:
                data = tempfile.mkdtemp(prefix="glint-measure-")
                if fresh_data:  # a returning start: the data folder of one earlier run
                    shutil.copytree(fresh_data, data, dirs_exist_ok=True)
                argv_run = [a.replace("DATA", data) for a in program]
            else:
                argv_run = program
            t, m, c = run_once(argv_run, stdin_text, env)
            times[i].append(t)
            rss[i].append(m)
            cpu[i].append(c)
            if data:
                shutil.rmtree(data)
    results = []
    for i, _ in enumerate(programs):
        t, m, c = statistics.median(times[i]), statistics.median(rss[i]), statistics.median(cpu[i])
        name = label if i == 0 else f"  the same, {other}"
        print(f"{name:<44} {t:8.1f} ms  (min {min(times[i]):.1f})  CPU {c:6.1f} ms  {m / 1024:7.1f} MiB peak")
        results.append((t, m))
    return results


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build/release")
    ap.add_argument("--runs", type=int, default=21)
    ap.add_argument("--window", action="store_true")
    ap.add_argument("--other", help="a second game program measured in the same runs")
    a = ap.parse_args()
    game = os.path.join(a.build, "app", "glintpuzzle")
    base = os.path.join(a.build, "tools", "baseline", "glintbaseline")
    env = dict(os.environ, GLINT_NO_BROWSER="1")

    # A returning start needs a data folder with a save file in it, and in a window the
    # drawing path the first start found (window-renderer.txt).
    seeded = tempfile.mkdtemp(prefix="glint-measure-seed-")
    if a.window:
        if not os.environ.get("DISPLAY"):
            sys.exit("--window needs DISPLAY (e.g. Xvfb :57 & DISPLAY=:57)")
        run_once([game, "--data-dir", seeded, "--script", "-"], "wait 100\nquit\n",
                 dict(env, SDL_AUDIODRIVER="dummy"))
    else:
        run_once([game, "--headless", "--data-dir", seeded, "--script", "-"], "wait 100\nquit\n", env)

    results = {}
    if not a.window:
        results["base"] = case("headless baseline (init + one frame)", [base, "--headless"], "", a.runs, env)
        results["first"] = case("headless game, first start", [game, "--headless", "--data-dir", "DATA", "--script", "-"],
                                "quit\n", a.runs, env, fresh_data="", other=a.other)
        results["return"] = case("headless game, returning start",
                                 [game, "--headless", "--data-dir", "DATA", "--script", "-"], "quit\n", a.runs, env,
                                 fresh_data=seeded, other=a.other)
        results["pbase"] = case("headless baseline, one frame to PNG",
                                [base, "--headless", "--png", "/tmp/glint-measure-base.png"], "", a.runs, env)
        results["pgame"] = case("headless game, first frame to PNG",
                                [game, "--headless", "--data-dir", "DATA", "--script", "-"],
                                "screenshot /tmp/glint-measure-game.png\nquit\n", a.runs, env, fresh_data=seeded,
                                other=a.other)
        pairs = [("first", "base"), ("return", "base"), ("pgame", "pbase")]
    else:
        env["SDL_AUDIODRIVER"] = "dummy"
        results["wbase"] = case("window baseline (open + one frame)", [base], "", a.runs, env)
        # "quit" is answered on the loop's second pass, once the first frame is on screen;
        # "wait 1" first lets a second pass open the sound device (and closing it again).
        results["wfirst"] = case("window game, first start, first frame",
                                 [game, "--data-dir", "DATA", "--script", "-"], "quit\n", a.runs, env,
                                 fresh_data="", other=a.other)
        results["wreturn"] = case("window game, returning start, first frame",
                                  [game, "--data-dir", "DATA", "--script", "-"], "quit\n", a.runs, env,
                                  fresh_data=seeded, other=a.other)
        soft = dict(env, GLINT_RENDERER="software")
        results["wsoft"] = case("window game, returning, software fill forced",
                                [game, "--data-dir", "DATA", "--script", "-"], "quit\n", a.runs, soft,
                                fresh_data=seeded, other=a.other)
        results["wsound"] = case("window game, returning, and the sound device",
                                 [game, "--data-dir", "DATA", "--script", "-"], "wait 1\nquit\n", a.runs, env,
                                 fresh_data=seeded, other=a.other)
        pairs = [("wfirst", "wbase"), ("wreturn", "wbase"), ("wsoft", "wbase"), ("wsound", "wbase")]
    for g, b in pairs:
        tb, mb = results[b][0]
        for i, (tg, mg) in enumerate(results[g]):
            which = "" if i == 0 else f" ({a.other})"
            print(f"{g} / {b}{which}: time x{tg / tb:.2f} (goal 1.3), memory x{mg / mb:.2f} (goal 1.5)")
    shutil.rmtree(seeded)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Whole-process time of big dispatch passes, in paired runs.

    cmake --build build-bench --target runkanvo kanvo_peak_memory
    bench/passes.py build-bench [rounds] [sizes...]

Each round runs the program (offscreen, in a scratch folder, the Client Manager open as at any
start) once with an event script that only closes the canvas (the start-up) and once per case
and size; the order of the runs rotates from round to round. The cases:

  responses  one "respond" event of N response lines that name no method: one pass of N
             response lines, shown in the Response Q list and the session log
  script     openApp opens a script of N requests that all fail: one batch of N requests, then
             one pass of N result lines ("Error: ..."), in the Result list and the session log

For each case it prints, per size, the median whole-process time, the median time beyond the
start-up (the median start-up taken away), the median peak memory (maximum resident set of the
program alone, measured through kanvo_peak_memory) and,
against the smallest size, the ratio of the times beyond start-up: the ratio of the medians,
and in brackets the lowest and highest ratio of one round's two runs (each less the median
start-up). A start-up varies by a few milliseconds from run to run, which is as much as a
small pass costs, so the rounds' ratios spread widely; the ratio of the medians is the one
to read.
"""
import os
import statistics
import sys
import tempfile

import peak


def ratio_of(beyond, base):
    """The ratio of the medians; none when the smaller pass was lost in the start-up's noise
    (more rounds are needed then)."""
    below = statistics.median(base)
    return f"{statistics.median(beyond) / below:.2f}" if below > 0 else "— (more rounds)"


def write(path, text):
    with open(path, "w") as stream:
        stream.write(text)


def events_for(folder, case, lines):
    """The event script of one case and size, written once."""
    path = os.path.join(folder, f"{case}-{lines}.events")
    if os.path.exists(path):
        return path
    if case == "start":
        write(path, "close\n")
    elif case == "responses":
        words = " ".join(f"r{i % 977}" for i in range(lines))
        write(path, f"respond {words}\nclose\n")
    else:
        script = os.path.join(folder, f"failing-{lines}.kvs")
        write(script, "Kanvo script file\n" + "".join(f"p{i % 97} nosuch {i};\n"
                                                     for i in range(lines)))
        write(path, f"answer {script}\nselect 2\nclose\n")
    return path


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    sizes = [int(n) for n in sys.argv[3:]] or [2000, 20000]
    cases = ["responses", "script"]
    program = [os.path.join(build, "driver", "runkanvo")]
    with tempfile.TemporaryDirectory() as folder:
        runtime = os.path.join(folder, "runtime")
        os.mkdir(runtime, 0o700)
        # The state folder too is the run's own: no request history of the user's is read.
        environment = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=runtime,
                           XDG_STATE_HOME=runtime)
        environment.pop("DISPLAY", None)
        environment.pop("WAYLAND_DISPLAY", None)
        runs = [("start", 0)] + [(case, n) for case in cases for n in sizes]
        times = {run_: [] for run_ in runs}
        memory = {run_: [] for run_ in runs}
        for round_ in range(rounds):
            order = runs[round_ % len(runs):] + runs[:round_ % len(runs)]
            for case, n in order:
                environment["KANVO_CANVAS_EVENTS"] = events_for(folder, case, n)
                seconds, kilobytes = peak.run(build, program, environment, folder)
                times[(case, n)].append(seconds)
                memory[(case, n)].append(kilobytes)
        start = times[("start", 0)]
        base_start = statistics.median(start)
        print(f"start-up: {statistics.median(start) * 1e3:.1f} ms "
              f"({min(start) * 1e3:.1f}–{max(start) * 1e3:.1f}), "
              f"{statistics.median(memory[('start', 0)]) / 1024:.1f} MiB, {rounds} rounds")
        print("| case | lines | whole process | beyond start-up | peak memory | "
              f"beyond start-up / {sizes[0]} lines |")
        print("|---|---|---|---|---|---|")
        for case in cases:
            base = [t - base_start for t in times[(case, sizes[0])]]
            for n in sizes:
                beyond = [t - base_start for t in times[(case, n)]]
                ratios = [b / a for a, b in zip(base, beyond) if a > 0]
                spread = f"({min(ratios):.2f}–{max(ratios):.2f})" if ratios else ""
                print(f"| {case} | {n} | {statistics.median(times[(case, n)]) * 1e3:.1f} ms | "
                      f"{statistics.median(beyond) * 1e3:.1f} ms | "
                      f"{statistics.median(memory[(case, n)]) / 1024:.1f} MiB | "
                      f"{ratio_of(beyond, base)} {spread} |")


if __name__ == "__main__":
    main()

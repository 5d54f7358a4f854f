#!/usr/bin/env python3
"""Two builds of the program side by side, whole process, in paired runs.

    bench/variants.py PROGRAM_A PROGRAM_B [pairs]

Each pair runs both programs, the order alternating from pair to pair, on two sessions played
offscreen in a scratch copy of demo/:

- "start-up": from start to a closed canvas (an event script that only closes the canvas);
- "big picture": openApp opens a script of 10 000 circles, lines and texts with one
  draggable circle on top; the circle is dragged three times, the view zoomed in and out, and
  the canvas closed.

Prints, per session, the median wall time, processor time (user and system) and peak memory
(resident set) of each program, the ratios B / A per pair of the wall and the processor times
(median, with the lowest and highest pair) and how many pairs B won. On a shared machine the
processor time is the steadier of the two: waiting for the processor does not count in it. A
variant is, for instance, the program linked with another allocator.
"""
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def big_script(path, count=10000):
    """A script of count elements on a fixed pseudo-random layout, and a draggable knob."""
    state = 42
    lines = ["Kanvo script file"]
    names = []
    body = []
    for i in range(count):
        state = (state * 6364136223846793005 + 1442695040888963407) % (1 << 64)
        x = -95 + 190 * ((state >> 11) % 1000) / 1000
        y = -95 + 190 * ((state >> 31) % 1000) / 1000
        size = 1 + (state >> 50) % 5
        name = f"e{i}"
        names.append(name)
        kind = i % 3
        shape = (f"circle {size}" if kind == 0 else
                 f"figure -{size}j0 {size}j{size / 2}" if kind == 1 else f'text "n{i}"')
        body.append(f"{name} pos {x:.2f}j{y:.2f}, {shape};")
    lines.append("root link " + " ".join(names) + " knob;")
    lines.extend(body)
    lines.append("knob circle 4, drag on, colour red;")
    with open(path, "w") as stream:
        stream.write("\n".join(lines) + "\n")


SESSIONS = {
    "start-up": "close\n",
    "big picture": ("answer big.kvs\nselect 2\ndrag knob 20j10\ndrag knob -30j5\n"
                    "drag knob 0j0\nzoom in\nzoom out\nclose\n"),
}


def run(program, events, folder, environment):
    """Wall seconds, processor seconds and peak resident kilobytes of one whole run."""
    env = dict(environment, KANVO_CANVAS_EVENTS=events)
    start = time.perf_counter()
    child = subprocess.Popen([program], env=env, cwd=folder, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{program} ended with status {status} on {events}")
    return seconds, usage.ru_utime + usage.ru_stime, usage.ru_maxrss


def shown(seconds):
    return f"{statistics.median(seconds) * 1e3:.1f} ms"


def spread(ratios):
    return f"{statistics.median(ratios):.2f} ({min(ratios):.2f}–{max(ratios):.2f})"


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    programs = [os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])]
    pairs = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    with tempfile.TemporaryDirectory() as scratch:
        folder = os.path.join(scratch, "demo")
        shutil.copytree(os.path.join(top, "demo"), folder,
                        ignore=shutil.ignore_patterns("snapshots"))
        big_script(os.path.join(folder, "big.kvs"))
        runtime = os.path.join(scratch, "runtime")
        os.mkdir(runtime, 0o700)
        environment = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=runtime)
        environment.pop("DISPLAY", None)
        environment.pop("WAYLAND_DISPLAY", None)
        print("| session | pairs | wall A | wall B | B / A | processor A | processor B | B / A "
              "| B faster | peak memory A | peak memory B |")
        print("|---|---|---|---|---|---|---|---|---|---|---|")
        for session, text in SESSIONS.items():
            events = os.path.join(scratch, session.replace(" ", "-") + ".events")
            with open(events, "w") as stream:
                stream.write(text)
            for program in programs:  # warm the file cache
                run(program, events, folder, environment)
            times, cpu, memory = [[], []], [[], []], [[], []]
            ratios, cpu_ratios = [], []
            for pair in range(pairs):
                order = (0, 1) if pair % 2 == 0 else (1, 0)
                got = {}
                for which in order:
                    got[which] = run(programs[which], events, folder, environment)
                for which in (0, 1):
                    times[which].append(got[which][0])
                    cpu[which].append(got[which][1])
                    memory[which].append(got[which][2])
                ratios.append(got[1][0] / got[0][0])
                cpu_ratios.append(got[1][1] / got[0][1])
            won = sum(1 for r in cpu_ratios if r < 1)
            print(f"| {session} | {pairs} | {shown(times[0])} | {shown(times[1])} | "
                  f"{spread(ratios)} | {shown(cpu[0])} | {shown(cpu[1])} | {spread(cpu_ratios)} "
                  f"| {won} of {pairs} | {statistics.median(memory[0]) / 1024:.1f} MiB | "
                  f"{statistics.median(memory[1]) / 1024:.1f} MiB |")


if __name__ == "__main__":
    main()

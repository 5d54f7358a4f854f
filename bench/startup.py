#!/usr/bin/env python3
"""Start-up of the program beside a plain toolkit program, in paired runs.

    cmake --build build-bench --target runkanvo kanvo_startup_yardstick
    bench/startup.py build-bench [pairs] [--x]

Each pair runs the yardstick (one window with a line of text, ended after its first paint) and
then the program (its whole process, from start to a closed canvas: an event script that only
closes the canvas), both on the offscreen platform, in a scratch folder; the order within a
pair alternates. Prints the median time of each and the ratio program / yardstick per pair:
its median, with the lowest and highest pair. With --x both run on the X server DISPLAY
names instead of offscreen.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time


def timed(command, environment, folder):
    start = time.perf_counter()
    subprocess.run(command, env=environment, cwd=folder, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    on_x = "--x" in sys.argv[2:]
    words = [word for word in sys.argv[1:] if word != "--x"]
    build = os.path.abspath(words[0])
    pairs = int(words[1]) if len(words) > 1 else 40
    if on_x and not os.environ.get("DISPLAY"):
        sys.exit("--x needs DISPLAY to name an X server")
    program = [os.path.join(build, "driver", "runkanvo")]
    yardstick = [os.path.join(build, "bench", "kanvo_startup_yardstick")]
    with tempfile.TemporaryDirectory() as folder:
        events = os.path.join(folder, "close.events")
        with open(events, "w") as stream:
            stream.write("close\n")
        runtime = os.path.join(folder, "runtime")
        os.mkdir(runtime, 0o700)
        # The state folder is the run's own, so the user's request history is not read.
        environment = dict(os.environ, QT_QPA_PLATFORM="xcb" if on_x else "offscreen",
                           XDG_RUNTIME_DIR=runtime, XDG_STATE_HOME=runtime,
                           KANVO_CANVAS_EVENTS=events)
        if not on_x:
            environment.pop("DISPLAY", None)
        environment.pop("WAYLAND_DISPLAY", None)
        for _ in range(3):  # warm the file cache
            timed(yardstick, environment, folder)
            timed(program, environment, folder)
        ours, theirs, ratios = [], [], []
        for pair in range(pairs):
            if pair % 2 == 0:
                a = timed(yardstick, environment, folder)
                b = timed(program, environment, folder)
            else:
                b = timed(program, environment, folder)
                a = timed(yardstick, environment, folder)
            theirs.append(a)
            ours.append(b)
            ratios.append(b / a)
    print(f"| pairs | runkanvo | yardstick | runkanvo / yardstick |")
    print(f"|---|---|---|---|")
    print(f"| {pairs} | {statistics.median(ours) * 1e3:.1f} ms | "
          f"{statistics.median(theirs) * 1e3:.1f} ms | {statistics.median(ratios):.2f} "
          f"({min(ratios):.2f}–{max(ratios):.2f}) |")


if __name__ == "__main__":
    main()

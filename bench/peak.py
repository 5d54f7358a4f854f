"""The whole-process time and peak memory of one run, as the system counts them.

A process's peak resident size starts from that of the process it was forked from and is kept
across exec, so a program forked straight from a Python driver would be charged the driver's
pages. Runs go through kanvo_peak_memory (bench/PeakMemory.cpp), a small launcher whose own
pages are few, which prints the program's peak.
"""
import os
import subprocess
import sys


def launcher(build):
    """The launcher built beside the benchmarks in the build folder \\p build."""
    path = os.path.join(build, "bench", "kanvo_peak_memory")
    if not os.access(path, os.X_OK):
        sys.exit(f"{path} is missing: cmake --build {build} --target kanvo_peak_memory")
    return path


def run(build, command, environment, folder):
    """Seconds and peak resident kibibytes of one whole run of \\p command."""
    done = subprocess.run([launcher(build)] + list(command), env=environment, cwd=folder,
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    line = done.stdout.strip().splitlines()[-1] if done.stdout.strip() else ""
    fields = dict(part.split("=", 1) for part in line.split() if "=" in part)
    if done.returncode != 0 or "peak_kib" not in fields:
        sys.exit(f"{command} in {folder}: exit status {done.returncode}")
    return float(fields["seconds"]), int(fields["peak_kib"])

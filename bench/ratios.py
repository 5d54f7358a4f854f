#!/usr/bin/env python3
"""Ratio tables from a benchmark program's JSON output.

    kanvo_bench_script --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
        --benchmark_format=json > script.json
    bench/ratios.py script.json openScript floor bareSplit

For every size (the part of a benchmark's name after the first "/") the first measure is set
against each of the others: repetition i of one against repetition i of the other, so that
with random interleaving every ratio compares two runs made close together. Prints the median
time of each measure and, per ratio, the median with the lowest and highest ratio seen.
"""
import json
import statistics
import sys
from collections import defaultdict

SCALE = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def runs(path):
    """{measure: {size: [seconds per iteration, by repetition]}} of the plain runs."""
    with open(path) as stream:
        report = json.load(stream)
    found = defaultdict(lambda: defaultdict(dict))
    for run in report["benchmarks"]:
        if run.get("run_type") != "iteration" or run.get("error_occurred"):
            continue
        name = run["run_name"].replace("/manual_time", "").replace("/real_time", "")
        name = name.split("/iterations:")[0]
        measure, _, size = name.partition("/")
        seconds = run["real_time"] * SCALE[run["time_unit"]]
        found[measure][size][run.get("repetition_index", 0)] = seconds
    return found


def order(size):
    """Sizes in lines before sizes in megabytes, each by number."""
    number, _, unit = size.partition("_")
    try:
        return (unit.startswith("MB"), float(number))
    except ValueError:
        return (True, float("inf"))


def shown(seconds):
    for unit, factor in (("s", 1.0), ("ms", 1e-3), ("µs", 1e-6)):
        if seconds >= factor:
            return f"{seconds / factor:.3g} {unit}"
    return f"{seconds / 1e-9:.3g} ns"


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    found = runs(sys.argv[1])
    first, others = sys.argv[2], sys.argv[3:]
    measures = [first] + others
    head = ["size"] + measures + [f"{first} / {other}" for other in others]
    print("| " + " | ".join(head) + " |")
    print("|" + "---|" * len(head))
    for size in sorted(found[first], key=order):
        row = [size.replace("_", " ")]
        for measure in measures:
            times = list(found[measure].get(size, {}).values())
            row.append(shown(statistics.median(times)) if times else "-")
        for other in others:
            mine, theirs = found[first][size], found[other].get(size, {})
            ratios = [mine[i] / theirs[i] for i in mine if i in theirs]
            if not ratios:
                row.append("-")
                continue
            row.append(f"{statistics.median(ratios):.2f} ({min(ratios):.2f}–{max(ratios):.2f})")
        print("| " + " | ".join(row) + " |")


if __name__ == "__main__":
    main()

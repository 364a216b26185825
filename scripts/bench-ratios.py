#!/usr/bin/env python3
"""Runs the engine benchmark with JSON output and prints, per case, the nanoseconds per
evaluation of every variant and the ratios Curvix/Native (column by column) and
CurvixBlock/Native (as the curve drawing evaluates) against their goals. The path column says
how CurvixBlock evaluated: in blocks, or column by column where the definition does not qualify.

Usage: scripts/bench-ratios.py BENCHMARK_PROGRAM [extra benchmark arguments...]
       scripts/bench-ratios.py --json FILE       (a saved --benchmark_format=json run)

Pass --benchmark_repetitions=N for medians of N runs, which a busy machine needs.

Exits 1 when a ratio misses its goal, or when the variants of a case disagree about how many
points of the sweep are undefined.
"""

import json
import subprocess
import sys

# Column by column; E7 carries state from one evaluation to the next and never takes blocks.
COLUMN_GOALS = {"E1": 1.2, "E2": 9, "E3": 9, "E4": 1.4, "E5": 1.2, "E6": 6, "E7": 5}
BLOCK_GOALS = {"E1": 1.05, "E2": 3.0, "E3": 1.5, "E4": 1.10, "E5": 1.05, "E6": 3.0}


def load(argv):
    if len(argv) >= 3 and argv[1] == "--json":
        with open(argv[2], encoding="utf-8") as handle:
            return json.load(handle)
    if len(argv) < 2:
        sys.exit(__doc__)
    command = [argv[1], "--benchmark_format=json"] + argv[2:]
    completed = subprocess.run(command, check=True, capture_output=True, text=True)
    return json.loads(completed.stdout)


def ns_per_eval(run):
    if "ns_per_eval" in run:
        return float(run["ns_per_eval"])
    return 1e9 / float(run["items_per_second"])


def main(argv):
    report = load(argv)
    # With --benchmark_repetitions the medians are used, otherwise the single runs.
    runs = report["benchmarks"]
    medians = [r for r in runs if r.get("aggregate_name") == "median"]
    chosen = medians if medians else [r for r in runs if r.get("run_type", "iteration") == "iteration"]
    table = {}
    undefined = {}
    paths = {}
    for run in chosen:
        name = run.get("run_name", run["name"])
        if "/" not in name or run.get("error_occurred"):
            continue
        variant, case = name.split("/", 1)
        table.setdefault(case, {})[variant] = ns_per_eval(run)
        if variant == "CurvixBlock" and run.get("label"):
            paths[case] = run["label"]
        undefined.setdefault(case, {})[variant] = run.get("undefined_per_sweep")

    variants = ["Curvix", "CurvixBlock", "Native", "muparser", "CurvixNamed"]
    print(f"{'case':<6}{'path':>8}" + "".join(f"{v + ' ns':>16}" for v in variants)
          + f"{'Curvix/Native':>15}{'goal':>6}{'Block/Native':>14}{'goal':>6}  verdict")
    failed = False
    for case in sorted(table):
        times = table[case]
        cells = "".join(f"{times[v]:>16.2f}" if v in times else f"{'-':>16}" for v in variants)
        verdicts = []
        ratio_cells = ""
        for variant, goals, label in (("Curvix", COLUMN_GOALS, "column"),
                                      ("CurvixBlock", BLOCK_GOALS, "block")):
            width = 15 if label == "column" else 14
            ratio_text, goal_text = f"{'-':>{width}}", f"{'-':>6}"
            if variant in times and "Native" in times:
                ratio = times[variant] / times["Native"]
                ratio_text = f"{ratio:>{width}.2f}"
                if case in goals:
                    goal_text = f"{goals[case]:>6.2f}"
                    met = ratio <= goals[case]
                    verdicts.append(f"{label} {'met' if met else 'MISSED'}")
                    failed |= not met
            ratio_cells += ratio_text + goal_text
        counts = {v: c for v, c in undefined[case].items() if c is not None}
        if len(set(counts.values())) > 1:
            verdicts.append("undefined counts differ: " + ", ".join(
                f"{v} {c:g}" for v, c in sorted(counts.items())))
            failed = True
        path = f"{paths.get(case, ''):>8}"
        print(f"{case:<6}{path}{cells}{ratio_cells}  {', '.join(verdicts)}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

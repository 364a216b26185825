#!/usr/bin/env python3
"""Runs a benchmark program with JSON output and prints, per case, the nanoseconds per
evaluation of every variant and the ratio Curvix/Native against its goal. The path column says
how the Curvix variant evaluated, as the curve drawing would: in blocks or column by column.

Usage: scripts/bench-ratios.py BENCHMARK_PROGRAM [extra benchmark arguments...]
       scripts/bench-ratios.py --json FILE       (a saved --benchmark_format=json run)

Pass --benchmark_repetitions=N for medians of N runs, which a busy machine needs.

Exits 1 when a ratio misses its goal, or when the variants of a case disagree about how many
points of the sweep are undefined.
"""

import json
import subprocess
import sys

GOALS = {"E1": 1.2, "E2": 9, "E3": 9, "E4": 1.4, "E5": 1.2, "E6": 6, "E7": 9}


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
        if variant == "Curvix" and run.get("label"):
            paths[case] = run["label"]
        undefined.setdefault(case, {})[variant] = run.get("undefined_per_sweep")

    variants = ["Curvix", "CurvixColumn", "Native", "muparser", "CurvixNamed"]
    print(f"{'case':<6}{'path':>8}" + "".join(f"{v + ' ns':>16}" for v in variants)
          + f"{'Curvix/Native':>15}{'Column/Native':>14}{'goal':>7}  verdict")
    failed = False
    for case in sorted(table):
        times = table[case]
        cells = "".join(f"{times[v]:>16.2f}" if v in times else f"{'-':>16}" for v in variants)
        verdict = ""
        ratio_text = f"{'-':>15}"
        goal_text = f"{'-':>7}"
        if "Curvix" in times and "Native" in times:
            ratio = times["Curvix"] / times["Native"]
            ratio_text = f"{ratio:>15.2f}"
            if case in GOALS:
                goal_text = f"{GOALS[case]:>7.1f}"
                met = ratio <= GOALS[case]
                verdict = "met" if met else "MISSED"
                failed |= not met
        counts = {v: c for v, c in undefined[case].items() if c is not None}
        if len(set(counts.values())) > 1:
            verdict += " undefined counts differ: " + ", ".join(
                f"{v} {c:g}" for v, c in sorted(counts.items()))
            failed = True
        block_text = f"{'-':>14}"
        if "CurvixColumn" in times and "Native" in times:
            block_text = f"{times['CurvixColumn'] / times['Native']:>14.2f}"
        path = f"{paths.get(case, ''):>8}"
        print(f"{case:<6}{path}{cells}{ratio_text}{block_text}{goal_text}  {verdict}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

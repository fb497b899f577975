#!/usr/bin/env python3
"""Runs each benchmark executable given on the command line and prints one table
of all their figures (name, wall time, CPU time and any counters)."""

import json
import os
import subprocess
import sys


def run(executable):
    done = subprocess.run(
        [executable, "--benchmark_format=json"],
        check=True, stdout=subprocess.PIPE, text=True)
    return json.loads(done.stdout)["benchmarks"]


def counters(row):
    standard = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads",
                "iterations", "real_time", "cpu_time", "time_unit", "family_index",
                "per_family_instance_index", "aggregate_name", "aggregate_unit", "label",
                "error_occurred", "error_message"}
    parts = []
    for key, value in row.items():
        if key in standard:
            continue
        if isinstance(value, float):
            parts.append(f"{key}={value:.4g}")
        else:
            parts.append(f"{key}={value}")
    if row.get("label"):
        parts.append(row["label"])
    return " ".join(parts)


def main():
    rows = []
    for executable in sys.argv[1:]:
        suite = os.path.basename(executable)
        for row in run(executable):
            row["name"] = f"{suite}/{row['name']}"
            rows.append(row)
    header = ("benchmark", "wall", "cpu", "iterations", "counters")
    table = [header]
    for row in rows:
        if "real_time" not in row:  # complexity fits and other summaries carry no time
            continue
        unit = row.get("time_unit", "ns")
        table.append((row["name"], f"{row['real_time']:.3f} {unit}", f"{row['cpu_time']:.3f} {unit}",
                      str(row.get("iterations", "")), counters(row)))
    widths = [max(len(line[i]) for line in table) for i in range(4)]
    for line in table:
        cells = [line[i].ljust(widths[i]) for i in range(4)] + [line[4]]
        print(" | ".join(cells).rstrip())


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Runs each libFuzzer target for FUZZ_SECONDS seconds (default 10) on a scratch copy
of its seed corpus (fuzz/corpus/<target>/), then prints one line per target with
its executions and time. Exits non-zero when any target found a fault."""

import os
import re
import shutil
import subprocess
import sys
import tempfile


def fuzz(target, seeds, seconds):
    name = os.path.basename(target)
    with tempfile.TemporaryDirectory(prefix=name + "-") as scratch:
        if os.path.isdir(seeds):
            for entry in os.listdir(seeds):
                shutil.copy(os.path.join(seeds, entry), scratch)
        artifacts = os.path.join(os.getcwd(), "fuzz-artifacts", name) + os.sep
        os.makedirs(artifacts, exist_ok=True)
        done = subprocess.run(
            [target, f"-max_total_time={seconds}", "-timeout=20", "-rss_limit_mb=4096",
             "-print_final_stats=1", f"-artifact_prefix={artifacts}", scratch],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace")
        log = done.stdout
        runs = re.search(r"stat::number_of_executed_units:\s*(\d+)", log)
        took = re.search(r"Done (\d+) runs in (\d+) second", log)
        corpus = len(os.listdir(scratch))
    return name, done.returncode, runs.group(1) if runs else "?", took.group(2) if took else "?", corpus, log


def main():
    seeds_root = sys.argv[1]
    seconds = int(os.environ.get("FUZZ_SECONDS", "10"))
    failed = False
    print(f"{'target':28} {'result':8} {'executions':>12} {'seconds':>8} {'corpus':>7}")
    for target in sys.argv[2:]:
        name, status, runs, took, corpus, log = fuzz(target, os.path.join(seeds_root, os.path.basename(target)), seconds)
        result = "ok" if status == 0 else "FAULT"
        print(f"{name:28} {result:8} {runs:>12} {took:>8} {corpus:>7}", flush=True)
        if status != 0:
            failed = True
            print(log[-6000:])
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Runs the layering check on a test tree and compares its report with the
one expected, line for line; the check must also fail (exit status 1).

    tests/layering/check_report.py TREE EXPECTED_REPORT
"""

import difflib
import os
import subprocess
import sys


def main(argv):
    tree, expected_file = argv[1], argv[2]
    check = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                         "scripts", "check_layering.py")
    run = subprocess.run([sys.executable, check, tree], capture_output=True, text=True)
    with open(expected_file, encoding="utf-8") as text:
        expected = text.read()
    if run.stdout != expected:
        sys.stdout.writelines(difflib.unified_diff(
            expected.splitlines(True), run.stdout.splitlines(True),
            "expected report", "report of the check"))
        return 1
    if run.returncode != 1:
        print(f"the check exited with {run.returncode}, not 1, on its upward includes")
        return 1
    print(run.stdout, end="")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Fails when a file of the engine's foundation includes from a layer above it.

The foundation is the ground floor of the engine: src/velk/designpatterns
includes only itself, src/velk/utils only itself and designpatterns. Every
other engine area (io, tasks, console, platform, gfx, ui, tester) and the
game stand on it, and SDL belongs to the platform, so an include of any of
them from the foundation is an upward include. Where the foundation needs a
platform piece it declares an interface and the program hands the
implementation over.

Includes are read from "#include" lines: "velk/<area>/..." (quoted or in
angle brackets) names its area; any other quoted path is taken relative to
the including file; SDL headers are recognised by name.

    scripts/check_layering.py         check this repository
    scripts/check_layering.py ROOT    check the tree under ROOT

Prints one line per upward include and a closing count; exits 1 when there
is one, or when a foundation folder is missing or holds no source file.
"""

import os
import re
import sys

# Each foundation folder and the engine areas it may include.
ALLOWED = {
    "designpatterns": {"designpatterns"},
    "utils": {"designpatterns", "utils"},
}
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SDL_HEADER = re.compile(r"^(SDL/|SDL2?/)|^SDL(_\w+)?\.h$")


def included_area(root, including_file, bracket, path):
    """The engine area ("platform", "game", ...) an include reaches, or None."""
    parts = path.split("/")
    if parts[0] == "velk" and len(parts) > 2:
        return parts[1]
    if parts[0] == "game":
        return "game"
    if bracket != '"':
        return None
    resolved = os.path.normpath(os.path.join(os.path.dirname(including_file), path))
    relative = os.path.relpath(resolved, os.path.join(root, "src"))
    pieces = relative.split(os.sep)
    if pieces[0] == "velk" and len(pieces) > 2:
        return pieces[1]
    if pieces[0] == "game":
        return "game"
    return None


def check_file(root, folder, path):
    """The upward includes of one file, as report lines."""
    problems = []
    shown = os.path.relpath(path, root)
    with open(path, encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, 1):
            match = INCLUDE.match(line)
            if match is None:
                continue
            bracket, included = match.group(1), match.group(2)
            if SDL_HEADER.search(included.split("/")[-1]) or SDL_HEADER.search(included):
                problems.append(f"{shown}:{number}: includes {included}, "
                                "SDL belongs to the platform")
                continue
            area = included_area(root, path, bracket, included)
            if area is not None and area not in ALLOWED[folder]:
                problems.append(f"{shown}:{number}: includes {included}, "
                                f"from {area}, above {folder}")
    return problems


def main(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else
                           os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    problems = []
    for folder in sorted(ALLOWED):
        top = os.path.join(root, "src", "velk", folder)
        files = []
        for directory, _, names in os.walk(top):
            files += [os.path.join(directory, name) for name in sorted(names)
                      if name.endswith(SOURCE_SUFFIXES)]
        if not files:
            problems.append(f"src/velk/{folder}: no source file found to check")
        for path in sorted(files):
            problems += check_file(root, folder, path)
    for problem in problems:
        print(problem)
    print(f"{len(problems)} layering problems in the foundation")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

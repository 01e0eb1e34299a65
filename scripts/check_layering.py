#!/usr/bin/env python3
"""Fails when a file of the engine or the game includes from an area above it.

The areas stand in one order, each on the ones before it:

    designpatterns, utils, io, tasks, console, platform, gfx, ui, tester, game

src/velk/<area> includes only its own area and the areas before it, and the
game (src/game) may include the whole engine. designpatterns and utils are
the foundation, the ground floor that everything stands on; where they need
a platform piece they declare an interface and the program hands the
implementation over. SDL headers belong to the platform and to the SDL
surfaces, factory, image files, screen task and texture cache of gfx
(SDL_FOLDERS).

A few includes run against the order by the system's own design; each is
listed in BY_DESIGN with its reason, and only that file may make it.

Includes are read from "#include" lines: "velk/<area>/..." and "game/..."
(quoted or in angle brackets) name their area; any other quoted path is
taken relative to the including file; SDL headers are recognised by name.

    scripts/check_layering.py         check this repository
    scripts/check_layering.py ROOT    check the tree under ROOT

Prints one line per upward include, then the count of problems in the
foundation and the count in the areas above it; exits 1 when there is one.
A problem is also a foundation folder that is missing or holds no source
file, a folder of src/velk that is in no place of the order, and a listed
by-design include that its file no longer makes.
"""

import os
import re
import sys

# The areas from the ground up; each includes only itself and those before it.
ORDER = ["designpatterns", "utils", "io", "tasks", "console", "platform", "gfx", "ui",
         "tester", "game"]
FOUNDATION = ("designpatterns", "utils")

# Includes against the order that the design asks for: (including file, included
# header), both relative to src/, and the reason.
BY_DESIGN = {
    ("velk/tasks/kernel.cpp", "velk/console/consoleargs.h"):
        'the kernel hands each task the arguments of its "starttask" line',
    ("velk/tasks/taskfactory.cpp", "velk/console/consoleargs.h"):
        "the task factory starts a task with its console argument list",
    ("velk/tasks/taskfactory.cpp", "velk/console/applicationfactory.h"):
        "the first task registration brings up the application factory and the log",
    ("velk/console/application.cpp", "velk/platform/platformservices.h"):
        "the application start-up hands the platform's services to the foundation",
    ("velk/console/application.cpp", "velk/platform/quitsignalhandlers.h"):
        "the application start-up turns SIGINT and SIGTERM into a quit",
    ("velk/console/application.cpp", "velk/platform/platformshutdown.h"):
        "the application start-up shuts the platform down after the run",
    ("velk/platform/sdl/sdltasklibrary.cpp", "velk/gfx/task/taskgfxsdl.h"):
        'the "sdl" task library registers the screen task "gfx" with "window" and "event"',
    ("velk/platform/sdl/taskwindowsdl.cpp", "velk/gfx/factory/gfxfactory.h"):
        "the window publishes the screen's buffer flags and depth for new buffers",
    ("velk/platform/sdl/taskwindowsdl.cpp", "velk/gfx/sprite/screenlayer.h"):
        '"Fullscreen" has the screen layer redraw everything in the new mode',
}

# The folders below src/ whose files may include SDL headers, and why.
SDL_FOLDERS = {
    "velk/platform": "the window, events, input, sound and clock over SDL",
    "velk/gfx/surface": "the surfaces over SDL_Surface",
    "velk/gfx/factory": "the graphics factory that makes and loads SDL surfaces",
    "velk/gfx/image": "image files: decoding through SDL_image, saving SDL surfaces as TGA or BMP",
    "velk/gfx/task": "the screen task that takes SDL's video surface",
    "velk/gfx/texturecache": "the texture cache of SDL surfaces",
}

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SDL_HEADER = re.compile(r"^(SDL/|SDL2?/)|^SDL(_\w+)?\.h$")


def area_of(pieces):
    """The area of a path given as pieces relative to src/, or None."""
    if pieces[0] == "velk" and len(pieces) > 2:
        return pieces[1]
    if pieces[0] == "game" and len(pieces) > 1:
        return "game"
    return None


def included_area(root, including_file, bracket, path):
    """The area ("platform", "game", ...) an include reaches, or None."""
    area = area_of(path.split("/"))
    if area is not None or bracket != '"':
        return area
    resolved = os.path.normpath(os.path.join(os.path.dirname(including_file), path))
    return area_of(os.path.relpath(resolved, os.path.join(root, "src")).split(os.sep))


def may_include_sdl(source):
    return any(source == folder or source.startswith(folder + "/") for folder in SDL_FOLDERS)


def rank(area):
    """The place of an area in the order; an area outside it stands above all."""
    return ORDER.index(area) if area in ORDER else len(ORDER)


def check_file(root, area, path, used):
    """The upward includes of one file, as report lines; notes the by-design
    includes it makes in used."""
    problems = []
    shown = os.path.relpath(path, root)
    source = os.path.relpath(path, os.path.join(root, "src")).replace(os.sep, "/")
    with open(path, encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            match = INCLUDE.match(line)
            if match is None:
                continue
            bracket, included = match.group(1), match.group(2)
            if SDL_HEADER.search(included.split("/")[-1]) or SDL_HEADER.search(included):
                if not may_include_sdl(source):
                    problems.append(f"{shown}:{number}: includes {included}, "
                                    "SDL belongs to the platform and gfx's SDL folders")
                continue
            reached = included_area(root, path, bracket, included)
            if reached is None or rank(reached) <= rank(area):
                continue
            if (source, included) in BY_DESIGN:
                used.add((source, included))
                continue
            problems.append(f"{shown}:{number}: includes {included}, "
                            f"from {reached}, above {area}")
    return problems


def source_files(top):
    files = []
    for directory, folders, names in os.walk(top):
        folders.sort()
        files += [os.path.join(directory, name) for name in sorted(names)
                  if name.endswith(SOURCE_SUFFIXES)]
    return files


def main(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else
                           os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    engine = os.path.join(root, "src", "velk")
    found = {"foundation": [], "above": []}
    used = set()
    folders = sorted(name for name in os.listdir(engine)
                     if os.path.isdir(os.path.join(engine, name))) if os.path.isdir(engine) else []
    for name in folders:
        if name not in ORDER:
            found["above"].append(f"src/velk/{name}: an area in no place of the order")
    for area in ORDER:
        top = os.path.join(root, "src", "game") if area == "game" else os.path.join(engine, area)
        floor = "foundation" if area in FOUNDATION else "above"
        files = source_files(top)
        if not files and area in FOUNDATION:
            found[floor].append(f"src/velk/{area}: no source file found to check")
        for path in files:
            found[floor] += check_file(root, area, path, used)
    for source, included in sorted(set(BY_DESIGN) - used):
        if os.path.isfile(os.path.join(root, "src", source)):
            found["above"].append(f"src/{source}: no longer includes {included}; "
                                  "remove it from BY_DESIGN")
    for problem in found["foundation"] + found["above"]:
        print(problem)
    print(f"{len(found['foundation'])} layering problems in the foundation")
    print(f"{len(found['above'])} layering problems in the areas above it")
    return 1 if found["foundation"] or found["above"] else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

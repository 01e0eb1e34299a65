#!/usr/bin/env python3
"""Makes the game's data pack under game/data/ from the drawing and sound
code in scripts/datagen/: pictures (PNG, GIF), sprite descriptions and the
sprite-handle table (XML), the ".ogf" fonts and the sound effects (WAV).
Standard library only; every run gives the same bytes.

    scripts/gen_data.py               rewrite game/data/
    scripts/gen_data.py --out DIR     write DIR/data/ instead
    scripts/gen_data.py --check       exit 1 when game/data/ differs from
                                      what this script makes (missing,
                                      changed or extra files)
"""

import os
import sys

sys.dont_write_bytecode = True  # leave no caches in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from datagen import characters, descriptions, effects, gui, imagefile, lettering, scenery, sounds  # noqa: E402
from datagen.canvas import Canvas  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GAME = os.path.join(ROOT, "game")

# Depths: the room at the back, walls and signs before it, then kittens, Murr,
# the oven door and flames, effects, the display, the bonus signs and last
# the screens.
Z_ROOM, Z_WALL, Z_SIGN, Z_KITTEN, Z_MURR = 1000, 300, 150, 100, 90
Z_FLAMES, Z_DOOR, Z_EFFECT, Z_LABEL, Z_BONUS, Z_SCREEN, Z_BUBBLE = 85, 80, 60, 45, 30, 10, 5


class Pack:
    """The files of the pack by path below the game folder."""

    def __init__(self):
        self.files = {}

    def add(self, path, data):
        if path in self.files:
            raise ValueError("%s made twice" % path)
        self.files[path] = data.encode("utf-8") if isinstance(data, str) else data

    def png(self, path, canvas):
        self.add(path, imagefile.png_bytes(canvas, path))

    def sprite(self, xml_path, image_path, canvas, x, y, z):
        self.png(image_path, canvas)
        self.add(xml_path, descriptions.sprite(image_path, x, y, canvas.width, canvas.height, z))

    def animation(self, xml_path, image_path, frame_w, frame_h, frames, draw, x, y, z,
                  frame_ms, loop):
        self.png(image_path, effects.sheet(frame_w, frame_h, frames, draw))
        name = os.path.splitext(os.path.basename(xml_path))[0]
        self.add(xml_path, descriptions.animated_sprite(image_path, x, y, frame_w, frame_h, z,
                                                        name, frames, frame_ms, loop))


def drawn(width, height, draw, *arguments):
    c = Canvas(width, height)
    draw(c, *arguments)
    return c


def add_characters(pack):
    pack.sprite("data/gfx/murr.xml", "data/gfx/murr.png",
                drawn(64, 64, characters.draw_murr, 32, 32, 1.0), 0, 0, Z_MURR)
    suffixes = {0: ".xml", 1: "_spinning_easy.xml", 2: "_spinning_hard.xml"}
    for level in (1, 2, 3):
        for mood, suffix in suffixes.items():
            xml_path = "data/gfx/kitten_0%d%s" % (level, suffix)
            pack.sprite(xml_path, xml_path[:-4] + ".png",
                        drawn(32, 32, characters.draw_kitten, 16, 16, 1.0, level, mood),
                        0, 0, Z_KITTEN)


def add_scene(pack):
    pack.sprite("data/gfx/ledge.xml", "data/gfx/ledge.png", scenery.bricks(96, 360, 1), 0, 0, Z_WALL)
    pack.sprite("data/gfx/right_wall.xml", "data/gfx/right_wall.png",
                scenery.bricks(84, 1080, 2), 0, 0, Z_WALL)
    # The oven door's and the middle wall's bodies show nothing of their own
    # (the oven sprite is the door; the right wall covers the other), and the
    # upper walls and the ceiling lie off the screen.
    pack.png("data/gfx/blank_84x300.png", scenery.blank(84, 300))
    pack.add("data/gfx/door_body.xml", descriptions.sprite("data/gfx/blank_84x300.png", 0, 0, 84, 300, Z_WALL))
    pack.add("data/gfx/middle_wall.xml", descriptions.sprite("data/gfx/blank_84x300.png", 0, 0, 84, 300, Z_WALL))
    pack.png("data/gfx/blank_1x1.png", scenery.blank(1, 1))
    pack.add("data/gfx/offscreen.xml", descriptions.sprite("data/gfx/blank_1x1.png", 0, 0, 1, 1, Z_WALL))
    pack.add("data/gfx/gfx_resources.xml", descriptions.handle_table([
        (0, "data/gfx/ledge.xml"), (1, "data/gfx/right_wall.xml"), (2, "data/gfx/door_body.xml"),
        (3, "data/gfx/middle_wall.xml"), (4, "data/gfx/offscreen.xml"), (5, "data/gfx/offscreen.xml"),
        (6, "data/gfx/offscreen.xml"), (7, "data/gfx/murr.xml"), (8, "data/gfx/kitten_01.xml")]))
    pack.sprite("data/gfx/background.xml", "data/gfx/background.png", scenery.room_background(),
                0, 0, Z_ROOM)
    pack.sprite("data/gfx/oven.xml", "data/gfx/oven.png", scenery.oven_door(), 0, 0, Z_DOOR)
    pack.animation("data/gfx/oven_burning.xml", "data/gfx/oven_burning.png", 64, 100, 4,
                   effects.oven_burning, 0, 172, Z_FLAMES, 90, True)


def add_screens(pack):
    pack.sprite("data/gfx/title_screen.xml", "data/gfx/title_screen.png", scenery.title_screen(),
                0, 0, Z_SCREEN)
    pack.sprite("data/gfx/help_screen.xml", "data/gfx/help_screen.png", scenery.help_screen(),
                0, 0, Z_SCREEN)
    pack.animation("data/gfx/help_bubbles.xml", "data/gfx/help_bubbles.png", 280, 96, 2,
                   lambda frame, k: frame.paste(scenery.help_bubbles(k), 0, 0),
                   150, 440, Z_BUBBLE, 600, True)
    pack.sprite("data/gfx/gameover.xml", "data/gfx/gameover.png", scenery.game_over(),
                160, 170, Z_BUBBLE)


def add_display(pack):
    pack.sprite("data/gfx/score_sign.xml", "data/gfx/score_sign.png", effects.score_sign(),
                96, 524, Z_LABEL)
    pack.sprite("data/gfx/kittens_left.xml", "data/gfx/kittens_left.png", effects.kittens_left(),
                408, 548, Z_LABEL)
    pack.sprite("data/gfx/kitten_signs.xml", "data/gfx/kitten_signs.png", effects.kitten_signs(),
                70, 24, Z_SIGN)
    for name, text, colours in effects.BONUS_SIGNS:
        pack.sprite("data/gfx/%s.xml" % name, "data/gfx/%s.png" % name,
                    effects.bonus_sign(text, colours), 0, 0, Z_BONUS)
    ogf, sheet = lettering.score_font("data/gfx/numbers.png")
    pack.add("data/gfx/numbers.ogf", ogf)
    pack.png("data/gfx/numbers.png", sheet)


def add_effects(pack):
    pack.animation("data/gfx/kitten_lose_hair.xml", "data/gfx/kitten_lose_hair.png", 48, 48, 5,
                   effects.lose_hair, 0, 0, Z_EFFECT, 70, False)
    pack.animation("data/gfx/kitten_hit_small.xml", "data/gfx/kitten_hit_small.png", 40, 40, 5,
                   effects.hit_star(40, 5, ((255, 250, 200), (255, 200, 60))), 0, 0, Z_EFFECT, 60, False)
    pack.animation("data/gfx/kitten_hit_big.xml", "data/gfx/kitten_hit_big.png", 72, 72, 6,
                   effects.hit_star(72, 6, ((255, 120, 60), (255, 240, 150))), 0, 0, Z_EFFECT, 60, False)
    pack.animation("data/gfx/hellfire.xml", "data/gfx/hellfire.png", 100, 124, 8,
                   effects.hellfire, 0, 0, Z_FLAMES, 90, False)


def add_sounds(pack):
    for k, (pitch, length, rise, seed) in enumerate(sounds.MEWS, 1):
        pack.add("data/sfx/kitten_0%d.wav" % k, sounds.mew(pitch, length, rise, seed))
    pack.add("data/sfx/kitten_burn.wav", sounds.burn())


def add_tools(pack):
    pack.add("data/gui/titlebar.gif", imagefile.gif_bytes(gui.title_bar(), "titlebar"))
    pack.add("data/gui/close.gif", imagefile.gif_bytes(gui.close_button(), "close"))
    pack.add("data/gui/maximize.gif", imagefile.gif_bytes(gui.maximize_button(), "maximize"))
    pack.add("data/gui/text_cursor.gif", imagefile.gif_bytes(gui.text_cursor(), "text_cursor"))
    pack.png("data/gui/background.png", gui.console_background())
    pack.add("data/gui/text_input.xml", descriptions.text_sprite(10, 190, 400, 20, 0, "system"))
    ogf, sheet = lettering.test_font("data/temp/font_test.png")
    pack.add("data/temp/font_test.ogf", ogf)
    pack.png("data/temp/font_test.png", sheet)
    pack.png("data/temp/football.png", gui.football())


def make_pack():
    pack = Pack()
    for add in (add_characters, add_scene, add_screens, add_display, add_effects, add_sounds,
                add_tools):
        add(pack)
    return pack.files


def existing_files(base):
    found = set()
    top = os.path.join(base, "data")
    for folder, _, names in os.walk(top):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), base).replace(os.sep, "/"))
    return found


def check(files, base):
    """Prints each file of base/data that is missing, differs or is not made
    here, and what to do about it; true when there is none."""
    shown = os.path.relpath(base, ROOT).replace(os.sep, "/") + "/"
    problems = []
    for path in sorted(files):
        full = os.path.join(base, path)
        if not os.path.isfile(full):
            problems.append("missing: " + shown + path)
        else:
            with open(full, "rb") as f:
                if f.read() != files[path]:
                    problems.append("differs: " + shown + path)
    for path in sorted(existing_files(base) - set(files)):
        problems.append("not made by the script: " + shown + path)
    for line in problems:
        print(line)
    if problems:
        print("%sdata is made by scripts/gen_data.py and is not edited by hand:\n"
              "edit the generator in scripts/datagen/ (or scripts/gen_data.py) and re-run\n"
              "    python3 scripts/gen_data.py" % shown)
    return not problems


def write(files, base):
    for path in sorted(files):
        full = os.path.join(base, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(files[path])


def main(arguments):
    base = GAME
    if arguments[:1] == ["--check"] and len(arguments) == 1:
        return 0 if check(make_pack(), base) else 1
    if arguments[:1] == ["--out"] and len(arguments) == 2:
        base = arguments[1]
    elif arguments:
        print(__doc__)
        return 2
    write(make_pack(), base)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

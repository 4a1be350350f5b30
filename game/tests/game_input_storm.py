#!/usr/bin/env python3
"""An input storm on the Windows build of Tarnel mines under Wine.

For 60 seconds (--seconds) the script sends random real input to the
program's window with xdotool: left and right presses held across frames
(alone, together, and dragged), R presses, moves, clicks on the new-game
button and on the client area outside the board. Every point lies inside the
client area and away from its frame strips: the resize edges (8 pixels all
round), the drag strip and the caption buttons (the top 54 rows). No Escape is
sent. Afterwards the program must still answer: frames follow the cursor, R
shows a fresh field, a left click on the centre cell opens it on screen, and
Escape ends the program with status 0 and nothing on standard output or
standard error.

The random seed is printed; give it back with --seed to replay a storm. The
window, the screen reading and the program handling are the end-to-end
test's (game_end_to_end.py, next to this script). Standard library only.
"""

import argparse
import os
import random
import sys
import time

from game_end_to_end import (CELL_PITCH, BOARD_X, BOARD_Y, CLIENT_HEIGHT, CLIENT_WIDTH, LEFT, RIGHT,
                             CheckFailed, MineBoard, Player, Shot, cell_centre)

EDGE = 8          # resize edges all round the client area
TOP_STRIP = 54    # drag strip and caption buttons
SAFE_X = (EDGE, CLIENT_WIDTH - EDGE - 1)
SAFE_Y = (TOP_STRIP, CLIENT_HEIGHT - EDGE - 1)
BOARD_SIDE = 9 * CELL_PITCH  # the board's hit area, gaps included
BUTTON_AREA = ((36, 225), (524, 567))


class Storm:
    """Random input within the safe part of the client area."""

    def __init__(self, player, rng):
        self.player, self.rng = player, rng
        self.counts = {}

    def safe_point(self):
        return self.rng.randint(*SAFE_X), self.rng.randint(*SAFE_Y)

    def board_point(self):
        return (self.rng.randint(BOARD_X, BOARD_X + BOARD_SIDE - 1),
                self.rng.randint(BOARD_Y, BOARD_Y + BOARD_SIDE - 1))

    def outside_point(self):
        """A safe point off the board and off the button."""
        while True:
            x, y = self.safe_point()
            on_board = BOARD_X <= x < BOARD_X + BOARD_SIDE and BOARD_Y <= y < BOARD_Y + BOARD_SIDE
            on_button = BUTTON_AREA[0][0] <= x <= BUTTON_AREA[0][1] and BUTTON_AREA[1][0] <= y <= BUTTON_AREA[1][1]
            if not (on_board or on_button):
                return x, y

    def button_point(self):
        return self.rng.randint(*BUTTON_AREA[0]), self.rng.randint(*BUTTON_AREA[1])

    def hold(self):
        """A press held across several frames (about 150 ms, sometimes longer)."""
        return "%.3f" % self.rng.choice((0.15, 0.15, 0.2, 0.3, 0.5))

    def at(self, point):
        x, y = point
        return ["mousemove", str(self.player.origin[0] + x), str(self.player.origin[1] + y)]

    def press(self, button, point, drag_to=None):
        steps = self.at(point) + ["mousedown", button, "sleep", self.hold()]
        if drag_to is not None:
            steps += self.at(drag_to) + ["sleep", self.hold()]
        return steps + ["mouseup", button]

    def step(self):
        kind = self.rng.choice(("left", "left", "right", "right", "both", "drag", "r", "move", "button", "outside"))
        self.counts[kind] = self.counts.get(kind, 0) + 1
        point = self.board_point() if self.rng.random() < 0.8 else self.safe_point()
        if kind in ("left", "right"):
            steps = self.press(LEFT if kind == "left" else RIGHT, point)
        elif kind == "both":
            first, second = self.rng.sample((LEFT, RIGHT), 2)
            up_first = self.rng.choice((first, second))
            up_last = second if up_first == first else first
            steps = self.at(point) + ["mousedown", first, "sleep", "0.05", "mousedown", second, "sleep", self.hold(),
                                      "mouseup", up_first, "sleep", "0.05", "mouseup", up_last]
        elif kind == "drag":
            steps = self.press(self.rng.choice((LEFT, RIGHT)), point, self.safe_point())
        elif kind == "r":
            steps = self.at(point) + ["key", "r"]
        elif kind == "move":
            steps = []
            for _ in range(self.rng.randint(1, 5)):
                steps += self.at(self.safe_point()) + ["sleep", "0.02"]
        elif kind == "button":
            steps = self.press(LEFT, self.button_point())
        else:
            steps = self.press(self.rng.choice((LEFT, RIGHT)), self.outside_point())
        self.player.xdotool(*steps)
        if not self.player.program.running():
            self.player.fail("the program ended during the storm, after %d steps" % sum(self.counts.values()))


def run_storm(options):
    player = Player(options, "game_input_storm", None)
    try:
        player.start()
        rng = random.Random(options.seed)
        storm = Storm(player, rng)
        deadline = time.monotonic() + options.seconds
        while time.monotonic() < deadline:
            storm.step()
        player.xdotool("mouseup", LEFT, "mouseup", RIGHT)
        print("ok: %d s of input: %s" % (options.seconds,
                                          ", ".join("%s %d" % item for item in sorted(storm.counts.items()))))
        # The field the storm left, for a look when something goes wrong later.
        after = os.path.join(options.out_dir, "game_input_storm_after.png")
        with open(after, "wb") as f:
            f.write(Shot.grab().png(player.origin[0], player.origin[1], CLIENT_WIDTH, CLIENT_HEIGHT))

        # Still answering: frames follow the cursor, R starts a fresh field,
        # a left click opens the centre cell (a first reveal is always safe).
        player.await_frames()
        player.key("r")
        player.wait_for("a fresh field after R", player.shows_field(MineBoard()))

        def centre_opened(shot):
            seen = player.read_cell(shot, 40)
            return seen[0] == "revealed", "cell 40 shows %s/%r" % seen
        player.click_until(LEFT, cell_centre(40), "cell 40 opened", centre_opened)
        print("ok: after the storm R shows a fresh field and a click opens cell 40")
        player.key("Escape")
        player.end_with("Escape after the storm")
    finally:
        player.program.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--exe", required=True, help="tarnel_mines.exe")
    parser.add_argument("--wine-run", required=True, help="the script that runs a Windows program under Wine")
    parser.add_argument("--out-dir", default=".", help="where outputs and failure screens go")
    parser.add_argument("--seconds", type=int, default=60, help="length of the storm")
    parser.add_argument("--seed", type=int, help="the random seed (default: taken from the clock)")
    parser.add_argument("--timeout", type=int, default=30, help="seconds to wait for each screen state")
    options = parser.parse_args()
    options.screenshot = None
    if options.seed is None:
        options.seed = int.from_bytes(os.urandom(4), "little")
    print("storm seed %d (replay with --seed %d)" % (options.seed, options.seed), flush=True)
    os.makedirs(options.out_dir, exist_ok=True)
    if not os.environ.get("DISPLAY"):
        print("FAILED: DISPLAY is not set: the storm needs an X display", file=sys.stderr)
        return 1
    try:
        run_storm(options)
    except CheckFailed as failure:
        print("FAILED (storm seed %d): %s" % (options.seed, failure), file=sys.stderr)
        return 1
    print("input storm passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Plays the Windows build of Tarnel mines end to end, as a person would.

The real program runs under Wine on the X display named by DISPLAY; the
script drives it from outside with real pointer and key events (xdotool) and
reads the screen (ImageMagick's `import`). It finds the client area from the
window's geometry and the background colour, never from a fixed screen
position, and waits for frames by polling the screen with a timeout.

Parts (--part):
  self-test  the ORVO_EXAMPLE_TEST=1 switch: "minesweeper: pass", status 0,
             and a failing check (the probe program): its name, status 2.
  game       the window, the screen, play with the mouse and keys, new
             fields, Escape, Alt+F4 and ten runs ended by the close button;
             also ORVO_EXAMPLE_TEST values that are not exactly "1" open the
             window.
  frame      in a Wine prefix of its own whose X11 driver draws the window's
             standard frame: a drag of the standard caption moves the window
             and its close button ends the program.
  all        all three (the default).

A cropped screenshot of a played field is written into --out-dir, and also
to --screenshot PATH when given (the README's docs/screenshot.png is made so:
  DISPLAY=:N game_end_to_end.py --exe ... --wine-run scripts/wine-run
      --part game --screenshot docs/screenshot.png).
Standard library only.
"""

import argparse
import os
import struct
import subprocess
import sys
import time
import zlib

TITLE = "Tarnel / Orvo Minesweeper"
CLIENT_WIDTH, CLIENT_HEIGHT = 1000, 700

BACKGROUND = (17, 27, 34)
UNREVEALED = (42, 79, 73)
REVEALED = (25, 44, 49)
DISC = (224, 142, 126)
HEADING = (221, 233, 230)
LABEL = (139, 169, 169)
BUTTON = (48, 116, 96)
BUTTON_HOVER = (60, 128, 108)
TOLERANCE = 6  # per colour component

BOARD_X, BOARD_Y, CELL_PITCH = 420, 163, 55
REST = (960, 680)  # a client point away from the board and the button
BUTTON_SPOT = (130, 545)  # on the new-game button, off its text
LEFT, RIGHT = "1", "3"  # X button numbers


class CheckFailed(Exception):
    pass


# ---------------------------------------------------------------- board model

class MineBoard:
    """The game's rules: the generator from seed 71, first-reveal safety,
    the spreading reveal, flags, lost and won."""

    def __init__(self):
        self.seed = 71
        self.reset()

    def reset(self):
        self.mine = [False] * 81
        self.revealed = [False] * 81
        self.flagged = [False] * 81
        self.count = [0] * 81
        self.placed = self.lost = self.won = False

    def _place_mines(self, first):
        first_row, first_column = divmod(first, 9)
        added = 0
        while added < 10:
            self.seed = (self.seed * 251 + 17) % 9973
            cell = self.seed % 81
            if self.mine[cell]:
                continue
            if abs(cell % 9 - first_column) <= 1 and abs(cell // 9 - first_row) <= 1:
                continue
            self.mine[cell] = True
            added += 1
        for i in range(81):
            self.count[i] = sum(self.mine[n] for n in self._block(i))
        self.placed = True

    @staticmethod
    def _block(i):
        row, column = divmod(i, 9)
        return [r * 9 + c for r in range(row - 1, row + 2) for c in range(column - 1, column + 2)
                if 0 <= r < 9 and 0 <= c < 9]

    def toggle_flag(self, i):
        if 0 <= i <= 80 and not (self.lost or self.won or self.revealed[i]):
            self.flagged[i] = not self.flagged[i]

    def reveal(self, i):
        if not 0 <= i <= 80 or self.lost or self.won or self.flagged[i]:
            return
        if not self.placed:
            self._place_mines(i)
        if self.mine[i]:
            self.revealed[i] = self.lost = True
            return
        queue = [i]
        self.revealed[i] = True
        for cell in queue:
            if self.count[cell] != 0:
                continue
            for n in self._block(cell):
                if not (self.revealed[n] or self.flagged[n] or self.mine[n]):
                    self.revealed[n] = True
                    queue.append(n)
        self.won = sum(self.revealed) == 71

    def mines(self):
        return [i for i in range(81) if self.mine[i]]

    def expected_cell(self, i):
        """(cell colour, mark) as the screen should show cell i."""
        colour = "revealed" if self.revealed[i] else "unrevealed"
        if self.flagged[i] and not self.revealed[i]:
            mark = "text"  # the F
        elif self.mine[i] and self.lost:
            mark = "disc"
        elif self.revealed[i] and self.count[i] >= 1:
            mark = "text"  # the count
        else:
            mark = ""
        return colour, mark


def check_model():
    """The model must give the documented first field, or nothing it says counts."""
    board = MineBoard()
    board.reveal(40)
    if board.mines() != [1, 6, 8, 16, 18, 27, 33, 53, 55, 64] or sum(board.revealed) != 54 or board.seed != 5136:
        raise CheckFailed("the script's board model does not give the field of seed 71")


# ---------------------------------------------------------------- screen

def near(colour, expected, tolerance=TOLERANCE):
    return colour is not None and all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


def png_bytes(width, height, rows):
    """An 8-bit RGB PNG of the given rows (bytes of width * 3 each)."""
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


class Shot:
    """One screenshot of the root window, 8-bit RGB."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    @classmethod
    def grab(cls):
        result = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                                capture_output=True, timeout=60)
        if result.returncode != 0:
            raise CheckFailed("import failed: " + result.stderr.decode(errors="replace"))
        return cls.parse_ppm(result.stdout)

    @classmethod
    def parse_ppm(cls, blob):
        tokens, pos = [], 0
        while len(tokens) < 4:
            while blob[pos:pos + 1].isspace():
                pos += 1
            if blob[pos:pos + 1] == b"#":
                pos = blob.index(b"\n", pos) + 1
                continue
            start = pos
            while not blob[pos:pos + 1].isspace():
                pos += 1
            tokens.append(blob[start:pos])
        if tokens[0] != b"P6" or int(tokens[3]) != 255:
            raise CheckFailed("unexpected screenshot format %r" % tokens)
        width, height = int(tokens[1]), int(tokens[2])
        return cls(width, height, blob[pos + 1:pos + 1 + width * height * 3])

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            return None
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def png(self, x=0, y=0, width=None, height=None):
        width = self.width if width is None else width
        height = self.height if height is None else height
        rows = [self.data[((y + r) * self.width + x) * 3:((y + r) * self.width + x + width) * 3] for r in range(height)]
        return png_bytes(width, height, rows)


def find_client(shot, window):
    """Top-left screen corner of the 1000 by 700 background area inside the
    window rectangle (x, y, width, height), or None. The client's outer bands
    (left 34 columns, top 20 rows) hold no drawing; outside it there is the
    frame or the root, never the background colour."""
    wx, wy, ww, wh = window
    is_bg = lambda x, y: near(shot.pixel(x, y), BACKGROUND)
    for cy in range(max(wy, 0), wy + wh - CLIENT_HEIGHT + 1):
        for cx in range(max(wx, 0), wx + ww - CLIENT_WIDTH + 1):
            if not is_bg(cx, cy) or is_bg(cx - 1, cy) or is_bg(cx, cy - 1):
                continue
            if (all(is_bg(cx + dx, cy) for dx in range(CLIENT_WIDTH)) and not is_bg(cx + CLIENT_WIDTH, cy) and
                    all(is_bg(cx, cy + dy) for dy in range(CLIENT_HEIGHT)) and not is_bg(cx, cy + CLIENT_HEIGHT) and
                    all(is_bg(cx + CLIENT_WIDTH - 1, cy + dy) for dy in range(CLIENT_HEIGHT)) and
                    all(is_bg(cx + dx, cy + CLIENT_HEIGHT - 1) for dx in range(CLIENT_WIDTH))):
                return cx, cy
    return None


def cell_origin(i):
    return BOARD_X + i % 9 * CELL_PITCH, BOARD_Y + i // 9 * CELL_PITCH


def cell_centre(i):
    x, y = cell_origin(i)
    return x + 24, y + 24


# ---------------------------------------------------------------- the program

def run_tool(*command, timeout=30):
    return subprocess.run(list(command), capture_output=True, text=True, timeout=timeout)


class Program:
    """One run of the Windows program under Wine, with its output in files;
    wine_prefix, when given, replaces the suite's Wine prefix."""

    def __init__(self, options, exe, name, switch, wine_prefix=None):
        env = dict(os.environ)
        if wine_prefix is not None:
            env["WINEPREFIX"] = wine_prefix
        env["WINEDEBUG"] = "-all"
        env.pop("ORVO_EXAMPLE_TEST", None)
        if switch is not None:
            env["ORVO_EXAMPLE_TEST"] = switch
        self.name = name
        self.out_path = os.path.join(options.out_dir, name + ".stdout")
        self.err_path = os.path.join(options.out_dir, name + ".stderr")
        with open(self.out_path, "wb") as out, open(self.err_path, "wb") as err:
            self.process = subprocess.Popen([options.wine_run, exe], stdin=subprocess.DEVNULL, stdout=out,
                                            stderr=err, env=env)

    def output(self):
        with open(self.out_path, "rb") as out, open(self.err_path, "rb") as err:
            return out.read(), err.read()

    def running(self):
        return self.process.poll() is None

    def wait(self, timeout):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise CheckFailed("%s did not end within %d s" % (self.name, timeout))

    def stop(self):
        if self.running():
            self.process.kill()
            self.process.wait()


def line_end_text(data):
    """The text of a single line ending in "\\n" or "\\r\\n", or None."""
    if data.endswith(b"\r\n"):
        body = data[:-2]
    elif data.endswith(b"\n"):
        body = data[:-1]
    else:
        return None
    return None if b"\n" in body or b"\r" in body else body.decode(errors="replace")


def expect_console_run(options, exe, name, switch, status, stdout_line, stderr_line):
    program = Program(options, exe, name, switch)
    try:
        code = program.wait(options.timeout * 3)
    finally:
        program.stop()
    out, err = program.output()
    problems = []
    if code != status:
        problems.append("exit status %d, expected %d" % (code, status))
    for stream, data, line in (("stdout", out, stdout_line), ("stderr", err, stderr_line)):
        if line is None and data:
            problems.append("%s should be empty, got %r" % (stream, data))
        if line is not None and line_end_text(data) != line:
            problems.append("%s should be %r and a line end, got %r" % (stream, line, data))
    if problems:
        raise CheckFailed("%s: %s" % (name, "; ".join(problems)))
    print("ok: %s" % name)


def part_self_test(options):
    expect_console_run(options, options.exe, "self_test_pass", "1", 0, "minesweeper: pass", None)
    if options.probe:
        expect_console_run(options, options.probe, "self_test_failing_check", "1", 2, None, "flag blocks reveal")


# ---------------------------------------------------------------- playing

class Player:
    """Drives one windowed run of the program and reads its screen."""

    def __init__(self, options, name, switch, wine_prefix=None):
        self.options = options
        self.name = name
        self.timeout = options.timeout
        self.latency = 0.0  # longest time from an input to its effect on screen
        self.program = Program(options, options.exe, name, switch, wine_prefix)
        self.window = None
        self.origin = None

    # --- failure and screen

    def fail(self, message, shot=None):
        shot = shot or self.try_grab()
        path = os.path.join(self.options.out_dir, "game_end_to_end_failure.png")
        if shot is not None:
            with open(path, "wb") as f:
                f.write(shot.png())
            message += "\n  screen saved to " + path
        out, err = self.program.output()
        message += "\n  program %s: stdout %r, stderr %r" % ("running" if self.program.running() else
                                                           "ended with %r" % self.program.process.returncode, out, err)
        raise CheckFailed("%s: %s" % (self.name, message))

    @staticmethod
    def try_grab():
        try:
            return Shot.grab()
        except Exception:  # only for diagnostics
            return None

    def pixel(self, shot, x, y):
        return shot.pixel(self.origin[0] + x, self.origin[1] + y)

    def wait_for(self, what, probe, timeout=None):
        """Polls the screen until probe(shot) gives (True, _); fails after the timeout."""
        deadline = time.monotonic() + (timeout or self.timeout)
        while True:
            shot = Shot.grab()
            ok, detail = probe(shot)
            if ok:
                return shot
            if not self.program.running():
                self.fail("program ended while waiting for %s (%s)" % (what, detail), shot)
            if time.monotonic() > deadline:
                self.fail("timed out after %d s waiting for %s: %s" % (timeout or self.timeout, what, detail), shot)
            time.sleep(0.05)

    # --- window

    def find_window(self):
        deadline = time.monotonic() + self.timeout * 3
        while time.monotonic() < deadline:
            if not self.program.running():
                self.fail("program ended before its window appeared")
            found = run_tool("xdotool", "search", "--onlyvisible", "--name", "^%s$" % TITLE)
            ids = found.stdout.split()
            if found.returncode == 0 and ids:
                if len(ids) != 1:
                    self.fail("%d visible windows titled %r" % (len(ids), TITLE))
                return ids[0]
            time.sleep(0.2)
        self.fail("no window titled %r within %d s" % (TITLE, self.timeout * 3))

    def window_geometry(self, window_id):
        info = run_tool("xwininfo", "-id", window_id)
        values = {}
        for line in info.stdout.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        try:
            return tuple(int(values[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
        except (KeyError, ValueError):
            self.fail("xwininfo gave no geometry for window %s: %r" % (window_id, info.stdout + info.stderr))

    def start(self):
        """Waits for the window and its first frame; returns that frame's shot."""
        window_id = self.find_window()
        name = run_tool("xdotool", "getwindowname", window_id).stdout.rstrip("\n")
        if name != TITLE:
            self.fail("window title %r, expected %r" % (name, TITLE))
        self.window = window_id

        def client_found(shot):
            geometry = self.window_geometry(window_id)
            if geometry[2] < CLIENT_WIDTH or geometry[3] < CLIENT_HEIGHT:
                return False, "window %r is smaller than the client area" % (geometry,)
            self.origin = find_client(shot, geometry)
            if self.origin is None:
                return False, "no 1000 by 700 area of the background colour in window %r" % (geometry,)
            return near(self.pixel(shot, *cell_centre(0)), UNREVEALED), "no cells drawn yet"

        shot = self.wait_for("the client area", client_found, self.timeout * 3)
        print("ok: %s: window %r, client area 1000x700 at %r" % (self.name, TITLE, self.origin))
        # Wine keeps the button states of its desktop between programs; a
        # press and release of each button where a click does nothing makes
        # sure that the first press of the test is seen as one.
        self.move(*REST)
        for button in (LEFT, RIGHT):
            self.xdotool("mousedown", button)
            self.xdotool("mouseup", button)
        self.await_frames()
        return shot

    def end_with(self, what):
        """Waits for the end: status 0 with nothing written, the window gone."""
        code = self.program.wait(self.timeout * 3)
        out, err = self.program.output()
        if code != 0:
            self.fail("exit status %d after %s, expected 0" % (code, what))
        if out or err:
            self.fail("output after %s, expected none" % what)
        left = run_tool("xdotool", "search", "--onlyvisible", "--name", "^%s$" % TITLE)
        if left.stdout.split():
            self.fail("the window is still shown after the program ended")
        print("ok: %s: %s closes the window and ends with status 0" % (self.name, what))

    # --- input

    def xdotool(self, *args):
        result = run_tool("xdotool", *args)
        if result.returncode != 0:
            self.fail("xdotool %s failed: %s" % (" ".join(args), result.stderr))

    def move(self, x, y):
        self.xdotool("mousemove", str(self.origin[0] + x), str(self.origin[1] + y))

    def key(self, name):
        # Without a window manager the keyboard follows the pointer.
        self.move(*REST)
        self.xdotool("key", name)

    def await_frames(self):
        """Returns once two frames have been drawn after all input sent so
        far: the button face lights under the cursor, then goes dark at rest.
        The loop samples the buttons once a frame, so a release counts only
        when a frame starts after it; the next press may follow then."""
        self.move(*BUTTON_SPOT)
        self.wait_for("the button lit (a frame after the last input)", self.button_is("hover"))
        self.move(*REST)
        self.wait_for("the button at rest (a further frame)", self.button_is("normal"))

    def release(self, button):
        self.xdotool("mouseup", button)
        self.await_frames()

    def click_until(self, button, point, what, probe):
        """Presses at a client point, holds until the screen shows the effect
        (several frames with the button down), then releases."""
        self.move(*point)
        self.xdotool("mousedown", button)
        started = time.monotonic()
        try:
            shot = self.wait_for(what, probe)
        except CheckFailed:
            self.xdotool("mouseup", button)
            raise
        self.latency = max(self.latency, time.monotonic() - started)
        self.release(button)
        return shot

    def click_expecting_nothing(self, button, point):
        """A press held long enough for the loop to see it (the longest
        latency seen so far, three times over), then released."""
        self.move(*point)
        self.xdotool("mousedown", button)
        time.sleep(min(max(0.3, 3 * self.latency), 5.0))
        self.release(button)

    # --- what the screen shows

    def read_cell(self, shot, i):
        x, y = cell_origin(i)
        face = [self.pixel(shot, x + dx, y + dy) for dx, dy in ((8, 24), (40, 40), (24, 42))]
        if all(near(p, REVEALED) for p in face):
            colour = "revealed"
        elif all(near(p, UNREVEALED) for p in face):
            colour = "unrevealed"
        else:
            colour = "?%r" % (face,)
        if all(near(self.pixel(shot, x + dx, y + dy), DISC) for dx, dy in ((24, 16), (16, 24), (24, 24), (32, 24), (24, 32))):
            mark = "disc"
        elif any(near(self.pixel(shot, x + dx, y + dy), HEADING) for dy in range(8, 38) for dx in range(14, 36)):
            mark = "text"
        else:
            mark = ""
        return colour, mark

    def field_differences(self, shot, board):
        differences = []
        for i in range(81):
            seen, expected = self.read_cell(shot, i), board.expected_cell(i)
            if seen != expected:
                differences.append("cell %d shows %s/%r, expected %s/%r" % (i, seen[0], seen[1], expected[0], expected[1]))
        return differences

    def shows_field(self, board, *more):
        """A probe: the field matches the model (and every extra probe holds)."""
        def probe(shot):
            differences = self.field_differences(shot, board)
            if differences:
                return False, "; ".join(differences[:6]) + (" ..." if len(differences) > 6 else "")
            for extra in more:
                ok, detail = extra(shot)
                if not ok:
                    return False, detail
            return True, ""
        return probe

    def button_state(self, shot):
        face = [self.pixel(shot, x, y) for x, y in ((42, 546), (220, 546), (130, 527), (130, 565))]
        if all(near(p, BUTTON_HOVER, 3) for p in face):
            return "hover"
        if all(near(p, BUTTON, 3) for p in face):
            return "normal"
        return "?%r" % (face,)

    def button_is(self, state):
        return lambda shot: (self.button_state(shot) == state, "button face %s, expected %s" % (self.button_state(shot), state))

    def status_text_pixels(self, shot):
        return frozenset((x, y) for y in range(226, 272) for x in range(36, 700)
                         if near(self.pixel(shot, x, y), HEADING))

    def status_is(self, pixels, same=True):
        def probe(shot):
            equal = self.status_text_pixels(shot) == pixels
            return equal == same, "status line %s" % ("differs" if same else "unchanged")
        return probe

    def check_screen_items(self, shot):
        """Background, text items in their places and colours, the button."""
        for x, y in ((2, 2), (500, 10), (997, 3), (3, 697), (990, 690), (300, 460), (960, 300), (600, 690)):
            if not near(self.pixel(shot, x, y), BACKGROUND):
                self.fail("background at client (%d, %d) is %r, expected %r" % (x, y, self.pixel(shot, x, y), BACKGROUND), shot)
        items = (("banner", LABEL, 34, 25, 400, 45), ("title", HEADING, 34, 57, 300, 95),
                 ("subtitle", LABEL, 36, 111, 500, 131), ("status", HEADING, 36, 230, 400, 270),
                 ("help line 1", LABEL, 38, 309, 300, 329), ("help line 2", LABEL, 38, 345, 300, 365),
                 ("hint", LABEL, 38, 407, 360, 427), ("button text", HEADING, 51, 535, 225, 567))
        for name, colour, x0, y0, x1, y1 in items:
            if not any(near(self.pixel(shot, x, y), colour) for y in range(y0, y1) for x in range(x0, x1)):
                self.fail("no %s text (colour %r) in client x %d..%d, y %d..%d" % (name, colour, x0, x1, y0, y1), shot)
        print("ok: %s: background, unrevealed cells, texts and button face" % self.name)

    def save_field(self, shot):
        crop = shot.png(self.origin[0], self.origin[1], CLIENT_WIDTH, CLIENT_HEIGHT)
        paths = [os.path.join(self.options.out_dir, "game_end_to_end_field.png")]
        if self.options.screenshot:
            paths.append(self.options.screenshot)
        for path in paths:
            with open(path, "wb") as f:
                f.write(crop)
        print("ok: %s: screenshot of the played field in %s" % (self.name, ", ".join(paths)))


def play_main_run(options):
    """A fresh run with the switch unset: seed 71's fields in order."""
    player = Player(options, "game_play", None)
    try:
        board = MineBoard()
        player.start()
        player.move(*REST)
        shot = player.wait_for("an unrevealed field and the button at rest",
                               player.shows_field(board, player.button_is("normal")))
        player.check_screen_items(shot)
        playing_status = player.status_text_pixels(shot)

        # The button lights exactly over x 36..225, y 524..567.
        for x, y, state in ((BUTTON_SPOT[0], BUTTON_SPOT[1], "hover"), (226, 567, "normal"), (225, 567, "hover"),
                            (225, 568, "normal"), (36, 524, "hover"), (35, 524, "normal"), (36, 524, "hover"),
                            (36, 523, "normal")):
            player.move(x, y)
            player.wait_for("the button %s with the cursor at (%d, %d)" % (state, x, y), player.button_is(state))
        print("ok: button hover area x 36..225, y 524..567")

        # A right press held over many frames flags once; a second press unflags.
        board.toggle_flag(9)
        player.move(*cell_centre(9))
        player.xdotool("mousedown", RIGHT)
        started = time.monotonic()
        try:
            player.wait_for("the F on cell 9", player.shows_field(board))
            player.latency = max(player.latency, time.monotonic() - started)
            held_until = time.monotonic() + max(0.6, 4 * player.latency)
            while time.monotonic() < held_until:
                shot = Shot.grab()
                if player.field_differences(shot, board):
                    player.fail("the flag changed while the right button was held: " +
                                "; ".join(player.field_differences(shot, board)), shot)
        except CheckFailed:
            player.xdotool("mouseup", RIGHT)
            raise
        player.release(RIGHT)
        board.toggle_flag(9)
        player.click_until(RIGHT, cell_centre(9), "the F on cell 9 removed", player.shows_field(board))
        print("ok: right click draws the F, held acts once, a second click removes it")

        # A left click on the centre opens the 54 cells of seed 71's first field.
        board.reveal(40)
        player.move(*cell_centre(40))
        player.xdotool("mousedown", LEFT)
        try:
            player.wait_for("the first field opened from cell 40", player.shows_field(board))
            # Still holding, over cell 0 (closed, safe): flag it, then unflag
            # it. The frame that unflags it also reveals there when a held
            # button counts as a click, so its closed face shows the hold
            # acting once.
            board.toggle_flag(0)
            player.click_until(RIGHT, cell_centre(0), "the F on cell 0", player.shows_field(board))
            board.toggle_flag(0)
            player.click_until(RIGHT, cell_centre(0), "the F on cell 0 removed, the cell closed",
                               player.shows_field(board))
        except CheckFailed:
            player.xdotool("mouseup", LEFT)
            raise
        player.release(LEFT)
        shot = player.wait_for("the first field, cell 0 still closed", player.shows_field(board, player.button_is("normal")))
        if sum(board.revealed) != 54:
            player.fail("the model opened %d cells, expected 54" % sum(board.revealed), shot)
        print("ok: left click on cell 40 opens exactly the 54 cells of the model; a held button acts once")

        # A flagged mine keeps its F; a click on another mine loses.
        board.toggle_flag(6)
        player.click_until(RIGHT, cell_centre(6), "the F on mine 6", player.shows_field(board))
        board.reveal(1)
        shot = player.click_until(LEFT, cell_centre(1), "the lost field",
                                  player.shows_field(board, player.status_is(playing_status, same=False)))
        print("ok: a click on a mine loses: discs on every unflagged mine, the F kept, the status line changed")
        player.move(*REST)
        player.save_field(player.wait_for("the lost field at rest", player.shows_field(board, player.button_is("normal"))))
        lost_status = player.status_text_pixels(shot)

        # Nothing starts a new field just outside the button; the lost field
        # takes no more reveals or flags.
        for point, button in (((226, 540), LEFT), ((130, 568), LEFT), (cell_centre(0), LEFT), (cell_centre(7), RIGHT)):
            player.click_expecting_nothing(button, point)
        player.wait_for("the lost field unchanged", player.shows_field(board, player.status_is(lost_status)))
        print("ok: clicks at x 226 and y 568, and on the lost field, change nothing")

        # The button's last pixel starts a new field: seed 71's second field.
        board.reset()
        player.click_until(LEFT, (225, 567), "a new field from the button",
                           player.shows_field(board, player.status_is(playing_status), player.button_is("hover")))
        board.reveal(40)
        player.click_until(LEFT, cell_centre(40), "the second field opened from cell 40", player.shows_field(board))
        print("ok: the button at (225, 567) starts a new field; the second field follows the generator")

        # R during play, and R on a lost field, start new fields.
        board.reset()
        player.key("r")
        player.wait_for("a new field after R", player.shows_field(board, player.status_is(playing_status)))
        board.reveal(40)
        player.click_until(LEFT, cell_centre(40), "the third field opened from cell 40", player.shows_field(board))
        mine = board.mines()[0]
        board.reveal(mine)
        player.click_until(LEFT, cell_centre(mine), "the third field lost", player.shows_field(board))
        board.reset()
        player.key("r")
        player.wait_for("a new field after R on a lost field",
                        player.shows_field(board, player.status_is(playing_status)))
        print("ok: R starts a new field, during play and on a lost field")

        player.key("Escape")
        player.end_with("Escape")
    finally:
        player.program.stop()


def play_close_button_runs(options, runs):
    """The custom close button in the client's top-right corner ends the
    program with status 0 and nothing written, in every one of several fresh
    runs: the close is dispatched wherever the frame happens to be. The runs
    also show that switch values other than exactly "1" open the window."""
    switches = ("0", "", "true", "01", " 1")
    for run in range(runs):
        switch = switches[run % len(switches)]
        player = Player(options, "game_close_button_%d" % run, switch)
        try:
            player.start()
            if run == 0:
                # Just below the close button (y 38) is plain client area.
                player.click_expecting_nothing(LEFT, (CLIENT_WIDTH - 23, 38))
                player.wait_for("the window still open", player.shows_field(MineBoard()))
            player.move(CLIENT_WIDTH - 46, 37)  # the close button's bottom-left pixel
            player.xdotool("mousedown", LEFT)
            time.sleep(0.15)
            player.xdotool("mouseup", LEFT)
            player.end_with("the close button (switch %r)" % switch)
        finally:
            player.program.stop()


def play_alt_f4_run(options):
    """Alt+F4 typed on the keyboard closes the window through the system's
    own keyboard command."""
    player = Player(options, "game_alt_f4", None)
    try:
        player.start()
        player.key("alt+F4")
        player.end_with("Alt+F4")
    finally:
        player.program.stop()


def play_escape_run(options, switch):
    player = Player(options, "game_escape", switch)
    try:
        player.start()
        player.key("Escape")
        player.end_with("Escape (switch %r)" % switch)
    finally:
        player.program.stop()


def part_game(options):
    if not os.environ.get("DISPLAY"):
        raise CheckFailed("DISPLAY is not set: the game part needs an X display")
    play_main_run(options)
    play_close_button_runs(options, 10)
    play_alt_f4_run(options)
    play_escape_run(options, "1 ")


# ---------------------------------------------------------------- the standard frame

def standard_frame_prefix(options):
    """A Wine prefix next to the suite's own (named after it, so that every
    engineer's runs keep their own) whose X11 driver draws the standard frame
    itself and leaves the window unmanaged. The suite's prefix keeps its
    geometry. Returns the prefix's path."""
    wine_env = os.path.join(os.path.dirname(os.path.abspath(options.wine_run)), "wine-env.sh")
    base = subprocess.run(["bash", "-c", 'source "$1" && printf %s "$WINEPREFIX"', "_", wine_env],
                          capture_output=True, text=True, check=True).stdout
    prefix = base + "-decorated"
    env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all")
    for value in ("Decorated", "Managed"):
        # Wine's services start with the first program and keep its standard
        # streams: give them none to hold.
        result = subprocess.run([options.wine_run, "reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", value,
                                 "/d", "N", "/f"], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, timeout=options.timeout * 6)
        if result.returncode != 0:
            raise CheckFailed("could not set %s=N in the prefix %s" % (value, prefix))
    return prefix


def stop_wine_server(prefix):
    subprocess.run(["wineserver", "-k"], env=dict(os.environ, WINEPREFIX=prefix), stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)


def play_standard_frame_run(options, prefix):
    """With the standard frame drawn around the client area: a drag of its
    caption moves the window, a click on its close button ends the program."""
    player = Player(options, "game_standard_frame", None, prefix)
    try:
        player.start()
        x, y, width, height = player.window_geometry(player.window)
        if width <= CLIENT_WIDTH or height <= CLIENT_HEIGHT:
            player.fail("no standard frame around the client area: window %r" % ((x, y, width, height),))
        offset = (player.origin[0] - x, player.origin[1] - y)
        print("ok: %s: window %r with its standard frame, client at %r inside it" %
              (player.name, (x, y, width, height), offset))

        # Press on the caption, left of its buttons, and move in small steps
        # so that the pointer stays over the caption while the window follows.
        dx, dy = 150, 100
        grip = (x + width // 3, y + 12)
        player.xdotool("mousemove", str(grip[0]), str(grip[1]))
        player.xdotool("mousedown", LEFT)
        try:
            time.sleep(0.15)
            for step in range(1, 11):
                player.xdotool("mousemove", str(grip[0] + dx * step // 10), str(grip[1] + dy * step // 10))
                time.sleep(0.05)
        finally:
            player.xdotool("mouseup", LEFT)
        moved = (x + dx, y + dy, width, height)

        def window_moved(shot):
            geometry = player.window_geometry(player.window)
            if geometry != moved:
                return False, "window at %r, expected %r" % (geometry, moved)
            origin = find_client(shot, geometry)
            if origin != (moved[0] + offset[0], moved[1] + offset[1]):
                return False, "client area at %r, expected it moved with the window" % (origin,)
            return True, ""
        player.wait_for("the window moved by the caption drag", window_moved)
        player.origin = (moved[0] + offset[0], moved[1] + offset[1])
        player.wait_for("the field drawn after the move", player.shows_field(MineBoard()))
        print("ok: %s: a drag of the standard caption moves the window by (%d, %d)" % (player.name, dx, dy))

        # The caption's close button, about 11 px from the right edge and 12 px from the top.
        player.xdotool("mousemove", str(moved[0] + width - 11), str(moved[1] + 12))
        player.xdotool("mousedown", LEFT)
        time.sleep(0.15)
        player.xdotool("mouseup", LEFT)
        player.end_with("the standard frame's close button")
    finally:
        player.program.stop()


def part_frame(options):
    if not os.environ.get("DISPLAY"):
        raise CheckFailed("DISPLAY is not set: the frame part needs an X display")
    prefix = standard_frame_prefix(options)
    try:
        play_standard_frame_run(options, prefix)
    finally:
        stop_wine_server(prefix)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--exe", required=True, help="tarnel_mines.exe")
    parser.add_argument("--wine-run", required=True, help="the script that runs a Windows program under Wine")
    parser.add_argument("--probe", help="the self-test probe program (a failing check)")
    parser.add_argument("--out-dir", default=".", help="where outputs, screenshots and failure screens go")
    parser.add_argument("--screenshot", help="also write the played field's screenshot here")
    parser.add_argument("--part", choices=("self-test", "game", "frame", "all"), default="all")
    parser.add_argument("--timeout", type=int, default=30, help="seconds to wait for each screen state")
    options = parser.parse_args()
    os.makedirs(options.out_dir, exist_ok=True)
    try:
        check_model()
        if options.part in ("self-test", "all"):
            part_self_test(options)
        if options.part in ("game", "all"):
            part_game(options)
        if options.part in ("frame", "all"):
            part_frame(options)
    except CheckFailed as failure:
        print("FAILED: %s" % failure, file=sys.stderr)
        return 1
    print("all end-to-end checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

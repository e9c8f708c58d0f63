"""Plays the real programs in a real window, which the other tests do without.

usage: play_in_window.py BIN

On a private X server, a newcomer resizes the window, logs in with mouse and keyboard and ends the game. Each step waits
for its effect, so a slow machine only takes longer.
"""

import contextlib
import os
import re
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time
from pathlib import Path

PATIENCE_SECONDS = 240
DESIGN_WIDTH, DESIGN_HEIGHT = 1280, 720
PLAYER = "Robin"
SERVER_OPTIONS = ("--port", "0", "--battle-port", "0", "--scrypt-cost", "1")

# In design pixels, right and down from the middle of the window. Each lies beside its control's text.
NAME_FIELD = (100, 26)
PLAY_BUTTON = (100, 200)


def is_gold(red, green, blue):
    return red > 220 and 130 < green < 200 and blue < 90


def wait_for(what, game, has_happened):
    deadline = time.monotonic() + PATIENCE_SECONDS
    while not has_happened():
        if game.poll() is not None or time.monotonic() > deadline:
            sys.exit(f"waited in vain for {what}")
        time.sleep(0.2)


def account_names(folder):
    with contextlib.closing(sqlite3.connect(folder / "accounts.db", timeout=PATIENCE_SECONDS)) as database:
        return [name for (name,) in database.execute("SELECT name FROM accounts")]


@contextlib.contextmanager
def running(*command, **options):
    with subprocess.Popen(command, stdout=subprocess.PIPE, text=True, **options) as process:
        try:
            yield process
        finally:
            process.terminate()
            try:
                process.wait(PATIENCE_SECONDS)
            except subprocess.TimeoutExpired:
                process.kill()


class Screen:
    """The X server's screen, with the game's window in its top left corner."""

    def __init__(self, dump, environment):
        self.dump = dump
        self.environment = environment
        self.width, self.height = DESIGN_WIDTH, DESIGN_HEIGHT

    def xdotool(self, *words):
        subprocess.run(["xdotool", *map(str, words)], env=self.environment, check=True, timeout=PATIENCE_SECONDS)

    def on_window(self, *words):
        self.xdotool("search", "--name", "^Hexfront$", *words)

    def pixel_of(self, point):
        scale = min(self.width / DESIGN_WIDTH, self.height / DESIGN_HEIGHT)
        return round(self.width / 2 + point[0] * scale), round(self.height / 2 + point[1] * scale)

    def color_at(self, point):
        """Xvfb keeps the screen in a file of the XWD format: a header, a colour table and the rows."""
        x, y = self.pixel_of(point)
        with open(self.dump, "rb") as file:
            header = struct.unpack(">20I", file.read(80))
            header_size, row_size, color_count = header[0], header[12], header[19]
            file.seek(header_size + 12 * color_count + y * row_size + 4 * x)
            blue, green, red = file.read(3)
        return red, green, blue

    def click(self, point):
        self.xdotool("mousemove", *self.pixel_of(point), "click", 1)

    def resize(self, width, height):
        self.on_window("windowsize", width, height)
        self.width, self.height = width, height


def register(screen, game, folder):
    def shows_play_button():
        return is_gold(*screen.color_at(PLAY_BUTTON))

    wait_for("the login window", game, shows_play_button)
    screen.resize(640, 480)
    wait_for("the login window at its new size", game, shows_play_button)
    # There is no window manager to do this.
    screen.on_window("windowfocus", "--sync")
    screen.click(NAME_FIELD)
    screen.xdotool("type", PLAYER)
    screen.xdotool("key", "Return", "type", "secret")
    screen.click(PLAY_BUTTON)
    # Not for the next window: on a busy machine the game may give up on the reply.
    wait_for("an account", game, lambda: account_names(folder))
    if account_names(folder) != [PLAYER]:
        sys.exit(f"the accounts are {account_names(folder)}")


def main(programs, folder):
    with (
        running("Xvfb", "-displayfd", "1", "-screen", "0", f"{DESIGN_WIDTH}x{DESIGN_HEIGHT}x24", "-fbdir", folder) as x,
        running(programs / "hexfront-server", "--data", folder, *SERVER_OPTIONS) as server,
    ):
        display = ":" + x.stdout.readline().strip()
        environment = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
        address = "127.0.0.1:" + re.search(r"game port (\d+)", server.stdout.readline())[1]
        with running(programs / "hexfront", "--data", folder / "game", "--server", address, env=environment) as game:
            register(Screen(folder / "Xvfb_screen0", environment), game, folder)

    # The signal that ends the game arrives as the same event as a click on the window's close button.
    if game.returncode != 0:
        sys.exit(f"the game ended with {game.returncode}")


if __name__ == "__main__":
    with tempfile.TemporaryDirectory() as temporary:
        main(Path(sys.argv[1]), Path(temporary))

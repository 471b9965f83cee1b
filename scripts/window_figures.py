#!/usr/bin/env python3
"""The game in a real window, measured as a player's machine sees it: CPU and resident memory.

    scripts/window_figures.py PROGRAM cpu SCENE [SECONDS]   CPU of SCENE standing (menu, store,
                                                           paused, hidden: paused and unmapped,
                                                           playing: a day) over SECONDS (10)
    scripts/window_figures.py PROGRAM trips [ROUNDS]        resident memory over ROUNDS (6) round
                                                           trips menu, store, menu, kitchen, pause, menu

Each run starts an X server of its own (Xvfb on a display number no other server holds, stopped
again by the run: other servers on the machine are left alone), a fresh data folder with the first
day's guide done, and the program in a 1280x720 window, driven with xdotool as a player would
(clicks at the buttons' places, Escape for back). CPU is utime + stime of /proc/PID/stat over the
interval, in shares of one core; memory is VmRSS of /proc/PID/status, sampled every 20 ms. Prints
one JSON object.
"""
import json
import os
import subprocess
import sys
import tempfile
import time

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
WIDTH, HEIGHT = 1280, 720


def free_display():
    for n in range(140, 400):
        if not os.path.exists(f"/tmp/.X{n}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{n}"):
            return n
    raise SystemExit("no free display number")


class Server:
    """An Xvfb of our own: started on a free number, stopped by its own process id."""

    def __enter__(self):
        for _ in range(20):
            self.number = free_display()
            self.process = subprocess.Popen(["Xvfb", f":{self.number}", "-screen", "0", "1600x900x24", "-nolisten", "tcp"],
                                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for _ in range(100):
                if os.path.exists(f"/tmp/.X11-unix/X{self.number}"):
                    return self
                if self.process.poll() is not None:
                    break  # taken by another server meanwhile: try the next number
                time.sleep(0.05)
            self.stop()
        raise SystemExit("Xvfb did not start")

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(10)

    def __exit__(self, *exc):
        self.stop()

    @property
    def display(self):
        return f":{self.number}"


class Game:
    def __init__(self, program, server, data, extra=()):
        env = dict(os.environ, DISPLAY=server.display, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"), LIBGL_ALWAYS_SOFTWARE="1")
        env.pop("WAYLAND_DISPLAY", None)
        self.env = env
        self.process = subprocess.Popen([program, "--data-dir", data, *extra], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.pid = self.process.pid
        self.window = None
        for _ in range(200):
            found = self.xdotool("search", "--pid", str(self.pid), check=False).split()
            if found:
                self.window = found[-1]
                break
            time.sleep(0.05)
        if not self.window:
            self.stop()
            raise SystemExit("the game's window did not appear")
        self.xdotool("windowsize", self.window, str(WIDTH), str(HEIGHT), check=False)
        self.xdotool("windowfocus", "--sync", self.window, check=False)

    def xdotool(self, *args, check=True):
        done = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True)
        if check and done.returncode != 0:
            raise SystemExit(f"xdotool {' '.join(args)}: {done.stderr.strip()}")
        return done.stdout

    def click(self, x, y):
        """A click at (x, y) of the 1280x720 window, in its pixels."""
        self.xdotool("mousemove", "--window", self.window, str(int(x)), str(int(y)))
        time.sleep(0.05)
        self.xdotool("mousedown", "1")
        time.sleep(0.08)
        self.xdotool("mouseup", "1")

    def key(self, name):
        self.xdotool("key", "--window", self.window, name)

    def cpu_seconds(self):
        with open(f"/proc/{self.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS

    def resident_mib(self):
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024
        return 0.0

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


# Where the buttons are in the 1280x720 window (the game's reference screen is 1920x1080).
def at(x, y):
    return x * WIDTH / 1920, y * HEIGHT / 1080


def fresh_data(folder):
    # A player past the first day's guide, whose hand and bubble would be drawn too.
    with open(os.path.join(folder, "preferences.json"), "w") as f:
        json.dump({"first_day_guide_done": 1}, f)


def measure_cpu(program, scene, seconds):
    scenes = {"menu": "menu_scene", "store": "Store", "paused": "game_play", "hidden": "game_play", "playing": "game_play"}
    with Server() as server, tempfile.TemporaryDirectory() as data:
        fresh_data(data)
        game = Game(program, server, data, ["--scene", scenes[scene]])
        try:
            time.sleep(2.0)  # built, drawn, its entrances played
            if scene in ("paused", "hidden"):
                game.key("Escape")
                time.sleep(1.5)  # the pause panel's own entrance
            if scene == "hidden":
                game.xdotool("windowunmap", game.window)
                time.sleep(0.5)
            start_cpu, start = game.cpu_seconds(), time.monotonic()
            time.sleep(seconds)
            cpu, wall = game.cpu_seconds() - start_cpu, time.monotonic() - start
            alive = game.process.poll() is None
        finally:
            game.stop()
    return {"scene": scene, "cpu_seconds": round(cpu, 3), "wall_seconds": round(wall, 2),
            "share_of_a_core": round(cpu / wall, 4), "alive": alive}


class Sampler:
    """VmRSS every 20 ms while an action runs: the action's peak, and the level it settles at."""

    def __init__(self, game):
        self.game = game

    def during(self, action, settle):
        peak = self.game.resident_mib()
        action()
        end = time.monotonic() + settle
        while time.monotonic() < end:
            peak = max(peak, self.game.resident_mib())
            time.sleep(0.02)
        return peak, self.game.resident_mib()


def measure_trips(program, rounds):
    # The menu's 商店 (store) button, back (Escape) in the store, the menu's 新游戏 (a day), back
    # in the kitchen (its pause panel), and the panel's 主菜单 (to the menu) with the question
    # after it, at their places in the window.
    with Server() as server, tempfile.TemporaryDirectory() as data:
        fresh_data(data)
        game = Game(program, server, data)
        sampler = Sampler(game)
        changes = []
        try:
            time.sleep(3.0)
            first_menu = game.resident_mib()
            levels = {"menu": [first_menu]}
            route = [("store", lambda: game.click(*STORE_BUTTON)), ("menu", lambda: game.key("Escape")),
                     ("kitchen", lambda: game.click(*START_BUTTON)), ("paused", lambda: game.key("Escape")),
                     ("menu", lambda: (game.click(*PAUSE_TO_MENU), time.sleep(0.8), game.click(*LEAVE_THE_DAY)))]
            before = "menu"
            for _ in range(rounds):
                for name, action in route:
                    was = levels[before][-1]
                    peak, level = sampler.during(action, 2.5)
                    levels.setdefault(name, []).append(level)
                    changes.append({"from": before, "to": name, "before": round(was, 1), "peak": round(peak, 1),
                                    "after": round(level, 1), "above_larger": round(peak - max(was, level), 1)})
                    before = name
            alive = game.process.poll() is None
        finally:
            game.stop()
    menu = levels["menu"]
    return {"menu_first": round(first_menu, 1), "menu_last": round(menu[-1], 1),
            "menu_growth_percent": round(100 * (menu[-1] - first_menu) / first_menu, 1),
            "steady": {k: round(min(v), 1) for k, v in levels.items()},
            "worst_change_above_larger": max(c["above_larger"] for c in changes), "changes": changes, "alive": alive}


STORE_BUTTON = at(960, 755)
START_BUTTON = at(960, 605)
PAUSE_TO_MENU = at(1149, 780)
LEAVE_THE_DAY = at(770, 675)  # the question that follows: 主菜单 again


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    program, what = sys.argv[1], sys.argv[2]
    if what == "cpu":
        seconds = float(sys.argv[4]) if len(sys.argv) > 4 else 10
        print(json.dumps(measure_cpu(program, sys.argv[3], seconds)))
    elif what == "trips":
        print(json.dumps(measure_trips(program, int(sys.argv[3]) if len(sys.argv) > 3 else 6)))
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""The browser build's tests, in a real browser: Debian's Chromium, headless, with a phone's
viewport (915 x 412 CSS pixels at a device pixel ratio of 2.625) and touch.

    tests/web/run_browser_tests.py SITE DESKTOP_PROGRAM [NAME...]

SITE is the built page (build-web/site), DESKTOP_PROGRAM the desktop build's program, whose
frames and printed results the page's are held to. The page is served on 127.0.0.1 by a server of
this run's own; the browser is started and stopped by it. Each test prints one line; the last
line counts them ("N passed, N failed"). Without Chromium they are skipped, saying why.
"""
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import traceback
import urllib.parse

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(os.path.dirname(here))
sys.path.insert(0, here)
sys.path.insert(0, os.path.join(root, "scripts"))

from browser import Browser, find_chromium  # noqa: E402
import web_server  # noqa: E402

SCENARIOS = os.path.join(root, "tests", "scenario")
PICTURES = os.path.join(root, "tests", "scenario", "pictures", "web")
# Mean difference per channel allowed between the page's menu and the desktop's software frame
# (0..255): the two draw with different rasterisers (WebGL against ours) and scale differently.
MENU_TOLERANCE = 12.0


class Page:
    """The game's page in the browser, and the game read through its inspector."""

    def __init__(self, browser, address):
        self.b = browser
        self.address = address

    def open(self, query=""):
        # In Chinese, as the desktop runs beside it: the page would speak the browser's language.
        self.b.open(self.address + (query + "&" if query else "?") + "lang=zh")

    def wait_ready(self):
        self.b.wait_for("Module.announced && Module.announced.ready", timeout=60, what="the menu's first frame")

    def wait_menu(self):
        """The menu drawn and its buttons popped in, ready to be pressed."""
        self.wait_ready()
        time.sleep(1.5)

    def read(self, ref):
        text = self.b.evaluate(f"Module.inspect({json.dumps('print ' + ref)})")
        if " = " not in text:
            raise AssertionError(f"cannot read {ref}: {text.strip()}")
        return json.loads(text.split(" = ", 1)[1])

    def where(self, name):
        p = self.read(f"{name}.GameObject.position")
        return self.screen(p["x"], p["y"])

    def screen(self, x, y):
        return self.b.evaluate(f"Module.screenPoint({x}, {y}, 0)")

    def wait_until(self, ref, wanted, timeout=20):
        deadline = time.time() + timeout
        value = None
        while time.time() < deadline:
            try:
                value = self.read(ref)
            except AssertionError as error:  # not there yet (a scene still loading)
                value = str(error)
            if value == wanted:
                return
            time.sleep(0.1)
        raise AssertionError(f"{ref} stayed {value!r}, not {wanted!r}")

    def stored_save(self):
        return self.b.evaluate(
            "(function(){for (var i = 0; i < localStorage.length; ++i) { var k = localStorage.key(i);"
            " if (k.endsWith('/ArchiveData_StoreData.json')) return new TextDecoder().decode("
            " Uint8Array.from(atob(localStorage.getItem(k)), function (c) { return c.charCodeAt(0); })); } return null; })()")


def compare_with_desktop(page_png, desktop_png):
    """Mean difference per channel of the page's letterboxed picture against the desktop's frame."""
    from PIL import Image, ImageChops, ImageStat
    shot = Image.open(page_png).convert("RGB")
    frame = Image.open(desktop_png).convert("RGB")
    # The 16:9 picture inside the page's wider screen, as the game fits it.
    width = round(shot.height * 16 / 9)
    left = (shot.width - width) // 2
    picture = shot.crop((left, 0, left + width, shot.height)).resize(frame.size, Image.LANCZOS)
    stat = ImageStat.Stat(ImageChops.difference(picture, frame))
    return sum(stat.mean) / 3


def desktop_run(program, args, data):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", LANG="zh_CN.UTF-8", LANGUAGE="")
    # Run in the data folder, so that a scenario's screenshots land there and not in the checkout.
    done = subprocess.run([os.path.abspath(program), "--headless", "--data-dir", os.path.abspath(data), *args], env=env, cwd=data,
                          capture_output=True, text=True, timeout=600)
    return done.returncode, done.stdout


def scenario_lines(console):
    # What the program printed, as the desktop prints it to its standard output.
    return [line for line in console if not line.startswith(("exception:", "wasm ", "falling back"))]


# ---- the tests ----

def test_menu_draws_as_on_the_desktop(ctx):
    page = ctx.page
    page.open()
    page.wait_menu()
    shot = os.path.join(ctx.work, "menu.png")
    ctx.b.screenshot(shot)
    shutil.copy(shot, os.path.join(ctx.pictures, "menu_phone.png"))
    desktop = os.path.join(ctx.work, "menu_desktop.png")
    data = tempfile.mkdtemp(dir=ctx.work)
    code, _ = desktop_run(ctx.program, ["--frames", "200", "--screenshot", desktop], data)
    assert code == 0, "the desktop program could not draw its menu"
    difference = compare_with_desktop(shot, desktop)
    assert difference <= MENU_TOLERANCE, f"the page's menu differs from the desktop's by {difference:.1f} a channel"
    return f"mean difference {difference:.1f} of 255 a channel"


def landed_coins(page, timeout=10):
    """The payment's coins once every one lies on the counter: their positions and their worth."""
    deadline = time.time() + timeout
    seen = None
    while time.time() < deadline:
        landed = page.read("#Coin[*].Coin.can_Get")
        # They drop one after another: all landed, and no more coming since the last look.
        if landed and all(landed) and len(landed) == seen:
            silver = page.read("#Coin[*].Coin.is_ying")
            return page.read("#Coin[*].GameObject.position"), sum(1 if s else 2 for s in silver)
        seen = len(landed) if landed and all(landed) else None
        time.sleep(0.3)
    raise AssertionError("the coins never all landed on the counter")


def follow_the_guide(page, b):
    """Plays the first order by touch alone, doing at each step what the guide's hand shows; the
    worth of the coins swept."""
    def shown():
        return tuple(page.read(f"Guide.First_Day_Guide.{field}") for field in ("step", "gesture", "pointing_at"))

    swept = 0
    for _ in range(80):
        before = shown()
        step, gesture, target = before
        if step == "well_done":
            b.tap(*page.where("GuideFinish"))
            return swept
        if gesture == "tap":
            b.tap(*page.where(target))
        elif gesture == "hold":
            b.tap(*page.where(target), hold=2.3)
        elif gesture == "drag":
            x1, y1 = page.where(target)
            x2, y2 = page.where("#Zombie_Base[0]")
            b.swipe(x1, y1, x2, y2, seconds=0.5)
        elif gesture == "sweep":
            # Once the payment lies on the counter, one quick flick along the whole counter, its
            # few touch moves far more than a finger's reach apart, takes every coin it passed
            # over: all of them.
            at, worth = landed_coins(page)
            height = sum(p["y"] for p in at) / len(at)
            x1, y1 = page.screen(-8.5, height)
            x2, y2 = page.screen(8.5, height)
            b.swipe(x1, y1, x2, y2, seconds=0.2, steps=4)
            # Each flies to the takings for a second before it counts.
            page.wait_until("GameManager.Game_Manager.coin_count", swept + worth, timeout=10)
            swept += worth
        # On once the hand shows the next thing and that has popped in; the same again only when
        # the guide still shows it after a while (a tap the kitchen was not ready for).
        deadline = time.time() + 2
        while shown() == before and time.time() < deadline:
            time.sleep(0.1)
        time.sleep(0.3)
    raise AssertionError(f"the guide never came to its end (at {page.read('Guide.First_Day_Guide.step')})")


def test_touch_plays_the_first_order(ctx):
    page, b = ctx.page, ctx.b
    page.open()
    page.wait_menu()
    b.tap(*page.where("NewGameButton"))
    page.wait_until("GameManager.GameObject.active", True, timeout=30)
    assert page.read("Guide.First_Day_Guide.is_running") is True, "a new game's kitchen has no guide"
    swept = follow_the_guide(page, b)
    page.wait_until("Guide.First_Day_Guide.is_running", False)
    assert page.read("GameManager.Game_Manager.Consumer_count") == 1, "the first customer was not served"
    coins = page.read("GameManager.Game_Manager.coin_count")
    assert swept > 0 and coins == swept, f"the takings are {coins}, the coins swept were worth {swept}"
    time.sleep(4)  # the day runs on: a kitchen mid-day
    b.screenshot(os.path.join(ctx.pictures, "kitchen_phone.png"))
    return f"the guide's steps by touch: served, paid, takings {coins}: every coin taken by a four-move flick"


def test_hidden_page_pauses_the_day_and_writes_the_record(ctx):
    page, b = ctx.page, ctx.b
    assert page.read("Panels/PausePanel.GameObject.active") is False
    b.set_hidden(True)
    try:
        time.sleep(1.0)
        assert b.evaluate("document.visibilityState") == "hidden", "the page was never hidden"
        stored = page.stored_save()
    finally:
        b.set_hidden(False)
    page.wait_until("Panels/PausePanel.GameObject.active", True, timeout=10)
    left = page.read("GameManager.Game_Manager.game_time")
    time.sleep(2.5)
    assert page.read("GameManager.Game_Manager.game_time") == left, "the day went on by itself after the page came back"
    record = b.evaluate("Module.inspect('save')").strip()
    assert stored and stored.strip() == record, f"the stored save is not the game's record:\n{stored}\n{record}"
    return "paused on its panel, the record in storage"


def test_reload_keeps_the_progress(ctx):
    page, b = ctx.page, ctx.b
    # The guide, once finished, never comes back: the save says so, and the next kitchen shows it.
    before = json.loads(page.stored_save())
    b.reload()
    page.wait_ready()
    after = json.loads(page.stored_save())
    assert after == before, "the stored save changed across the reload"
    shown = page.read("InfoBoard/Balance.Text.text")
    assert shown == str(after["currentCoins"]), f"the menu shows {shown}, the save holds {after['currentCoins']}"
    time.sleep(1.5)
    b.tap(*page.where("ContinueButton"))
    page.wait_until("GameManager.GameObject.active", True, timeout=30)
    assert page.read("Guide.First_Day_Guide.is_running") is False, "the finished guide came back after a reload"
    return f"balance {shown} and the finished guide kept"


def test_store_opens_by_touch(ctx):
    page, b = ctx.page, ctx.b
    page.open()
    page.wait_menu()
    b.tap(*page.where("StoreButton"))
    page.wait_until("Shelf/Bromm.GameObject.active", True, timeout=30)
    time.sleep(1.5)  # the shelf pops in
    b.screenshot(os.path.join(ctx.pictures, "store_phone.png"))
    return "the store's shelf up"


def run_scenario_in_page(ctx, name):
    script_path = os.path.join(SCENARIOS, name + ".scn")
    save_path = os.path.join(SCENARIOS, name + ".save.json")
    script = open(script_path, encoding="utf-8").read()
    query = {"scenario": script}
    data = tempfile.mkdtemp(dir=ctx.work)
    if os.path.exists(save_path):
        query["save"] = open(save_path, encoding="utf-8").read()
        shutil.copy(save_path, os.path.join(data, "ArchiveData_StoreData.json"))
    code, desktop_out = desktop_run(ctx.program, ["--script", script_path], data)
    ctx.page.open("?" + urllib.parse.urlencode(query, quote_via=urllib.parse.quote))
    page_code = ctx.b.wait_for("Module.announced && Module.announced.scenario !== undefined && String(Module.announced.scenario)",
                               timeout=600, what="the scenario's end")
    ctx.b.page.pump(0.3)
    printed = scenario_lines(ctx.b.page.console)
    desktop_lines = [line for line in desktop_out.splitlines()]
    assert int(page_code) == code, f"the page's scenario ended {page_code}, the desktop's {code}"
    assert printed == desktop_lines, "the page printed:\n" + "\n".join(printed) + "\nthe desktop:\n" + "\n".join(desktop_lines)
    return f"exit {code}, {len(printed)} lines as on the desktop"


def scenario_test(name):
    def test(ctx):
        return run_scenario_in_page(ctx, name)
    test.__name__ = f"test_scenario_{name}"
    return test


def test_leaving_asks_exactly_when_the_desktop_would(ctx):
    """Leaving the page (closed, reloaded, another address) has the browser ask first, in its own
    words, exactly where closing the desktop's window has the game ask: in a running day, whose
    takings would be lost, and with a change not yet written."""
    page, b = ctx.page, ctx.b
    # A browser asks only on a page the player has touched: each document is touched first, on
    # the letterbox beside the picture, where the game has nothing.
    def touched():
        page.wait_menu()
        b.tap(4, b.height / 2)

    page.open()
    touched()
    assert not b.try_to_leave(stay=True), "leaving the menu with everything written asked"
    touched()
    # Into the kitchen: the stored game's day, or a new game's first when nothing is stored yet.
    has_save = "no object" not in b.evaluate("Module.inspect('print ContinueButton.GameObject.active')")
    b.tap(*page.where("ContinueButton" if has_save else "NewGameButton"))
    page.wait_until("GameManager.GameObject.active", True, timeout=30)
    time.sleep(0.5)
    b.tap(4, b.height / 2)
    assert b.try_to_leave(stay=True), "leaving in the middle of a day asked nothing"
    assert page.read("GameManager.GameObject.active") is True, "staying did not keep the day"
    assert b.try_to_leave(stay=False), "leaving in the middle of a day asked nothing the second time"
    touched()
    assert json.loads(page.stored_save())["isnewgame"] is False, "the kitchen did not start the stored game"
    # A change the storage refuses: leaving asks while it stays unwritten; with room again the
    # leaving writes it and asks nothing.
    b.evaluate("window.realSetItem = Storage.prototype.setItem;"
               "Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); }")
    b.tap(*page.where("ClearDataButton"))
    time.sleep(0.8)
    b.tap(*page.where("ConfirmClearButton"))
    page.wait_until("System.System_ArchiveData_StoreData.unsaved_progress", True, timeout=10)
    assert b.try_to_leave(stay=True), "leaving with a change unwritten asked nothing"
    b.evaluate("Storage.prototype.setItem = window.realSetItem")
    assert not b.try_to_leave(stay=True), "leaving asked though the change could be written by then"
    stored = page.stored_save()
    assert stored and json.loads(stored)["isnewgame"] is True, f"the leaving did not write the new game:\n{stored}"
    return "asked mid-day and with a change unwritten (stayed, then left); not on the menu with all written"


def test_a_scenario_never_touches_the_players_save(ctx):
    page, b = ctx.page, ctx.b
    page.open()
    page.wait_ready()
    before = page.stored_save()
    assert before, "no save in the page's storage to keep"
    script = "seed 1\nfresh\nscene game_play\npress GuideSkip\nwait 1\nsave\n"
    page.open("?" + urllib.parse.urlencode({"scenario": script}, quote_via=urllib.parse.quote))
    b.wait_for("Module.announced && Module.announced.scenario !== undefined", timeout=120)
    assert page.stored_save() == before, "a scenario from the address changed the player's save"
    # A script that names a path outside its folder for a screenshot is refused, not written.
    page.open("?" + urllib.parse.urlencode({"scenario": "screenshot /assets/manifest.txt\n"}, quote_via=urllib.parse.quote))
    code = b.wait_for("Module.announced && Module.announced.scenario !== undefined && String(Module.announced.scenario)", timeout=60)
    assert code == "2", f"a screenshot outside the scenario's folder ended {code}"
    return "the stored save untouched; a path outside the folder refused"


def test_a_write_the_storage_refuses_is_pending_and_told(ctx):
    page, b = ctx.page, ctx.b
    page.open()
    page.wait_menu()
    before = page.stored_save()
    # The storage full: clearing the data (a new game, written at once) cannot be kept.
    b.evaluate("window.realSetItem = Storage.prototype.setItem;"
               "Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); }")
    b.tap(*page.where("ClearDataButton"))
    time.sleep(0.8)
    b.tap(*page.where("ConfirmClearButton"))
    page.wait_until("System.System_ArchiveData_StoreData.unsaved_progress", True, timeout=10)
    # The old save went as the player asked, from the storage and from the page's files (where a
    # file once replaced must not come back); the new game it could not store stays pending.
    assert page.stored_save() in (None, before), "a refused write reached the storage"
    assert b.evaluate("Module.inspect('save')").strip() == "(no save file)", "the cleared save is still in the page's files"
    assert any("full" in line for line in b.page.console), "the refusal was not told"
    # Room again: the page going to the background writes what was pending, there and then.
    b.evaluate("Storage.prototype.setItem = window.realSetItem")
    b.set_hidden(True)
    try:
        time.sleep(0.5)
        hidden = b.evaluate("document.visibilityState")
        stored = page.stored_save()
    finally:
        b.set_hidden(False)
    assert hidden == "hidden", "the page was never hidden"
    assert page.read("System.System_ArchiveData_StoreData.unsaved_progress") is False, "the progress stayed pending"
    record = b.evaluate("Module.inspect('save')").strip()
    assert stored and stored.strip() == record, f"the stored save is not the game's record:\n{stored}\n{record}"
    return "pending and told, the stored save untouched; written when the page was hidden"


TESTS = [
    test_menu_draws_as_on_the_desktop,
    test_touch_plays_the_first_order,
    test_hidden_page_pauses_the_day_and_writes_the_record,
    test_reload_keeps_the_progress,
    test_store_opens_by_touch,
    test_a_write_the_storage_refuses_is_pending_and_told,
    test_leaving_asks_exactly_when_the_desktop_would,
    test_a_scenario_never_touches_the_players_save,
    scenario_test("first_day"),
    scenario_test("store_buy"),
    scenario_test("boss_win"),
]


class Context:
    pass


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    site, program = sys.argv[1], sys.argv[2]
    wanted = sys.argv[3:]
    chromium = find_chromium()
    if not chromium:
        print("browser tests: skipped: Chromium is missing (Debian: apt-get install chromium)")
        print("0 passed, 0 failed, %d skipped" % len(TESTS))
        return 0
    server = web_server.serve(site, 0, announce=False)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    ctx = Context()
    ctx.work = tempfile.mkdtemp(prefix="undead-wraps-web-tests-")
    ctx.program = program
    ctx.pictures = os.environ.get("UNDEAD_WRAPS_WEB_PICTURES", ctx.work)
    os.makedirs(ctx.pictures, exist_ok=True)
    passed = failed = 0
    try:
        with Browser(chromium) as b:
            ctx.b = b
            ctx.page = Page(b, f"http://127.0.0.1:{server.server_address[1]}/")
            for test in TESTS:
                name = test.__name__[len("test_"):]
                b.set_hidden(False)
                if wanted and name not in wanted:
                    continue
                started = time.time()
                try:
                    note = test(ctx)
                    passed += 1
                    print(f"browser: {name}: passed ({time.time() - started:.1f} s; {note})", flush=True)
                except Exception as error:  # noqa: BLE001 - every failure is reported, the run goes on
                    failed += 1
                    print(f"browser: {name}: FAILED: {error}", flush=True)
                    traceback.print_exc(limit=3)
    finally:
        server.shutdown()
        shutil.rmtree(ctx.work, ignore_errors=True)
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

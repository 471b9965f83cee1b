"""A headless Chromium of the test's own, driven through its DevTools protocol.

Started on a fresh profile with its debugging port on 127.0.0.1 (chosen by Chromium, read back
from the profile), and stopped with its process group; the page under test is served by a local
server of the test's own (scripts/web_server.py). Only this machine is ever reached.
"""
import base64
import json
import os
import shutil
import signal
import subprocess
import tempfile
import time

import websocket


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


class Browser:
    def __init__(self, chromium, width=915, height=412, scale=2.625, touch=True, extra_flags=()):
        self.profile = tempfile.mkdtemp(prefix="undead-wraps-chromium-")
        flags = [
            chromium, "--headless=new", "--no-sandbox", "--disable-gpu", "--hide-scrollbars", "--mute-audio",
            "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--autoplay-policy=user-gesture-required",
            # A hidden page is told so, but its timers are not slowed beyond what the browser does.
            "--remote-debugging-address=127.0.0.1", "--remote-debugging-port=0",
            f"--user-data-dir={self.profile}", f"--window-size={width},{height}", *extra_flags, "about:blank",
        ]
        self.process = subprocess.Popen(flags, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + 30
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if time.time() > deadline or self.process.poll() is not None:
                self.close()
                raise RuntimeError("chromium did not start")
            time.sleep(0.05)
        with open(port_file) as f:
            port = int(f.readline())
            browser_path = f.readline().strip()
        # No Origin header: Chromium refuses a DevTools connection from an origin it was not told to
        # allow (some of Debian 12's builds do so even for 127.0.0.1).
        browser_ws = websocket.create_connection(f"ws://127.0.0.1:{port}{browser_path}", timeout=60, suppress_origin=True)
        self.browser = Session(browser_ws)
        target = self.browser.call("Target.createTarget", url="about:blank")["targetId"]
        self.target = target
        self.page = Session(websocket.create_connection(f"ws://127.0.0.1:{port}/devtools/page/{target}", timeout=120,
                                                        suppress_origin=True))
        self.page.call("Page.enable")
        self.page.call("Runtime.enable")
        self.page.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale,
                       mobile=touch, screenOrientation={"type": "landscapePrimary", "angle": 90})
        if touch:
            self.page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.width, self.height, self.scale = width, height, scale

    def close(self):
        try:
            os.killpg(self.process.pid, signal.SIGTERM)
            self.process.wait(timeout=10)
        except (ProcessLookupError, subprocess.TimeoutExpired):
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # ---- the page ----
    def open(self, url):
        self.go("Page.navigate", url=url)

    def reload(self):
        self.go("Page.reload")

    def try_to_leave(self, stay):
        """Reloads the page as a player would and answers the browser's question on the way, if
        the page has it ask: `stay` or leave. True when it asked."""
        return self.go("Page.reload", stay=stay)

    def go(self, method, stay=False, timeout=60, **params):
        """Goes to a new document (Page.navigate, Page.reload), answering the browser's question
        on the way if the page has it ask (its beforeunload): leave, or `stay`. Returns whether
        it asked, once the new document is there or the page stayed."""
        self.page.console.clear()
        self.page.dialogs.clear()
        try:
            self.evaluate("window.leftBehind = true")
        except RuntimeError:
            pass
        # Not waited for: while the question is up the page answers nothing.
        self.page.send(method, **params)
        deadline = time.time() + timeout
        asked = False
        while not self.page.navigated:
            if time.time() > deadline:
                raise TimeoutError(f"{method} neither asked nor went to a new document")
            self.page.pump(0.1)
            if self.page.dialogs:
                dialog = self.page.dialogs.pop(0)
                if dialog.get("type") != "beforeunload":
                    raise RuntimeError(f"the page asked something else than leaving: {dialog}")
                asked = True
                self.page.call("Page.handleJavaScriptDialog", accept=not stay)
                if stay:
                    return True
        self.wait_for("!window.leftBehind && document.readyState !== 'loading'", timeout=60, what="the new document")
        return asked

    def evaluate(self, expression, timeout=120):
        result = self.page.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True,
                                timeout=timeout * 1000)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout=120, what=None):
        deadline = time.time() + timeout
        while time.time() < deadline:
            try:
                value = self.evaluate(expression)
            except RuntimeError:
                value = None
            if value:
                return value
            self.page.pump(0.1)
        raise TimeoutError(f"the page never showed {what or expression}; its console:\n" + "\n".join(self.page.console[-40:]))

    def screenshot(self, path):
        data = self.page.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def set_hidden(self, hidden):
        """The page as behind another tab (or a phone's home screen), and back."""
        # A second tab brought to the front hides this one for real: visibilitychange and all.
        if hidden and not getattr(self, "other", None):
            self.other = self.browser.call("Target.createTarget", url="about:blank", background=False)["targetId"]
            self.browser.call("Target.activateTarget", targetId=self.other)
        elif not hidden and getattr(self, "other", None):
            self.browser.call("Target.closeTarget", targetId=self.other)
            self.other = None
            self.browser.call("Target.activateTarget", targetId=self.target)

    # ---- touch, in CSS pixels of the viewport ----
    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "radiusX": 4, "radiusY": 4, "force": 1, "id": 1}]
        self.page.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def tap(self, x, y, hold=0.08):
        self.touch("touchStart", x, y)
        time.sleep(hold)
        self.touch("touchEnd", x, y)

    def swipe(self, x1, y1, x2, y2, seconds=0.4, steps=12):
        self.touch("touchStart", x1, y1)
        for i in range(1, steps + 1):
            time.sleep(seconds / steps)
            t = i / steps
            self.touch("touchMove", x1 + (x2 - x1) * t, y1 + (y2 - y1) * t)
        time.sleep(0.05)
        self.touch("touchEnd", x2, y2)


class Session:
    """One DevTools connection: calls answered in order, events kept as they come."""

    def __init__(self, ws):
        self.ws = ws
        self.next_id = 0
        self.console = []
        # The questions the page's dialogs put (a beforeunload's), and whether a new document
        # has begun since `send` started a navigation.
        self.dialogs = []
        self.navigated = False

    def send(self, method, **params):
        """Sends a call without waiting for its answer, which comes among the events."""
        self.next_id += 1
        self.navigated = False
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        return self.next_id

    def call(self, method, **params):
        self.next_id += 1
        ident = self.next_id
        self.ws.send(json.dumps({"id": ident, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == ident:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            self.note(message)

    def pump(self, seconds):
        """Takes the events that come within `seconds`."""
        self.ws.settimeout(seconds)
        try:
            while True:
                self.note(json.loads(self.ws.recv()))
        except websocket.WebSocketTimeoutException:
            pass
        finally:
            self.ws.settimeout(120)

    def note(self, message):
        if message.get("method") == "Page.javascriptDialogOpening":
            self.dialogs.append(message["params"])
        elif message.get("method") == "Page.frameNavigated" and not message["params"]["frame"].get("parentId"):
            self.navigated = True
        elif message.get("method") == "Runtime.consoleAPICalled":
            args = message["params"]["args"]
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
        elif message.get("method") == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            self.console.append("exception: " + details.get("exception", {}).get("description", details.get("text", "")))

"""A headless Chromium (from Debian's packages) with one page, driven through its DevTools
protocol on a pipe (--remote-debugging-pipe): the report's browser test and the README's
picture of the report use it."""
import json
import os
import shutil
import subprocess
import time

BROWSERS = ["chromium-headless-shell", "chromium"]


def find_browser():
    """The browser named by STHENOLOG_CHROMIUM, else the first of BROWSERS on PATH."""
    chosen = os.environ.get("STHENOLOG_CHROMIUM")
    if chosen:
        return shutil.which(chosen)
    return next((shutil.which(p) for p in BROWSERS if shutil.which(p)), None)


class Browser:
    """One headless browser with one page, spoken to over --remote-debugging-pipe."""

    def __init__(self, profile):
        program = find_browser()
        if program is None:
            raise RuntimeError("no headless Chromium found (scripts/setup.sh installs it; "
                               "STHENOLOG_CHROMIUM names another)")
        # Chromium refuses to start as root inside its sandbox; only then is it turned off.
        sandbox = ["--no-sandbox"] if hasattr(os, "geteuid") and os.geteuid() == 0 else []
        to_read, self.to_write = os.pipe()
        self.from_read, from_write = os.pipe()

        def pipes():
            os.dup2(to_read, 3)
            os.dup2(from_write, 4)

        self.process = subprocess.Popen(
            [program, "--headless", *sandbox, "--disable-gpu", "--remote-debugging-pipe",
             "--user-data-dir=" + profile, "--no-first-run", "--window-size=1100,1400",
             # No connections of its own: the report needs none, and the machine may have no
             # network at all.
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--disable-quic", "about:blank"],
            preexec_fn=pipes, pass_fds=(3, 4), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_read)
        os.close(from_write)
        self.buffer = b""
        self.next_id = 0
        self.events = []
        self.session = None
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]

    def message(self):
        while b"\0" not in self.buffer:
            chunk = os.read(self.from_read, 1 << 20)
            if not chunk:
                raise RuntimeError("the browser closed its pipe")
            self.buffer += chunk
        raw, self.buffer = self.buffer.split(b"\0", 1)
        message = json.loads(raw)
        message["received"] = time.monotonic()  # when read from the pipe, for timings
        return message

    def call(self, method, params=None):
        self.next_id += 1
        request = {"id": self.next_id, "method": method, "params": params or {}}
        if self.session is not None:
            request["sessionId"] = self.session
        os.write(self.to_write, json.dumps(request).encode() + b"\0")
        while True:
            reply = self.message()
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply.get("result", {})
            if "method" in reply:
                self.events.append(reply)

    def wait_for(self, method):
        for event in self.events:
            if event["method"] == method:
                return event
        while True:
            event = self.message()
            if "method" in event:
                self.events.append(event)
                if event["method"] == method:
                    return event

    def forget(self, method):
        """Drops the events of a kind seen so far, so that wait_for waits for the next one."""
        self.events = [e for e in self.events if e["method"] != method]

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True})
        if "exceptionDetails" in result:
            raise RuntimeError(f"evaluating {expression[:60]}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_drawn(self, timeout=60):
        """After the load event: waits (in the page, up to `timeout` seconds) until the report's
        script says that its first view is drawn, and gives what it says ("1"; "failed" when
        the data could not be read; None when it said nothing in time)."""
        return self.evaluate(DRAWN.replace("TIMEOUT", str(int(timeout * 1000))))

    def wait_report(self, timeout=60):
        """Waits for the load event of the report page navigated to, then until its first view
        is drawn; an error when the page says its data could not be read or says nothing in
        time."""
        self.wait_for("Page.loadEventFired")
        drawn = self.wait_drawn(timeout)
        if drawn != "1":
            raise RuntimeError(f"the report page was not drawn (data-drawn: {drawn!r})")

    def close(self):
        try:
            self.session = None
            self.call("Browser.close")
        except Exception:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()


# The report's marker on the root element, waited for as it is set, with a timeout.
DRAWN = """new Promise(done => {
  const root = document.documentElement;
  if (root.dataset.drawn) { done(root.dataset.drawn); return; }
  const timer = setTimeout(() => { observer.disconnect(); done(null); }, TIMEOUT);
  const observer = new MutationObserver(() => {
    if (!root.dataset.drawn) return;
    observer.disconnect();
    clearTimeout(timer);
    done(root.dataset.drawn);
  });
  observer.observe(root, {attributes: true, attributeFilter: ["data-drawn"]});
})"""

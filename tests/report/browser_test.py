#!/usr/bin/env python3
"""The HTML report of the fixture folder in a real browser (headless Chromium from Debian),
driven through its DevTools protocol on a pipe:

  - no console message of level error, no script exception, no request but the file itself;
  - every chart shows its points, counted against what the fixture's own account says
    (report_fixture writes it) and against the numbers the report carries;
  - the hover details appear for a real mouse move over a calendar day, an e1RM point and the
    body chart;
  - printed, the report comes out on A4;
  - its Content-Security-Policy allows exactly its own scripts, by the SHA-256 of their bytes
    (worked out here with Python's hashlib), and no other inline script runs.

  browser_test.py STHENOLOG_REPORT REPORT_FIXTURE WORK_FOLDER
"""
import base64
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from cdp import Browser


failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def main():
    report, fixture, work = (os.path.abspath(a) for a in sys.argv[1:4])
    shutil.rmtree(work, ignore_errors=True)
    folder = os.path.join(work, "fixture")
    os.makedirs(work)
    expected_path = os.path.join(work, "expected.json")
    subprocess.run([fixture, folder, expected_path], check=True)
    with open(expected_path, encoding="utf-8") as f:
        expected = json.load(f)
    page = os.path.join(work, "report.html")
    run = subprocess.run([report, "html", "-o", page, "."], cwd=folder, capture_output=True)
    check(run.returncode == 1, f"html exit code {run.returncode} (the fixture's damaged files give 1)")
    check(os.path.exists(page), "report written")
    exported = subprocess.run([report, "export", "--format", "json", "."], cwd=folder, capture_output=True)
    document = json.loads(exported.stdout)

    profile = tempfile.mkdtemp(prefix="sthenolog-browser-")
    browser = Browser(profile)
    try:
        browser.call("Runtime.enable")
        browser.call("Log.enable")
        browser.call("Page.enable")
        browser.call("Network.enable")
        url = "file://" + os.path.abspath(page)
        browser.call("Page.navigate", {"url": url})
        browser.wait_for("Page.loadEventFired")

        # The numbers the report carries are the export's document.
        carried = browser.evaluate("document.getElementById('sthenolog-data').textContent")
        check(json.loads(carried) == document, "the embedded document equals export --format json")

        headings = browser.evaluate("[...document.querySelectorAll('h2')].map(h => h.textContent)")
        check(len(headings) == 6 and all(h.startswith(f"{i + 1}. ") for i, h in enumerate(headings)),
              f"six numbered sections: {headings}")

        # Body: one line each for weight, lean body mass and body fat, a point per day with a value.
        counts = browser.evaluate("""Object.fromEntries([...document.querySelectorAll('#chart-body polyline')]
            .map(p => [p.dataset.series, p.points.numberOfItems]))""")
        check(counts == expected["bodyPoints"], f"body chart points {counts} != {expected['bodyPoints']}")

        # Calendar: a cell per day read, shaded on the training days.
        for year, days in expected["calendarDays"].items():
            cells = browser.evaluate(f"document.querySelectorAll('#calendar-{year} rect').length")
            shaded = browser.evaluate(f"document.querySelectorAll('#calendar-{year} rect:not(.c0)').length")
            check(cells == days, f"calendar {year}: {cells} cells, expected {days}")
            check(shaded == expected["calendarTrainingDays"][year],
                  f"calendar {year}: {shaded} training days, expected {expected['calendarTrainingDays'][year]}")

        # Weekly volume: a bar piece per week and body part with volume.
        bars = browser.evaluate("document.querySelectorAll('#chart-weekly rect').length")
        check(bars == expected["weeklyBars"], f"weekly bars {bars}, expected {expected['weeklyBars']}")
        legend = browser.evaluate("document.querySelectorAll('#weekly .legend .key').length")
        parts_used = sum(1 for p in range(11) if any(w["volumeKg"][p] > 0 for w in document["weeks"]))
        check(legend == parts_used, f"weekly legend {legend} keys, {parts_used} body parts trained")

        # e1RM: a chart for each of the (at most eight) exercises with the most sessions.
        charts = browser.evaluate("""[...document.querySelectorAll('figure.e1rm')].map(f => ({
            name: f.querySelector('figcaption').firstChild.textContent.trim(),
            points: f.querySelectorAll('circle').length,
            records: f.querySelectorAll('circle.pr').length}))""")
        check(charts == expected["e1rmCharts"], f"e1RM charts {charts} != {expected['e1rmCharts']}")
        expected_charts = browser.evaluate("document.querySelectorAll('svg.chart').length")
        visible = browser.evaluate("""[...document.querySelectorAll('svg.chart')].every(svg => {
            const r = svg.getBoundingClientRect(); return r.width > 100 && r.height > 20; })""")
        check(visible, "every chart is laid out with a size")

        # Hover details, from real mouse moves.
        def hover(selector):
            box = browser.evaluate(f"""(() => {{ const e = document.querySelector("{selector}");
                e.scrollIntoView({{block: 'center'}}); const r = e.getBoundingClientRect();
                return [r.left + r.width / 2, r.top + r.height / 2]; }})()""")
            browser.call("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": box[0], "y": box[1]})
            return browser.evaluate("document.getElementById('tip').hidden ? null : document.getElementById('tip').textContent")

        tip = hover("#calendar-2020 rect[data-d='2020-12-29']")
        check(tip is not None and "2020-12-29" in tip and "3" in tip, f"calendar hover: {tip!r}")
        tip = hover("figure.e1rm circle.pr")
        check(tip is not None and "kg" in tip, f"e1RM hover: {tip!r}")
        tip = hover("#chart-body polyline.weight")
        check(tip is not None and re.search(r"\d{4}-\d{2}-\d{2}", tip or ""), f"body hover: {tip!r}")
        browser.call("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": 2, "y": 2})

        # Printed on A4 (595 x 842 points).
        pdf = base64.b64decode(browser.call("Page.printToPDF", {"preferCSSPageSize": True})["data"])
        boxes = re.findall(rb"/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\]", pdf)
        check(boxes and all(abs(float(w) - 595.3) < 2 and abs(float(h) - 841.9) < 2 for w, h in boxes),
              f"printed pages are A4: {boxes[:3]}")

        # Nothing went wrong on the way, and nothing was fetched.
        errors = [e for e in browser.events if
                  (e["method"] == "Runtime.consoleAPICalled" and e["params"]["type"] in ("error", "assert")) or
                  e["method"] == "Runtime.exceptionThrown" or
                  (e["method"] == "Log.entryAdded" and e["params"]["entry"]["level"] == "error")]
        check(not errors, f"console errors: {errors}")
        requests = [e["params"]["request"]["url"] for e in browser.events if e["method"] == "Network.requestWillBeSent"]
        check(requests == [url], f"requests: {requests}")

        # The policy: the page's own scripts by their hashes, nothing inline besides.
        with open(page, encoding="utf-8") as f:
            text = f.read()
        policy = re.search(r'<meta http-equiv="Content-Security-Policy" content="([^"]*)">', text)
        check(policy is not None, "the page has a Content-Security-Policy")
        directives = dict((d.split()[0], d.split()[1:]) for d in policy.group(1).split(";") if d.strip()) if policy else {}
        scripts = re.findall(r"<script>(.*?)</script>", text, re.S)
        hashes = ["'sha256-" + base64.b64encode(hashlib.sha256(s.encode("utf-8")).digest()).decode() + "'" for s in scripts]
        check(len(scripts) >= 1 and directives.get("script-src") == hashes,
              f"script-src {directives.get('script-src')} != the hashes of the page's {len(scripts)} scripts {hashes}")
        check(directives.get("base-uri") == ["'none'"] and directives.get("form-action") == ["'none'"],
              f"base-uri and form-action: {directives}")
        check("'unsafe-inline'" not in directives.get("script-src", []), "no inline script allowed as such")

        # A script put into the page that is none of its own does not run, and says why.
        injected = os.path.join(work, "injected.html")
        with open(injected, "w", encoding="utf-8") as f:
            f.write(text.replace("</body>", "<script>document.title = 'injected';</script></body>"))
        browser.events = []  # the load event to wait for is the new page's
        browser.call("Page.navigate", {"url": "file://" + injected})
        browser.wait_for("Page.loadEventFired")
        title = browser.evaluate("document.title")
        check(title != "injected", f"the injected script ran: {title!r}")
        refused = [e for e in browser.events if e["method"] == "Log.entryAdded" and
                   "Content Security Policy" in e["params"]["entry"].get("text", "")]
        check(refused, "the browser says it refused the injected script")
        charts = browser.evaluate("document.getElementById('tip') !== null && "
                                  "document.querySelectorAll('svg.chart').length")
        check(charts == expected_charts, f"the page's own script and charts are still there: {charts}")
    finally:
        browser.close()
        shutil.rmtree(profile, ignore_errors=True)

    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    print("browser checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

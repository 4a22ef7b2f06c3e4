#!/usr/bin/env python3
"""The HTML report of the fixture folder in a real browser (headless Chromium from Debian),
driven through its DevTools protocol on a pipe, read back as a user reads it:

  - no console message of level error, no script exception, no request but the file itself;
  - for each period the page offers (chosen by a click, by the keyboard, by the address's
    fragment), what it shows: the summary beside the previous period, the charts' points, the
    monthly body averages, sets and frequency per body part, the tables of exercises, rep maxes
    and records with their numbers as the page writes them (e1RM to 0.1 kg), against the
    fixture's own account of them (report_fixture writes it);
  - one exercise chosen by typing and the keyboard, and by the fragment; a reload keeps both;
  - the hover details of a calendar day, an e1RM point, a week of sets and a day of the body
    chart, with their values;
  - the controls in tab order with a visible focus;
  - printed to PDF on A4: the pages, the headings that start them, tables that go on over a
    page with their heading, no heading left at the foot of a page, no date broken;
  - its Content-Security-Policy allows exactly its own scripts, by the SHA-256 of their bytes
    (worked out here with Python's hashlib): a script put into the page does not run, and the
    page's own still draws every chart.

  browser_test.py STHENOLOG_REPORT REPORT_FIXTURE WORK_FOLDER
"""
import base64
import datetime
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from cdp import Browser


failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


# ---- The page's ways of writing numbers, as the README describes them ----

def grouped(n):
    return f"{n:,}"


def tenths(v10):
    sign = "-" if v10 < 0 else ""
    v10 = abs(v10)
    return f"{sign}{v10 // 10:,}.{v10 % 10}"


def ratio_tenths(a, b):
    """Tenths of a / b, rounded half up."""
    return (a * 20 + b) // (2 * b)


def e1rm(value):
    return tenths(round(value * 10)) + " kg"


def set_text(weight, reps):
    return f"{weight} kg × {reps}回"


def signed(text, negative, zero):
    return "±0" if zero else ("-" if negative else "+") + text


def date_label(date):
    y, m, d = (int(p) for p in date.split("-"))
    return f"{y}年{m}月{d}日"


BODY_PARTS = ["上腕二頭筋", "上腕三頭筋", "前腕", "胸筋郡", "背筋郡", "腹筋群", "大腿四頭筋", "大腿二頭筋",
              "下腿", "肩筋郡", "その他"]
WEEKDAYS = "日月火水木金土"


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
    last_day = expected["lastDay"]
    days = [d for d in expected["days"] if d["date"] <= last_day]

    profile = tempfile.mkdtemp(prefix="sthenolog-browser-")
    browser = Browser(profile)
    try:
        browser.call("Runtime.enable")
        browser.call("Log.enable")
        browser.call("Page.enable")
        browser.call("Network.enable")
        url = "file://" + os.path.abspath(page)
        browser.call("Page.navigate", {"url": url})
        browser.wait_report()
        ev = browser.evaluate

        headings = ev("[...document.querySelectorAll('h2')].map(h => h.textContent)")
        check(len(headings) == 7 and all(h.startswith(f"{i + 1}. ") for i, h in enumerate(headings)),
              f"seven numbered sections: {headings}")

        def pressed():
            return ev("[...document.querySelectorAll('#periods button[aria-pressed=true]')].map(b => b.dataset.period)"
                      ".concat(document.getElementById('period-year').value ? [document.getElementById('period-year').value] : [])")

        # The diary reaches back further than 12 months: they are shown first.
        check(pressed() == ["12m"], f"the last 12 months are shown first: {pressed()}")
        check_period(browser, expected, days, "12m")

        def click(selector):
            box = ev(f"""(async () => {{ const e = document.querySelector("{selector}");
                e.scrollIntoView({{block: 'center'}}); await {SETTLED}; const r = e.getBoundingClientRect();
                return [r.left + r.width / 2, r.top + r.height / 2]; }})()""")
            for kind in ("mousePressed", "mouseReleased"):
                browser.call("Input.dispatchMouseEvent", {"type": kind, "x": box[0], "y": box[1], "button": "left", "clickCount": 1})

        def key(name, code=None, text=None, modifiers=0):
            params = {"type": "keyDown", "key": name, "code": code or name, "modifiers": modifiers,
                      "windowsVirtualKeyCode": {"Tab": 9, "Enter": 13, "ArrowDown": 40, "ArrowUp": 38, "Escape": 27,
                                                " ": 32}.get(name, 0)}
            if text:
                params["text"] = text
            browser.call("Input.dispatchKeyEvent", params)
            params.pop("text", None)
            browser.call("Input.dispatchKeyEvent", dict(params, type="keyUp"))

        # A click on 4 weeks, a year by the keyboard on the year list.
        for period in ("4w", "3m"):
            click(f"#periods button[data-period='{period}']")
            check(pressed() == [period], f"{period} chosen by a click: {pressed()}")
            check_period(browser, expected, days, period)
        ev("document.getElementById('period-year').focus()")
        years = ev("[...document.getElementById('period-year').options].map(o => o.value)")
        check(years == ["", "2024", "2021", "2020", "2019"], f"the years to choose: {years}")
        for _ in range(years.index("2021")):
            key("ArrowDown")
        check(pressed() == ["2021"], f"2021 chosen by the keyboard: {pressed()}")
        check_period(browser, expected, days, "2021")
        check(ev("location.hash").startswith("#period=2021"), f"the fragment holds the period: {ev('location.hash')}")

        # Keyboard use: from the top of the page, Tab reaches the controls in order, each with a
        # visible focus; Enter on すべて chooses it.
        ev("document.activeElement.blur(); window.scrollTo(0, 0)")
        for kind in ("mousePressed", "mouseReleased"):  # a click on the title: Tab goes on from there
            browser.call("Input.dispatchMouseEvent", {"type": kind, "x": 30, "y": 30, "button": "left", "clickCount": 1})
        # (The records of 2021 are all shown already: no button for the rest before the chooser.)
        wanted = ["4w", "3m", "12m", "all", "period-year", "lift-summary", "exercise-input"]
        order = []
        for _ in wanted:
            key("Tab")
            order.append(ev("""(() => { const e = document.activeElement; const s = getComputedStyle(e);
                return [e.dataset.period || e.id || e.className, s.outlineStyle !== 'none' && parseFloat(s.outlineWidth) >= 2]; })()"""))
        check([o[0] for o in order] == wanted, f"tab order: {order}")
        check(all(o[1] for o in order), f"every control shows its focus: {order}")
        ev("document.querySelector('#periods button[data-period=all]').focus()")
        key("Enter", text="\r")
        check(pressed() == ["all"], f"すべて chosen by Enter: {pressed()}")
        check_period(browser, expected, days, "all")

        # One exercise: typed into the chooser (filtered list), marked with the arrows, taken by Enter.
        ev("document.getElementById('exercise-input').focus(); document.getElementById('exercise-input').select()")
        browser.call("Input.insertText", {"text": "スク"})
        options = ev("[...document.querySelectorAll('#exercise-options li')].map(li => li.textContent)")
        all_rows = expected["periods"]["all"]["now"]["exercises"]
        wanted = [f"{r['name']} ({r['sessions']})" for r in all_rows if "スク" in r["name"]]
        check(options == wanted, f"the typed text filters the list: {options} != {wanted}")
        key("ArrowDown")
        key("Enter", text="\r")
        chosen = wanted[1].split(" (")[0] if len(wanted) > 1 else None
        check_exercise(browser, expected, "all", chosen)
        check("exercise=" in ev("location.hash"), f"the fragment holds the exercise: {ev('location.hash')}")

        # A reload keeps the choice; a link with a fragment opens on its period and exercise.
        browser.forget("Page.loadEventFired")
        browser.call("Page.reload")
        browser.wait_report()
        check(pressed() == ["all"], f"after a reload: {pressed()}")
        check(ev("document.getElementById('exercise-name').firstChild.textContent.trim()") == chosen,
              "after a reload the exercise stays")
        from urllib.parse import quote
        fragment = "#period=2021&exercise=" + quote("ベンチプレス")
        browser.call("Page.navigate", {"url": url + fragment})
        for _ in range(100):  # a new fragment is taken without loading the page again
            if ev("location.hash") == fragment:
                break
            time.sleep(0.02)
        check(ev("location.hash") == fragment, f"the link's fragment was taken: {ev('location.hash')}")
        browser.forget("Page.loadEventFired")
        browser.call("Page.reload")
        browser.wait_report()
        check(pressed() == ["2021"], f"a link opens its period: {pressed()}")
        check_exercise(browser, expected, "2021", "ベンチプレス")
        check_period(browser, expected, days, "2021")

        check_hover(browser, expected, days)

        # Printed: everything, on A4.
        click("#periods button[data-period='all']")
        check_print(browser, expected, work)

        check_json_agrees(browser, report, folder, url)
        check_long_diary(browser, report, fixture, work, key)
        long_url = "file://" + os.path.join(work, "long.html")
        fractions_url = check_fractions(browser, report, work)
        largest_urls = check_largest_sums(browser, report, fixture, work)
        text_urls = check_texts(browser, report, fixture, work)
        plan_urls = check_plans_and_rates(browser, report, work)
        plan_urls.add(check_records_and_print(browser, report, work))
        plan_urls |= check_main_lifts(browser, report, work)
        plan_urls.add(check_rate_rounding(browser, report, work))
        plan_urls.add(check_same_names(browser, report, work))
        plan_urls.add(check_body_weight(browser, report, work))
        plan_urls.add(check_body_panels(browser, report, work))

        # Nothing went wrong on the way, and nothing was fetched.
        errors = [e for e in browser.events if
                  (e["method"] == "Runtime.consoleAPICalled" and e["params"]["type"] in ("error", "assert")) or
                  e["method"] == "Runtime.exceptionThrown" or
                  (e["method"] == "Log.entryAdded" and e["params"]["entry"]["level"] == "error")]
        check(not errors, f"console errors: {errors}")
        requests = {e["params"]["request"]["url"].split("#")[0] for e in browser.events
                    if e["method"] == "Network.requestWillBeSent"}
        check(requests == {url, long_url, fractions_url} | largest_urls | text_urls | plan_urls, f"requests: {requests}")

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
        check(re.search(r'<script type="application/octet-stream" id="sthenolog-data">', text) is not None,
              "the numbers are a data block, not a script")

        # A script put into the page that is none of its own does not run, and says why; the
        # page's own script still draws every chart (counted once scrolled through, as the
        # sections below the first screen are laid out as they come into view).
        def charts_drawn(address):
            browser.forget("Page.loadEventFired")
            browser.call("Page.navigate", {"url": address})
            browser.wait_report()
            return ev("""(async () => { for (let y = 0; y < document.body.scrollHeight; y += innerHeight / 2) {
                scrollTo(0, y); await SETTLED; } scrollTo(0, 0); await SETTLED;
                return [document.querySelectorAll('svg.chart').length, SHAPES(document, 'svg.chart path')]; })()"""
                      .replace("SETTLED", SETTLED).replace("SHAPES", SHAPES))
        own = charts_drawn(url)
        injected = os.path.join(work, "injected.html")
        with open(injected, "w", encoding="utf-8") as f:
            f.write(text.replace("</body>", "<script>document.title = 'injected';</script></body>"))
        browser.events = []
        drawn = charts_drawn("file://" + injected)
        title = ev("document.title")
        check(title != "injected", f"the injected script ran: {title!r}")
        refused = [e for e in browser.events if e["method"] == "Log.entryAdded" and
                   "Content Security Policy" in e["params"]["entry"].get("text", "")]
        check(refused, "the browser says it refused the injected script")
        check(own[0] > 0 and own[1] > 0 and drawn == own,
              f"the page's own script draws its charts beside the injected one: {drawn} against {own}")

        # A browser without Uint8Array.fromBase64 reads the data through atob: the same charts.
        script = browser.call("Page.addScriptToEvaluateOnNewDocument", {"source": "delete Uint8Array.fromBase64;"})
        older = charts_drawn(url)
        browser.call("Page.removeScriptToEvaluateOnNewDocument", {"identifier": script["identifier"]})
        check(ev("typeof Uint8Array.fromBase64") == "undefined" and older == own,
              f"without Uint8Array.fromBase64 the page draws {older} against {own}")

        # A page whose data cannot be read says so below its header, and draws nothing.
        block = re.search(r'(<script type="application/octet-stream" id="sthenolog-data">)(.*?)(</script>)', text, re.S)
        encoded = block.group(2).strip()
        damages = [
            ("cut short", encoded[:len(encoded) // 8 * 4]),
            ("no DEFLATE stream", base64.b64encode(b"sthenolog" * 40).decode()),
            ("other bytes compressed", base64.b64encode(zlib.compress(b"\x07version\x69\x04\x00", 9)[2:-4]).decode()),
        ]
        for what, damaged in damages:
            path = os.path.join(work, "damaged.html")
            with open(path, "w", encoding="utf-8") as f:
                f.write(text[:block.start(2)] + "\n" + damaged + "\n" + text[block.end(2):])
            browser.forget("Page.loadEventFired")
            browser.call("Page.navigate", {"url": "file://" + path})
            browser.wait_for("Page.loadEventFired")
            said = browser.wait_drawn()
            shown = ev("""[(document.querySelector('header + #data-unreadable.empty') || {}).textContent,
                           document.querySelectorAll('svg.chart').length]""")
            check(said == "failed" and shown[0] and shown[0].startswith("このページのデータを読み取れませんでした")
                  and shown[1] == 0, f"data {what}: the page says {said!r}, shows {shown}")
    finally:
        browser.close()
        shutil.rmtree(profile, ignore_errors=True)

    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    print("browser checks passed")
    return 0


# Two frames after a scroll: the sections that came into view are laid out and in place.
SETTLED = "new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done)))"

# The shapes a chart draws: each path holds one subpath ("M ...") per point, bar or cell.
SHAPES = "((root, selector) => [...root.querySelectorAll(selector)].reduce((n, p) => n + (p.getAttribute('d').match(/M/g) || []).length, 0))"


def rows_of(browser, selector):
    return browser.evaluate(f"""[...document.querySelectorAll("{selector} tbody tr")].filter(r => !r.hidden)
        .map(r => [...r.children].map(c => c.textContent))""")


def in_period(date, p):
    return p["from"] <= date <= p["to"]


def check_period(browser, expected, days, key):
    """What the page shows for the period `key`, against the fixture's account."""
    ev = browser.evaluate
    p = expected["periods"][key]
    now, before = p["now"], p["previous"]
    where = f"[{key}]"
    check(ev("document.getElementById('period-label').textContent") ==
          f"期間: {date_label(p['from'])}～{date_label(p['to'])}", f"{where} period label")

    # The summary, each figure beside the previous period's with the change.
    cards = ev("""Object.fromEntries([...document.querySelectorAll('#summary-cards .card')].map(c =>
        [c.dataset.figure, [c.querySelector('.value').textContent,
                            (c.querySelector('.before') || {textContent: null}).textContent]]))""")

    def compare(name, value, previous, fmt, unit):
        shown = cards.get(name)
        want_before = None
        if p["previousFrom"]:
            want_before = "前の期間の記録はありません" if previous is None else \
                f"前の期間 {fmt(previous)}{unit} ({signed(fmt(abs(value - previous)), value < previous, value == previous)})"
        check(shown == [fmt(value) + unit, want_before], f"{where} {name}: {shown} != {[fmt(value) + unit, want_before]}")

    compare("trainingDays", now["trainingDays"], before and before["trainingDays"], grouped, " 日")
    per_week = (lambda f: ratio_tenths(f["trainingDays"] * 7, f["coveredDays"]))
    compare("daysPerWeek", per_week(now), before and per_week(before), tenths, " 日")
    compare("sets", now["sets"], before and before["sets"], grouped, " セット")
    compare("volume", now["volume"], before and before["volume"], grouped, " kg")
    if now["trendWeight"] is not None:
        t10 = round(now["trendWeight"] * 10)
        b10 = None if before is None or before["trendWeight"] is None else round(before["trendWeight"] * 10)
        compare("trendWeight", t10, b10, tenths, " kg")
    lifts = ev("""[...document.querySelectorAll('#summary-cards [data-figure=mainLifts] dd.lift')].map(d => d.textContent)""")
    main = [r for r in now["exercises"] if r["best"]][:4]
    want = []
    for r in main:
        text = f"{r['name']} {e1rm(r['best']['e1rm'])}"
        if p["previousFrom"]:
            old = next((o for o in (before or {"exercises": []})["exercises"] if o["name"] == r["name"] and o["best"]), None)
            if old is None:
                text += " (前の期間 ―)"
            else:
                d10 = round(r["best"]["e1rm"] * 10) - round(old["best"]["e1rm"] * 10)
                text += f" (前の期間 {e1rm(old['best']['e1rm'])}, {signed(tenths(abs(d10)), d10 < 0, d10 == 0)})"
        want.append(text)
    check(lifts == want, f"{where} main lifts: {lifts} != {want}")

    # The body chart's daily points, the trend's rate and the monthly averages.
    inside = [d for d in days if in_period(d["date"], p)]
    points = ev("""Object.fromEntries([...document.querySelectorAll('#chart-body path.dots')]
        .map(p => [p.dataset.series, (p.getAttribute('d').match(/M/g) || []).length]))""")
    want_points = {"weight": sum(d["weight"] > 0 for d in inside),
                   "lean": sum(d["weight"] > 0 and 0 < d["bodyFat"] <= 100 for d in inside),
                   "fat": sum(d["bodyFat"] > 0 for d in inside)}
    check(points == {k: v for k, v in want_points.items() if v > 0 or k != "fat"},
          f"{where} body points {points} != {want_points}")

    def rate(value):
        return "―" if value is None else signed(f"{abs(value):.2f}", value < 0, abs(value) < 0.005) + " kg/週"
    shown_rate = ev("[...document.querySelectorAll('#trend-rate span')].map(s => s.textContent)")
    check(shown_rate == [f"体重 {rate(now['weightRate'])}", f"除脂肪体重 {rate(now['leanRate'])}"],
          f"{where} trend rate {shown_rate}")
    def avg(v):
        return "―" if v < 0 else tenths(v)
    want = [[f"{m['year']}年{m['month']}月", avg(m["weight"]), avg(m["bodyFat"]), avg(m["lean"])] for m in now["months"]]
    check(rows_of(browser, "table.averages") == want, f"{where} monthly averages {rows_of(browser, 'table.averages')} != {want}")
    check(ev("document.querySelector('#averages h3').textContent") == "月ごとの平均", f"{where} averages by month")

    # The calendar: a cell for each day of the period, shaded on the training days.
    cells = ev("""Object.fromEntries([...document.querySelectorAll('#calendar-years svg')].map(s =>
        [s.id, [shapes(s, 'path'), shapes(s, 'path:not(.c0)')]]))""".replace("shapes", SHAPES))
    want = {}
    for d in inside:
        entry = want.setdefault("calendar-" + d["date"][:4], [0, 0])
        entry[0] += 1
        entry[1] += d["done"] > 0
    check(cells == want, f"{where} calendar {cells} != {want}")

    # Sets and frequency per body part: the table, and a chart of weekly sets for each part.
    want = []
    for part in now["parts"]:
        sets = ratio_tenths(part["sets"] * 7, now["coveredDays"])
        verdict = "14日未満" if now["coveredDays"] < 14 else \
            "目安より少ない" if sets < 100 else "目安より多い" if sets > 200 else "目安の範囲"
        want.append([BODY_PARTS[part["part"]], tenths(sets), tenths(ratio_tenths(part["days"] * 7, now["coveredDays"])),
                     grouped(part["volume"]), verdict])
    check(rows_of(browser, "table.parts") == want, f"{where} body parts {rows_of(browser, 'table.parts')} != {want}")
    weeks = sorted({d["isoWeek"] for d in inside})
    bars = ev("""Object.fromEntries([...document.querySelectorAll('figure.sets')].map(f =>
        [f.dataset.part, shapes(f, 'path.bars')]))""".replace("shapes", SHAPES))
    want = {str(part["part"]): sum(expected["weekSets"][w][part["part"]] > 0 for w in weeks) for part in now["parts"]}
    check(bars == want, f"{where} weekly sets bars {bars} != {want}")
    check(ev("document.querySelector('#sets-charts .legend').textContent").strip() == "目安 10～20 セット/週",
          f"{where} the band's legend")
    volume_bars = ev(SHAPES + "(document, '#chart-weekly path.bars')")
    check(volume_bars == sum(v > 0 for w in weeks for v in expected["weekVolumes"][w]),
          f"{where} weekly volume bars {volume_bars}")

    # The exercises of the period, their rep maxes and the records set in it.
    def dated(text, date):
        return f"{text} ({date})"
    # Without a set of an e1RM (more than 12 reps each), the heaviest set is the best set.
    want = [[r["name"], BODY_PARTS[r["part"]], grouped(r["sessions"]), r["first"], r["last"],
             dated(set_text(r["best"]["weight"], r["best"]["reps"]), r["best"]["date"]) if r["best"] else
             dated(set_text(r["heaviest"][0], r["heaviest"][1]), r["heaviest"][2]) if r["heaviest"] else "―",
             dated(e1rm(r["best"]["e1rm"]), r["best"]["date"]) if r["best"] else "―",
             dated(f"{grouped(r['largest']['volume'])} kg", r["largest"]["date"])] for r in now["exercises"]]
    check(rows_of(browser, "#exercise-table table") == want,
          f"{where} exercises {rows_of(browser, '#exercise-table table')} != {want}")
    # The rep maxes of the eight exercises with the most sessions that have a weight, and the
    # best set of more than 12 reps.
    charted = [r for r in now["exercises"] if r["heaviest"]][:8]
    want = [[r["name"]] + [str(m[0]) if m else "―" for m in r["maxes"]] +
            [f"{r['more'][0]} × {r['more'][1]}" if r["more"] else "―"] for r in charted]
    check(rows_of(browser, "table.rep-maxes") == want, f"{where} rep maxes {rows_of(browser, 'table.rep-maxes')} != {want}")
    titles = ev("""[...document.querySelectorAll('table.rep-maxes tbody tr')].map(r =>
        [...r.querySelectorAll('td.n')].map(c => c.title))""")
    want = [[m[1] if m else "" for m in r["maxes"]] + [r["more"][2] if r["more"] else ""] for r in charted]
    check(titles == want, f"{where} rep maxes' dates {titles} != {want}")

    def beaten(r):
        b = r["beat"]
        if r["repMax"]:
            return f"{b['weight']} kg ({b['date']})"
        return "初めての記録" if b is None else f"{set_text(b['weight'], b['reps'])} {e1rm(b['e1rm'])} ({b['date']})"
    # The newest 30 records of both kinds, and the rest when asked.
    want = [[r["date"], r["name"], f"{r['repMax']}回の最高重量" if r["repMax"] else "推定1RM", set_text(r["weight"], r["reps"]),
             "―" if r["repMax"] else e1rm(r["e1rm"]), beaten(r)] for r in now["records"]]
    shown = rows_of(browser, "#record-timeline table")
    check(shown == want[:30], f"{where} records {shown} != {want[:30]}")
    more = ev("(document.querySelector('#record-timeline button.more') || {textContent: null}).textContent")
    check(more == (f"すべての記録を表示 ({len(want)}件)" if len(want) > 30 else None), f"{where} the button for the rest: {more!r}")
    if more:
        ev("document.querySelector('#record-timeline button.more').click()")
        shown = rows_of(browser, "#record-timeline table")
        check(shown == want, f"{where} all the records {shown} != {want}")

    charts = ev("""[...document.querySelectorAll('figure.e1rm')].map(f => ({
        name: f.querySelector('figcaption').firstChild.textContent.trim(),
        points: shapes(f, 'path.pt'), records: shapes(f, 'path.pr')}))""".replace("shapes", SHAPES))
    want = [{"name": r["name"], "points": r["points"], "records": r["records"]} for r in now["exercises"] if r["best"]][:8]
    check(charts == want, f"{where} e1RM charts {charts} != {want}")
    check(ev("""[...document.querySelectorAll('svg.chart')].every(svg => {
        const r = svg.getBoundingClientRect(); return r.width > 100 && r.height > 20; })"""),
          f"{where} every chart is laid out with a size")


def check_exercise(browser, expected, key, name):
    """The chosen exercise: its sessions, rep maxes with their dates and its records."""
    ev = browser.evaluate
    rows = expected["periods"][key]["now"]["exercises"]
    row = next((r for r in rows if r["name"] == name), None)
    check(row is not None, f"[{key}] {name} has sessions")
    if row is None:
        return
    heading = ev("document.getElementById('exercise-name').textContent")
    check(heading == f"{name} ({BODY_PARTS[row['part']]})  期間中のセッション {row['sessions']}",
          f"[{key}] chosen exercise heading {heading!r}")
    check(ev(SHAPES + "(document, '#chart-exercise path.pt')") == row["points"], f"[{key}] {name} e1RM points")
    check(ev(SHAPES + "(document, '#chart-exercise path.pr')") == row["records"], f"[{key}] {name} records marked")
    check(ev(SHAPES + "(document, '#chart-exercise-volume path.bars')") == row["sessions"], f"[{key}] {name} volume bars")
    want = [[f"{k + 1}回", str(m[0]), m[1]] for k, m in enumerate(row["maxes"]) if m]
    check(rows_of(browser, "table.exercise-maxes") == want,
          f"[{key}] {name} rep maxes {rows_of(browser, 'table.exercise-maxes')} != {want}")
    records = [r for r in expected["periods"][key]["now"]["records"] if r["name"] == name]
    shown = rows_of(browser, "#exercise-records table")
    check([r[0] for r in shown] == [r["date"] for r in records], f"[{key}] {name} records {shown}")


def check_hover(browser, expected, days):
    """Hover details from real mouse moves, with their values."""
    ev = browser.evaluate

    def move(x, y):
        browser.call("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y})
        return ev("document.getElementById('tip').hidden ? null : document.getElementById('tip').textContent")

    def at_date(selector, date, vy):
        """The pointer over a date of a time chart, placed by the chart's own geometry."""
        box = ev(f"""(async () => {{ const svg = document.querySelector("{selector}"); svg.scrollIntoView({{block: 'center'}});
            await {SETTLED};
            const r = svg.getBoundingClientRect(); const v = svg.viewBox.baseVal;
            return [r.left, r.top, r.width / v.width, svg.dataset.first, svg.dataset.last, +svg.dataset.left, +svg.dataset.right]; }})()""")
        first, last = (datetime.date.fromisoformat(d) for d in box[3:5])
        span = (last - first).days
        vx = (box[5] + box[6]) / 2 if span == 0 else box[5] + (datetime.date.fromisoformat(date) - first).days / span * (box[6] - box[5])
        return move(box[0] + vx * box[2], box[1] + vy * box[2])

    # Scrolled through once, as a reader does: every section has been laid out and keeps its
    # size, so that nothing moves under the pointer.
    ev("""(async () => { for (let y = 0; y < document.body.scrollHeight; y += innerHeight / 2) {
        scrollTo(0, y); await SETTLED; } scrollTo(0, 0); await SETTLED; })()""".replace("SETTLED", SETTLED))
    by_date = {d["date"]: d for d in expected["days"]}
    # 2021 is chosen: the cell of 2021-01-06 in its calendar, placed by the calendar's geometry.
    day = by_date["2021-01-06"]
    box = ev("""(async () => { const svg = document.getElementById('calendar-2021'); svg.scrollIntoView({block: 'center'});
        await SETTLED; const r = svg.getBoundingClientRect(); const v = svg.viewBox.baseVal;
        return [r.left, r.top, r.width / v.width, svg.dataset.monday, +svg.dataset.pitch, +svg.dataset.left, +svg.dataset.top];
        })()""".replace("SETTLED", SETTLED))
    date = datetime.date(2021, 1, 6)
    column = (date - datetime.date.fromisoformat(box[3])).days // 7
    vx, vy = box[5] + (column + 0.4) * box[4], box[6] + (date.weekday() + 0.4) * box[4]
    tip = move(box[0] + vx * box[2], box[1] + vy * box[2])
    # Its 0-rep line is planned, not done.
    want = (f"2021-01-06 ({day['weekday']})\nボリューム {grouped(day['volume'])} kg\nエクササイズ {day['done']}行"
            f"\n予定 {day['lines'] - day['done']}行 (実施なし)")
    check(tip == want, f"calendar hover {tip!r} != {want!r}")
    # The last record of ベンチプレス in 2021: its set, e1RM and the session's volume.
    record = [r for r in expected["periods"]["2021"]["now"]["records"] if r["name"] == "ベンチプレス"][0]
    ev("""[...document.querySelectorAll('figure.e1rm')].find(f => f.querySelector('figcaption').textContent
        .startsWith('ベンチプレス ')).querySelector('svg').id = 'bench-e1rm'""")
    tip = at_date("#bench-e1rm", record["date"], 100)
    want = (f"ベンチプレス  {record['date']}\n{set_text(record['weight'], record['reps'])}  推定1RM {e1rm(record['e1rm'])}\n"
            f"ボリューム {grouped(record['volume'])} kg\n自己ベスト")
    check(tip == want, f"e1RM hover {tip!r} != {want!r}")
    # A week of sets of 胸筋郡 in 2021.
    weeks = sorted({d["isoWeek"] for d in days if d["date"].startswith("2021")})
    first_week = next(w for w in weeks if expected["weekSets"][w][3] > 0)
    monday = datetime.date.fromisocalendar(int(first_week[:4]), int(first_week[6:]), 1)
    tip = at_date("#chart-sets-3", (monday + datetime.timedelta(days=3)).isoformat(), 100)
    want = f"{first_week} ({monday.isoformat()}～)\n胸筋郡 {expected['weekSets'][first_week][3]} セット"
    check(tip == want, f"weekly sets hover {tip!r} != {want!r}")
    # The body chart at 2021-01-04: that day's values and trends.
    tip = at_date("#chart-body", "2021-01-04", 150)
    d = by_date["2021-01-04"]
    lean = (100 - d["bodyFat"]) * d["weight"] // 100
    want = (f"2021-01-04 ({d['weekday']})\n体重 {d['weight']} kg\n体重 トレンド {d['trendWeight']:.1f} kg\n"
            f"除脂肪体重 {lean} kg\n除脂肪体重 トレンド {d['trendLean']:.1f} kg\n体脂肪率 {d['bodyFat']} %")
    check(tip == want, f"body hover {tip!r} != {want!r}")
    move(2, 2)


def check_long_diary(browser, report, fixture, work, key):
    """Above 36 months the body averages are yearly, the months of a year folded under it."""
    import calendar
    folder = os.path.join(work, "long")
    os.makedirs(folder)
    months = json.loads(subprocess.run([fixture, "--months", folder, "40"], check=True, capture_output=True).stdout)
    page = os.path.join(work, "long.html")
    subprocess.run([report, "html", "-o", page, "--period", "all", folder], check=True, capture_output=True)
    browser.forget("Page.loadEventFired")
    browser.call("Page.navigate", {"url": "file://" + page})
    browser.wait_report()
    ev = browser.evaluate
    check(ev("document.getElementById('period-label').textContent.includes('2020年1月1日')"),
          "40 months: the page shows everything from the first day")

    # The report ends on the last day with an entry: the training day, the 2nd of the last month.
    def length(m):
        return 2 if m is months[-1] else calendar.monthrange(m["year"], m["month"])[1]

    def sums(rows):
        days = sum(length(m) for m in rows)
        weight = sum(length(m) * m["weight"] for m in rows)
        fat = sum(length(m) * m["bodyFat"] for m in rows)
        lean = sum(length(m) * ((100 - m["bodyFat"]) * m["weight"] // 100) for m in rows)
        return [tenths(ratio_tenths(v, days)) for v in (weight, fat, lean)]

    years = sorted({m["year"] for m in months})
    want = [[f"{y}年"] + sums([m for m in months if m["year"] == y]) for y in years]
    check(ev("document.querySelector('#averages h3').textContent").startswith("年ごとの平均"), "40 months: yearly averages")
    shown = rows_of(browser, "table.averages")
    check(shown == want, f"40 months: yearly averages {shown} != {want}")
    # The months of 2021 unfold by the keyboard.
    ev("document.querySelectorAll('#averages button.fold')[1].focus()")
    key("Enter", text="\r")
    want = want[:2] + [[f"{m['month']}月"] + sums([m]) for m in months if m["year"] == 2021] + want[2:]
    shown = rows_of(browser, "table.averages")
    check(shown == want, f"40 months: the months of 2021 unfolded {shown} != {want}")
    check(ev("document.querySelectorAll('#averages button.fold')[1].getAttribute('aria-expanded')") == "true",
          "the unfolded year says so")


def fraction_month():
    """March 2024 with weights to 0.01 kg and body values with a decimal, as the diary writes
    its month file: two days of entries, the others empty."""
    lines = ["[Sthenolog file version \u03b21.0.0.2]", "2024,3,2,31"]
    entries = {
        1: ("172.5,72.4,15.3", ["1,Bench,3,62.5,8,3,NULL", "2,Bench,3,61.25,10,2,NULL"]),
        2: ("0,72.45,15", ["1,Bench,3,63.75,6,1,NULL", "2,Squat,6,102.25,5,5,NULL"]),
    }
    for day in range(1, 32):
        body, exercises = entries.get(day, ("0,0,0", []))
        intensity = 0 if exercises else 3
        lines += [f"{body},{intensity},0,{len(exercises)}", "0,0,0,0,2,0", "NULL,NULL"] + exercises
    return ("\r\n".join(lines) + "\r\n").encode("cp932")


def month_file(year, month, entries):
    """A month file as the diary writes it: `entries` maps a day to its lines
    ("name,part,weight,reps,sets"); the other days hold the start values (rest day, plain
    condition), as do the days with lines, so that only their lines are entries. A file holds
    31 day blocks whatever the month's length."""
    import calendar
    lines = ["[Sthenolog file version \u03b21.0.0.2]", f"{year},{month},2,{calendar.monthrange(year, month)[1]}"]
    for day in range(1, 32):
        exercises = [f"{k + 1},{e},NULL" for k, e in enumerate(entries.get(day, []))]
        lines += [f"170,70,20,3,0,{len(exercises)}", "0,0,0,0,2,0", "NULL,NULL"] + exercises
    return ("\r\n".join(lines) + "\r\n").encode("cp932")


def open_page(browser, page):
    browser.forget("Page.loadEventFired")
    browser.call("Page.navigate", {"url": "file://" + page})
    browser.wait_report()
    browser.evaluate("""(async () => { for (let y = 0; y < document.body.scrollHeight; y += innerHeight / 2) {
        scrollTo(0, y); await SETTLED; } scrollTo(0, 0); await SETTLED; })()""".replace("SETTLED", SETTLED))
    return "file://" + page


def calendar_tip(browser, year, date):
    """The hover details of a day's cell in the calendar, placed by the calendar's geometry."""
    ev = browser.evaluate
    box = ev(f"""(async () => {{ const svg = document.getElementById('calendar-{year}'); svg.scrollIntoView({{block: 'center'}});
        await {SETTLED}; const r = svg.getBoundingClientRect(); const v = svg.viewBox.baseVal;
        return [r.left, r.top, r.width / v.width, svg.dataset.monday, +svg.dataset.pitch, +svg.dataset.left, +svg.dataset.top];
        }})()""")
    column = (date - datetime.date.fromisoformat(box[3])).days // 7
    vx, vy = box[5] + (column + 0.4) * box[4], box[6] + (date.weekday() + 0.4) * box[4]
    browser.call("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": box[0] + vx * box[2], "y": box[1] + vy * box[2]})
    tip = ev("document.getElementById('tip').hidden ? null : document.getElementById('tip').textContent")
    browser.call("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": 2, "y": 2})
    return tip


def check_plans_and_rates(browser, report, work):
    """Lines not done are plans: no training day, no session, no body part's row, never the
    last day, framed in the calendar. The rates per week stand on the calendar days from the
    first entry, a month without a file among them, and say so; under 14 days they are not
    weighed against the band. Worked out by hand. Gives the pages' addresses."""
    bench = "ベンチプレス,3,100,5,5"
    folder = os.path.join(work, "plans")
    os.makedirs(os.path.join(folder, "march"))
    with open(os.path.join(folder, "2024-01.pjt"), "wb") as f:
        f.write(month_file(2024, 1, {5: [bench], 20: [bench]}))
    with open(os.path.join(folder, "march", "2024-03.pjt"), "wb") as f:
        f.write(month_file(2024, 3, {1: [bench], 10: [bench], 5: ["スクワット,6,120,5,0", "ベンチプレス,3,100,0,3"],
                                     20: ["デッドリフト,4,150,0,0"]}))
    ev = browser.evaluate
    addresses = set()
    page = os.path.join(work, "plans.html")
    subprocess.run([report, "html", "-o", page, "--period", "4w", folder], check=True, capture_output=True)
    addresses.add(open_page(browser, page))
    where = "plans and rates, 4 weeks:"
    # The last day is 03-10 (the plan of 03-20 is none): 02-12 to 03-10, February without a file.
    label = ev("document.getElementById('period-label').textContent")
    check(label == "期間: 2024年2月12日～2024年3月10日", f"{where} {label!r}")
    cards = ev("""Object.fromEntries([...document.querySelectorAll('#summary-cards .card')].map(c =>
        [c.dataset.figure, [...c.querySelectorAll('dd')].map(d => d.textContent)]))""")
    # 2 training days in 28 days: 0.5 a week; before it (01-15 to 02-11) 1 in 28: 0.25, 0.3.
    check(cards.get("trainingDays") == ["2 日", "前の期間 1 日 (+1)"], f"{where} training days {cards.get('trainingDays')}")
    check(cards.get("daysPerWeek") == ["0.5 日", "前の期間 0.3 日 (+0.2)", "28日間の平均、前の期間 28日"],
          f"{where} training days a week {cards.get('daysPerWeek')}")
    # 10 sets of bench presses: 2.5 a week, 2 days: 0.5; the planned squats make no row.
    shown = rows_of(browser, "table.parts")
    check(shown == [["胸筋郡", "2.5", "0.5", "5,000", "目安より少ない"]], f"{where} body parts {shown}")
    basis = ev("document.getElementById('parts-basis').textContent")
    check(basis == "28日間の平均", f"{where} what the rates stand on {basis!r}")
    names = [r[0] for r in rows_of(browser, "#exercise-table table")]
    check(names == ["ベンチプレス"], f"{where} exercises {names}")
    cells = ev("""(() => { const svg = document.getElementById('calendar-2024');
        return [SHAPES(svg, 'path'), SHAPES(svg, 'path.c0'), SHAPES(svg, 'path.cp')]; })()""".replace("SHAPES", SHAPES))
    # March 1 to 10 read (February has no file): 2 shaded, 8 not, one of them framed as planned.
    check(cells == [11, 8, 1], f"{where} calendar cells [all, rest, planned] {cells}")
    tip = calendar_tip(browser, 2024, datetime.date(2024, 3, 5))
    check(tip == "2024-03-05 (火)\nトレーニングなし\n予定 2行 (実施なし)", f"{where} the planned day {tip!r}")

    # March alone: 10 days, too few to weigh against the band.
    page = os.path.join(work, "plans-short.html")
    subprocess.run([report, "html", "-o", page, "--period", "all", os.path.join(folder, "march")], check=True, capture_output=True)
    addresses.add(open_page(browser, page))
    where = "plans and rates, 10 days:"
    shown = rows_of(browser, "table.parts")
    check(shown == [["胸筋郡", "7.0", "1.4", "5,000", "14日未満"]], f"{where} body parts {shown}")
    basis = ev("document.getElementById('parts-basis').textContent")
    check(basis == "10日間の平均 (14日未満: 目安とは比べません)", f"{where} {basis!r}")
    value = ev("document.querySelector('#summary-cards [data-figure=daysPerWeek] .value').textContent")
    check(value == "1.4 日", f"{where} training days a week {value!r}")
    return addresses


LONG_NAME = "Barbell" + "x" * 45 + "Squat02"  # 59 Latin letters and digits, no break


def check_records_and_print(browser, report, work):
    """High-rep work with its heaviest sets and rep-max records; 41 records, all printed; a
    59-character name that wraps in every table at 1280 and 1700 px. Worked out by hand:
      - 2024-01-01 .. 03-09, every other day (35 days, Feb 29 among them): ベンチプレス 60, 61, ... 94 kg x 5 x 3,
        each an e1RM record; 2024-01-02 LONG_NAME 50 x 10 x 3, its first record;
      - May: カーフレイズ 60 x 15 x 3 (05-01); 70 x 15 x 3 and 72 x 13 (05-08); 83 x 15 x 2
        (05-15): no e1RM, rep-max records of 12 reps on 05-08 and 05-15; スクワット 100 x 5
        (05-01, e1RM 116.67), 95 x 8 (05-08, e1RM 120.33, a record), 103 x 5 and 90 x 3 (05-15,
        e1RM 120.17: no e1RM record, a rep-max record of 5 reps over 100 kg).
    Gives the page's address."""
    folder = os.path.join(work, "records")
    os.makedirs(folder)
    days = [datetime.date(2024, 1, 1) + datetime.timedelta(days=2 * k) for k in range(35)]
    months = {}
    for k, day in enumerate(days):
        months.setdefault(day.month, {}).setdefault(day.day, []).append(f"ベンチプレス,3,{60 + k},5,3")
    months[1].setdefault(2, []).append(f"{LONG_NAME},6,50,10,3")
    months[5] = {1: ["カーフレイズ,8,60,15,3", "スクワット,6,100,5,3"],
                 8: ["カーフレイズ,8,70,15,3", "カーフレイズ,8,72,13,1", "スクワット,6,95,8,2"],
                 15: ["カーフレイズ,8,83,15,2", "スクワット,6,103,5,1", "スクワット,6,90,3,1"]}
    for month, entries in months.items():
        with open(os.path.join(folder, f"2024-{month:02}.pjt"), "wb") as f:
            f.write(month_file(2024, month, entries))
    page = os.path.join(work, "records.html")
    subprocess.run([report, "html", "-o", page, "--period", "all", folder], check=True, capture_output=True)
    address = open_page(browser, page)
    ev = browser.evaluate
    where = "records:"
    rows = {r[0]: r for r in rows_of(browser, "#exercise-table table")}
    calf = rows.get("カーフレイズ")
    check(calf is not None and calf[5:7] == ["83 kg × 15回 (2024-05-15)", "―"], f"{where} the calf raises' best set {calf}")
    maxes = {r[0]: r[1:] for r in rows_of(browser, "table.rep-maxes")}
    check(maxes.get("カーフレイズ") == ["83"] * 12 + ["83 × 15"], f"{where} the calf raises' rep maxes {maxes.get('カーフレイズ')}")
    shown = rows_of(browser, "#record-timeline table")
    want = [["2024-05-15", "カーフレイズ", "12回の最高重量", "83 kg × 15回", "―", "72 kg (2024-05-08)"],
            ["2024-05-15", "スクワット", "5回の最高重量", "103 kg × 5回", "―", "100 kg (2024-05-01)"],
            ["2024-05-08", "カーフレイズ", "12回の最高重量", "72 kg × 13回", "―", "60 kg (2024-05-01)"],
            ["2024-05-08", "スクワット", "推定1RM", "95 kg × 8回", "120.3 kg", "100 kg × 5回 116.7 kg (2024-05-01)"],
            ["2024-05-01", "スクワット", "推定1RM", "100 kg × 5回", "116.7 kg", "初めての記録"],
            ["2024-03-09", "ベンチプレス", "推定1RM", "94 kg × 5回", "109.7 kg", "93 kg × 5回 108.5 kg (2024-03-07)"]]
    check(len(shown) == 30 and shown[:6] == want, f"{where} the newest 30 records {len(shown)}: {shown[:6]} != {want}")
    more = ev("(document.querySelector('#record-timeline button.more') || {textContent: null}).textContent")
    check(more == "すべての記録を表示 (41件)", f"{where} the button for the rest {more!r}")

    # Chosen: the calf raises' chart draws the heaviest weight of each session, and its legend
    # names only that.
    ev("location.hash = '#period=all&exercise=' + encodeURIComponent('カーフレイズ')")
    wait_until(browser, "(document.getElementById('exercise-name') || {textContent: ''}).textContent.startsWith('カーフレイズ')")
    chart = ev("""(() => { const svg = document.getElementById('chart-exercise');
        return svg && [svg.querySelectorAll('path.best-weight').length, (svg.querySelector('path.best-weight') || {getAttribute: () => ''})
            .getAttribute('d').split(/[ML]/).length - 1, SHAPES(svg, 'path.pt'),
            svg.parentNode.querySelector('.legend').textContent.trim()]; })()""".replace("SHAPES", SHAPES))
    check(chart == [1, 3, 0, "セッションの最高重量"], f"{where} the calf raises' chart [lines, points, e1RM points, legend] {chart}")

    # A long name wraps: no table reaches beyond the page's text at 1280 and 1700 px.
    for width in (1280, 1700):
        browser.call("Emulation.setDeviceMetricsOverride", {"width": width, "height": 1000, "deviceScaleFactor": 1, "mobile": False})
        ev(f"location.hash = '#period=all&exercise=' + encodeURIComponent({json.dumps(LONG_NAME)})")
        ev("""(async () => { for (let y = 0; y < document.body.scrollHeight; y += innerHeight / 2) {
            scrollTo(0, y); await SETTLED; } scrollTo(0, 0); await SETTLED; })()""".replace("SETTLED", SETTLED))
        sizes = ev("""(() => { const body = document.body.getBoundingClientRect();
            const right = body.right - parseFloat(getComputedStyle(document.body).paddingRight);
            return [document.documentElement.scrollWidth <= innerWidth,
                    [...document.querySelectorAll('table')].filter(t => t.getBoundingClientRect().right > right + 0.5)
                        .map(t => t.className)]; })()""")
        check(sizes == [True, []], f"{where} at {width} px tables beyond the page's text {sizes}")
    browser.call("Emulation.clearDeviceMetricsOverride")

    # Printed: every record, the rep maxes' dates, no instruction for the screen, no heading
    # at a page's foot.
    pdf = base64.b64decode(browser.call("Page.printToPDF", {"preferCSSPageSize": True})["data"])
    path = os.path.join(work, "records.pdf")
    with open(path, "wb") as f:
        f.write(pdf)
    text = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True, text=True).stdout
    missing = [w for w in range(60, 95) if f"{w} kg × 5回" not in text]
    check(not missing, f"{where} records not printed: {missing}")
    check(text.count("推定1RM") >= 38 and text.count("回の最高重量") >= 3, f"{where} the records' kinds printed")
    start, end = text.find("レップ数ごとの最高重量"), text.find("自己ベストの更新")
    repmax_text = text[start:end]
    check(start >= 0 and "2024-05-15" in repmax_text and "2024-03-09" in repmax_text,
          f"{where} the rep maxes' dates printed {repmax_text[-400:]!r}")
    for instruction in ("セルに重ねると出ます", "年の行を開くと出ます", "すべての記録を表示", "エクササイズを選ぶ"):
        check(instruction not in text, f"{where} printed the instruction {instruction!r}")
    headings = ev("[...document.querySelectorAll('h2, h3, h4')].map(h => h.textContent)")
    pages = text.split("\f")
    for n, page_text in enumerate(pages[:-1]):
        lines = [line.strip() for line in page_text.splitlines() if line.strip()]
        check(not lines or lines[-1] not in headings, f"{where} page {n + 1} ends with the heading {lines[-1] if lines else ''!r}")
    return address


def summary_lifts(browser):
    return browser.evaluate("""[...document.querySelectorAll('#summary-cards [data-figure=mainLifts] dd')]
        .map(d => d.textContent)""")


def wait_until(browser, expression):
    for _ in range(100):
        if browser.evaluate(expression):
            return
        time.sleep(0.02)


def check_main_lifts(browser, report, work):
    """The main lifts of the summary: by default the four with the most sessions among those
    with an e1RM (leg curls of 15 reps, the most sessions, have none); chosen by --main-lifts,
    and on the page, kept in the fragment. January 2024, sessions on days 1, 2, ...:
    レッグカール 40 x 15 (6), デッドリフト 140 x 5 (5, e1RM 163.33), ベンチプレス 80 x 5 (4, 93.33),
    スクワット 100 x 5 (3, 116.67), オーバーヘッドプレス 50 x 5 (2, 58.33), アームカール 20 x 10 (1, 26.67).
    Gives the pages' addresses."""
    counts = [("レッグカール,7,40,15,3", 6), ("デッドリフト,4,140,5,3", 5), ("ベンチプレス,3,80,5,3", 4),
              ("スクワット,6,100,5,3", 3), ("オーバーヘッドプレス,9,50,5,3", 2), ("アームカール,0,20,10,3", 1)]
    folder = os.path.join(work, "lifts")
    os.makedirs(folder)
    with open(os.path.join(folder, "2024-01.pjt"), "wb") as f:
        f.write(month_file(2024, 1, {day: [line for line, n in counts if n >= day] for day in range(1, 7)}))
    ev = browser.evaluate
    addresses = set()
    default = ["既定: 期間中のセッションが最も多い、推定1RMのある4種目",
               "デッドリフト 163.3 kg", "ベンチプレス 93.3 kg", "スクワット 116.7 kg", "オーバーヘッドプレス 58.3 kg"]
    page = os.path.join(work, "lifts.html")
    subprocess.run([report, "html", "-o", page, "--period", "all", folder], check=True, capture_output=True)
    addresses.add(open_page(browser, page))
    check(summary_lifts(browser) == default, f"main lifts, default: {summary_lifts(browser)}")
    # Unticked on the page: the rest stay, said so, and the fragment keeps them over a reload.
    ev("""(() => { document.getElementById('lift-chooser').open = true;
        const box = [...document.querySelectorAll('#lift-chooser label')].find(l => l.textContent.includes('ベンチプレス'))
            .querySelector('input'); box.click(); })()""")
    chosen = ["このページで選んだ種目", "デッドリフト 163.3 kg", "スクワット 116.7 kg", "オーバーヘッドプレス 58.3 kg"]
    check(summary_lifts(browser) == chosen, f"main lifts, one unticked: {summary_lifts(browser)}")
    fragment = urllib.parse.parse_qs(ev("location.hash").lstrip("#"))
    check(fragment.get("lift") == ["デッドリフト", "スクワット", "オーバーヘッドプレス"], f"main lifts in the fragment: {fragment}")
    browser.forget("Page.loadEventFired")
    browser.call("Page.reload")
    browser.wait_report()
    check(summary_lifts(browser) == chosen, f"main lifts after a reload: {summary_lifts(browser)}")
    ticked = ev("[...document.querySelectorAll('#lift-chooser input:checked')].map(i => i.parentNode.textContent.trim())")
    check(ticked == ["デッドリフト (5)", "スクワット (3)", "オーバーヘッドプレス (2)"], f"main lifts ticked: {ticked}")

    # Named on the command line, in its order; one without an e1RM shows none.
    page = os.path.join(work, "lifts-named.html")
    subprocess.run([report, "html", "-o", page, "--period", "all", "--main-lifts", "アームカール,デッドリフト",
                    "--main-lifts", "レッグカール", folder], check=True, capture_output=True)
    addresses.add(open_page(browser, page))
    named = ["--main-lifts で選んだ種目", "アームカール 26.7 kg", "デッドリフト 163.3 kg", "レッグカール ―"]
    check(summary_lifts(browser) == named, f"main lifts named: {summary_lifts(browser)}")
    ev("location.hash = '#period=all&lift=' + encodeURIComponent('スクワット')")
    wait_until(browser, "document.querySelector('#summary-cards [data-figure=mainLifts] dd').textContent === 'このページで選んだ種目'")
    check(summary_lifts(browser) == ["このページで選んだ種目", "スクワット 116.7 kg"], f"main lifts by a link: {summary_lifts(browser)}")
    ev("document.getElementById('lift-chooser').open = true; document.getElementById('lift-default').click()")
    check(summary_lifts(browser) == named and "lift=" not in ev("location.hash"),
          f"main lifts back to the command line's: {summary_lifts(browser)} {ev('location.hash')}")
    run = subprocess.run([report, "html", "-o", os.path.join(work, "none.html"), "--main-lifts", "懸垂", folder],
                         capture_output=True)
    check(run.returncode == 2 and "懸垂" in run.stderr.decode() and not os.path.exists(os.path.join(work, "none.html")),
          f"an unknown main lift: {run.returncode} {run.stderr.decode()!r}")
    return addresses


def check_same_names(browser, report, work):
    """Two names of one lift, joined by the names file and by --same: one exercise of three
    sessions (06-03 80 x 5, 06-05 85 x 5, 06-07 90 x 3; best 85 x 5, e1RM 99.2), and the page
    says which names it joined. Gives the page's address."""
    folder = os.path.join(work, "same")
    os.makedirs(folder)
    with open(os.path.join(folder, "2024-06.pjt"), "wb") as f:
        f.write(month_file(2024, 6, {3: ["Bench Press (Barbell),3,80,5,3"], 5: ["ベンチプレス,3,85,5,3"], 7: ["bench,3,90,3,3"]}))
    with open(os.path.join(folder, "names.txt"), "w", encoding="utf-8") as f:
        f.write("same: Bench Press (Barbell) = ベンチプレス\n")
    page = os.path.join(work, "same.html")
    subprocess.run([report, "html", "-o", page, "--same", "bench=ベンチプレス", folder], check=True, capture_output=True)
    address = open_page(browser, page)
    rows = [r[:3] for r in rows_of(browser, "#exercise-table table")]
    check(rows == [["ベンチプレス", "胸筋郡", "3"]], f"same names: the exercises {rows}")
    best = [r[5] for r in rows_of(browser, "#exercise-table table")]
    check(best == ["85 kg × 5回 (2024-06-05)"], f"same names: the best set {best}")
    joined = browser.evaluate("(document.getElementById('joined-names') || {textContent: null}).textContent")
    check(joined == "同じ種目として合わせた名前 (名前のファイルと --same による): Bench Press (Barbell) → ベンチプレス、bench → ベンチプレス",
          f"same names: the page says {joined!r}")
    return address


def check_body_weight(browser, report, work):
    """懸垂 on days of 70 kg: 10 kg x 9 (01-05: load 80, e1RM 80 x 39 / 30 = 104.0) and 0 kg x 10
    (01-08: load 70, e1RM 93.3); the page counts the body weight and says so. Gives the page's
    address."""
    folder = os.path.join(work, "body-weight")
    os.makedirs(folder)
    with open(os.path.join(folder, "2024-01.pjt"), "wb") as f:
        f.write(month_file(2024, 1, {5: ["懸垂,4,10,9,3"], 8: ["懸垂,4,0,10,2"]}))
    page = os.path.join(work, "body-weight.html")
    subprocess.run([report, "html", "-o", page, folder], check=True, capture_output=True)
    address = open_page(browser, page)
    ev = browser.evaluate
    rows = [r[5:7] for r in rows_of(browser, "#exercise-table table")]
    check(rows == [["80 kg × 9回 (2024-01-05)", "104.0 kg (2024-01-05)"]], f"body weight: the exercise table {rows}")
    check(summary_lifts(browser)[1:] == ["懸垂 104.0 kg"], f"body weight: the main lifts {summary_lifts(browser)}")
    maxes = [r[1:] for r in rows_of(browser, "table.rep-maxes")]
    check(maxes == [["80"] * 9 + ["70", "―", "―", "―"]], f"body weight: the rep maxes {maxes}")
    said = ev("(document.getElementById('body-weight-names') || {textContent: ''}).textContent")
    check(said.startswith("体重を含めて数える種目") and said.endswith(": 懸垂"), f"body weight: the page says {said!r}")
    view = ev("(document.getElementById('exercise-body-weight') || {textContent: null}).textContent")
    check(view is not None and view.startswith("体重を含む種目"), f"body weight: the chosen exercise says {view!r}")
    return address


def body_month(year, month, entries):
    """A month file whose days hold no body values but those of `entries`: day -> (weight, body
    fat, lines)."""
    import calendar
    lines = ["[Sthenolog file version \u03b21.0.0.2]", f"{year},{month},2,{calendar.monthrange(year, month)[1]}"]
    for day in range(1, 32):
        weight, fat, exercises = entries.get(day, ("0", "0", []))
        lines += [f"170,{weight},{fat},3,0,{len(exercises)}", "0,0,0,0,2,0", "NULL,NULL"]
        lines += [f"{k + 1},{e},NULL" for k, e in enumerate(exercises)]
    return ("\r\n".join(lines) + "\r\n").encode("cp932")


def check_body_panels(browser, report, work):
    """Weight and lean body mass each on an axis fitted to its values, the trend broken after four
    weeks without a value. 2024-01-01 72 kg at 20 % (lean 57: the diary works whole values out
    in whole kg), 2024-02-15 70.5 kg at 20 % (lean 56.4), nothing between:
      - weight: values and trend (72 .. 71.85) span 70.5 .. 72, under 2 kg: 70.25 .. 72.25 on
        steps of 0.5: 70.0 .. 72.5; lean: values and trend 56.4 .. 57 -> 55.7 .. 57.7 -> 55.5 .. 58.0
        (one axis for both would run from 56 to 72);
      - the trends drawn 01-01 .. 01-29 (28 days after the value) and from 02-15: two pieces each.
    Gives the page's address."""
    folder = os.path.join(work, "body-panels")
    os.makedirs(folder)
    bench = ["ベンチプレス,3,60,5,3"]
    with open(os.path.join(folder, "2024-01.pjt"), "wb") as f:
        f.write(body_month(2024, 1, {1: ("72", "20", bench)}))
    with open(os.path.join(folder, "2024-02.pjt"), "wb") as f:
        f.write(body_month(2024, 2, {15: ("70.5", "20", bench)}))
    page = os.path.join(work, "body-panels.html")
    subprocess.run([report, "html", "-o", page, folder], check=True, capture_output=True)
    address = open_page(browser, page)
    ev = browser.evaluate
    marks = ev("""Object.fromEntries(['weight', 'lean'].map(p => [p,
        [...document.querySelectorAll(`#chart-body g[data-panel=${p}] text`)].map(t => t.textContent)]))""")
    check(marks == {"weight": ["70.0", "70.5", "71.0", "71.5", "72.0", "72.5"], "lean": ["55.5", "56.0", "56.5", "57.0", "57.5", "58.0"]},
          f"body panels: the axes {marks}")
    pieces = ev("""Object.fromEntries(['weight-trend', 'lean-trend'].map(s => [s,
        (document.querySelector(`#chart-body path[data-series=${s}]`).getAttribute('d').match(/M/g) || []).length]))""")
    check(pieces == {"weight-trend": 2, "lean-trend": 2}, f"body panels: the trends' pieces {pieces}")
    return address


def check_json_agrees(browser, report, folder, url):
    """The JSON document and the page of the same folder agree on every figure both show, the
    page's everything against the document's whole diary, each written as the README says the
    page writes it: the summary, the exercises, the rep maxes, the records and the trend's rates."""
    run = subprocess.run([report, "export", "--format", "json", "."], cwd=folder, capture_output=True)
    document = json.loads(run.stdout.decode("utf-8"))
    browser.forget("Page.loadEventFired")
    browser.call("Page.navigate", {"url": url + "#period=all"})
    browser.call("Page.reload")
    browser.wait_report()
    ev = browser.evaluate
    where = "JSON and page:"
    summary = document["summary"]
    cards = ev("""Object.fromEntries([...document.querySelectorAll('#summary-cards .card')].map(c =>
        [c.dataset.figure, [...c.querySelectorAll('dd')].map(d => d.textContent)]))""")
    check(abs(summary["trainingDaysPerWeek"] - summary["trainingDays"] * 7 / summary["coveredDays"]) < 1e-9,
          f"{where} the document's rate {summary}")
    shown = {"trainingDays": cards["trainingDays"][0], "daysPerWeek": cards["daysPerWeek"][0],
             "basis": cards["daysPerWeek"][-1], "volume": cards["volume"][0], "sets": cards["sets"][0],
             "trendWeight": cards["trendWeight"][0]}
    weight_trend = [d[1] for d in document["trend"]["days"] if d[0] <= document["trend"]["lastDay"] and d[1] is not None]
    want = {"trainingDays": f"{grouped(summary['trainingDays'])} 日",
            "daysPerWeek": f"{tenths(ratio_tenths(summary['trainingDays'] * 7, summary['coveredDays']))} 日",
            "basis": f"{summary['coveredDays']}日間の平均", "volume": f"{grouped(summary['totalVolumeKg'])} kg",
            "sets": f"{grouped(sum(sum(w['sets']) for w in document['weeklySets']))} セット",
            "trendWeight": f"{tenths(round(weight_trend[-1] * 10))} kg"}
    check(shown == want, f"{where} the summary {shown} != {want}")

    def rate(value):
        return "―" if value is None else signed(f"{abs(value):.2f}", value < 0, abs(value) < 0.005) + " kg/週"
    trend = document["trend"]
    shown = ev("[...document.querySelectorAll('#trend-rate span')].map(s => s.textContent)")
    want = [f"体重 {rate(trend['weightKgPerWeek'])}", f"除脂肪体重 {rate(trend['leanBodyMassKgPerWeek'])}"]
    check(shown == want, f"{where} the trend's rates {shown} != {want}")

    def kg(v):
        return f"{v:,}" if isinstance(v, int) or v != int(v) else f"{int(v):,}"
    def set_of(s):
        return f"{set_text(kg(s['weightKg']), s['reps'])} ({s['date']})"
    want = []
    for e in document["exercises"]:
        best = e["bestSet"]
        want.append([e["name"], e["bodyPartName"], grouped(e["sessions"]), e["firstDate"], e["lastDate"],
                     set_of(best) if best else set_of(e["heaviestSet"]) if e["heaviestSet"] else "―",
                     f"{e1rm(best['e1rmKg'])} ({best['date']})" if best else "―",
                     f"{kg(e['largestSessionVolume']['volumeKg'])} kg ({e['largestSessionVolume']['date']})"])
    shown = rows_of(browser, "#exercise-table table")
    check(shown == want, f"{where} the exercises {shown} != {want}")

    weighted = [m for m, e in zip(document["repMaxes"], document["exercises"]) if e["heaviestSet"]][:8]
    want = [[m["name"]] + [kg(x["weightKg"]) if x else "―" for x in m["maxes"]] +
            [f"{kg(m['moreReps']['weightKg'])} × {m['moreReps']['reps']}" if m["moreReps"] else "―"] for m in weighted]
    shown = rows_of(browser, "table.rep-maxes")
    check(shown == want, f"{where} the rep maxes {shown} != {want}")
    titles = ev("""[...document.querySelectorAll('table.rep-maxes tbody tr')].map(r =>
        [...r.querySelectorAll('td.n')].map(c => c.title))""")
    want = [[x["date"] if x else "" for x in m["maxes"]] + [m["moreReps"]["date"] if m["moreReps"] else ""] for m in weighted]
    check(titles == want, f"{where} the rep maxes' dates {titles} != {want}")

    def beaten(r):
        b = r["beat"]
        if r["kind"] == "repMax":
            return f"{kg(b['weightKg'])} kg ({b['date']})"
        return "初めての記録" if b is None else f"{set_text(kg(b['weightKg']), b['reps'])} {e1rm(b['e1rmKg'])} ({b['date']})"
    want = [[r["set"]["date"], r["exercise"], f"{r['reps']}回の最高重量" if r["kind"] == "repMax" else "推定1RM",
             set_text(kg(r["set"]["weightKg"]), r["set"]["reps"]), "―" if r["kind"] == "repMax" else e1rm(r["set"]["e1rmKg"]),
             beaten(r)] for r in document["records"]]
    ev("(document.querySelector('#record-timeline button.more') || {click() {}}).click()")
    shown = rows_of(browser, "#record-timeline table")
    check(shown == want, f"{where} the records {shown} != {want}")


def check_rate_rounding(browser, report, work):
    """The trend's rate where the page's own grams would round it apart from the document:
    70 kg on 01-01, 70.11 on 01-02, 70.10 on 01-29 (the last day): the trend 70, 70.011 and
    70.011 + 0.1 x (70.10 - 70.011) = 70.0199; its rate (70.0199 - 70) / 4 = 0.004975 kg a week,
    under 0.005: ±0 (70.020 - 70.000 in grams would give 0.005, +0.01). Gives the page's address."""
    folder = os.path.join(work, "rate")
    os.makedirs(folder)
    bench = ["ベンチプレス,3,60,5,3"]
    with open(os.path.join(folder, "2024-01.pjt"), "wb") as f:
        f.write(body_month(2024, 1, {1: ("70", "0", bench), 2: ("70.11", "0", []), 29: ("70.1", "0", bench)}))
    page = os.path.join(work, "rate.html")
    subprocess.run([report, "html", "-o", page, folder], check=True, capture_output=True)
    address = open_page(browser, page)
    shown = browser.evaluate("[...document.querySelectorAll('#trend-rate span')].map(s => s.textContent)")
    check(shown == ["体重 ±0 kg/週", "除脂肪体重 ―"], f"rate rounding: the page {shown}")
    run = subprocess.run([report, "export", "--format", "json", folder], capture_output=True)
    rate = json.loads(run.stdout.decode("utf-8"))["trend"]["weightKgPerWeek"]
    check(abs(rate - 0.004975) < 1e-9, f"rate rounding: the document {rate}")
    check_json_agrees(browser, report, folder, address)
    return address


def check_fractions(browser, report, work):
    """A month of 62.5, 61.25, 63.75 and 102.25 kg and a body weight of 72.4 and 72.45 kg:
    every figure of the page from the exact values, worked out here by hand. Gives the page's
    address."""
    folder = os.path.join(work, "fractions")
    os.makedirs(folder)
    with open(os.path.join(folder, "2024-03.pjt"), "wb") as f:
        f.write(fraction_month())
    page = os.path.join(work, "fractions.html")
    subprocess.run([report, "html", "-o", page, "--period", "all", folder], check=True, capture_output=True)
    browser.forget("Page.loadEventFired")
    browser.call("Page.navigate", {"url": "file://" + page})
    browser.wait_report()
    ev = browser.evaluate
    ev("""(async () => { for (let y = 0; y < document.body.scrollHeight; y += innerHeight / 2) {
        scrollTo(0, y); await SETTLED; } scrollTo(0, 0); await SETTLED; })()""".replace("SETTLED", SETTLED))
    where = "fractions:"
    # Volumes: 62.5 x 8 x 3 = 1500, 61.25 x 10 x 2 = 1225, 63.75 x 6 x 1 = 382.5,
    # 102.25 x 5 x 5 = 2556.25; 5663.75 in all, 3107.5 of them for the chest.
    shown = ev("document.querySelector('#summary-cards [data-figure=volume] .value').textContent")
    check(shown == "5,663.75 kg", f"{where} total volume {shown!r}")
    # e1RM: 61.25 x 40/30 = 81.67, 102.25 x 35/30 = 119.29.
    lifts = ev("[...document.querySelectorAll('#summary-cards [data-figure=mainLifts] dd.lift')].map(d => d.textContent)")
    check(lifts == ["Bench 81.7 kg", "Squat 119.3 kg"], f"{where} main lifts {lifts}")
    want = [["Bench", BODY_PARTS[3], "2", "2024-03-01", "2024-03-02", "61.25 kg × 10回 (2024-03-01)",
             "81.7 kg (2024-03-01)", "2,725 kg (2024-03-01)"],
            ["Squat", BODY_PARTS[6], "1", "2024-03-02", "2024-03-02", "102.25 kg × 5回 (2024-03-02)",
             "119.3 kg (2024-03-02)", "2,556.25 kg (2024-03-02)"]]
    shown = rows_of(browser, "#exercise-table table")
    check(shown == want, f"{where} exercises {shown} != {want}")
    parts = [[r[0], r[3]] for r in rows_of(browser, "table.parts")]
    check(parts == [[BODY_PARTS[3], "3,107.5"], [BODY_PARTS[6], "2,556.25"]], f"{where} body parts {parts}")
    # Rep maxes: 63.75 for up to 6 reps, 62.5 for 7 and 8, 61.25 for 9 and 10.
    want = [["Bench"] + ["63.75"] * 6 + ["62.5"] * 2 + ["61.25"] * 2 + ["―"] * 3,
            ["Squat"] + ["102.25"] * 5 + ["―"] * 8]
    shown = rows_of(browser, "table.rep-maxes")
    check(shown == want, f"{where} rep maxes {shown} != {want}")
    # On the 2nd 63.75 x 6 beats the 6-rep max of 62.5 (62.5 x 8 of the 1st): a rep-max record
    # of 6 reps, not one of e1RM (63.75 x 36 / 30 = 76.5 is below 81.7).
    want = [["2024-03-02", "Bench", "6回の最高重量", "63.75 kg × 6回", "―", "62.5 kg (2024-03-01)"],
            ["2024-03-02", "Squat", "推定1RM", "102.25 kg × 5回", "119.3 kg", "初めての記録"],
            ["2024-03-01", "Bench", "推定1RM", "61.25 kg × 10回", "81.7 kg", "初めての記録"]]
    shown = rows_of(browser, "#record-timeline table")
    check(shown == want, f"{where} records {shown} != {want}")
    # Averages: (72.4 + 72.45) / 2 = 72.425, (15.3 + 15) / 2 = 15.15 (a half, up), lean body
    # mass 72.4 x 0.847 = 61.32 -> 61.3 and 72.45 x 0.85 = 61.58 -> 61.5 (cut), 61.4 on average.
    shown = rows_of(browser, "table.averages")
    check(shown == [["2024年3月", "72.4", "15.2", "61.4"]], f"{where} averages {shown}")
    # The day's hover details in the body chart: the values as stored.
    box = ev(f"""(async () => {{ const svg = document.getElementById('chart-body'); svg.scrollIntoView({{block: 'center'}});
        await {SETTLED};
        const r = svg.getBoundingClientRect(); const v = svg.viewBox.baseVal;
        return [r.left, r.top, r.width / v.width, +svg.dataset.left, v.height / 2]; }})()""")
    browser.call("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": box[0] + (box[3] + 1) * box[2],
                                              "y": box[1] + box[4] * box[2]})
    tip = ev("document.getElementById('tip').hidden ? null : document.getElementById('tip').textContent")
    lines = (tip or "").split("\n")
    check(lines[0] == "2024-03-01 (金)" and "体重 72.4 kg" in lines and "除脂肪体重 61.3 kg" in lines and
          "体脂肪率 15.3 %" in lines, f"{where} the first day's body values {tip!r}")
    return "file://" + page


def check_largest_sums(browser, report, fixture, work):
    """The largest month the diary can hold (every day 10,000 lines of 65535 kg x 65535 x 65535),
    and one of 33 such lines a day, whose sums are odd numbers beyond 2^53 (a double would
    round them): the page shows the exact totals and the largest session, and the weekly
    volume's bars stay inside its frame, each as tall as its days' share. Gives the pages'
    addresses."""
    addresses = set()
    for lines in (10000, 33):
        folder = os.path.join(work, f"largest-{lines}")
        os.makedirs(folder)
        subprocess.run([fixture, "--largest", os.path.join(folder, "big.pjt"), str(lines)], check=True)
        page = os.path.join(work, f"largest-{lines}.html")
        subprocess.run([report, "html", "-o", page, "big.pjt"], cwd=folder, check=True, capture_output=True)
        address = "file://" + page
        addresses.add(address)
        browser.forget("Page.loadEventFired")
        browser.call("Page.navigate", {"url": address})
        browser.wait_report()
        ev = browser.evaluate
        ev("""(async () => { for (let y = 0; y < document.body.scrollHeight; y += innerHeight / 2) {
            scrollTo(0, y); await SETTLED; } scrollTo(0, 0); await SETTLED; })()""".replace("SETTLED", SETTLED))
        where = f"largest sums, {lines} lines a day:"
        day = lines * 65535 ** 3
        total = 31 * day
        shown = ev("document.querySelector('#summary-cards [data-figure=volume] .value').textContent")
        check(shown == f"{grouped(total)} kg", f"{where} total volume {shown!r} != {grouped(total)}")
        parts = rows_of(browser, "table.parts")
        check(len(parts) == 1 and parts[0][0] == BODY_PARTS[3] and parts[0][3] == grouped(total),
              f"{where} the body part's volume {parts}")
        exercises = rows_of(browser, "#exercise-table table")
        check(len(exercises) == 1 and exercises[0][7] == f"{grouped(day)} kg (2023-01-01)",
              f"{where} the largest session {exercises}")
        # January 2023 in ISO weeks: 2022-W52 holds the 1st, W01 to W04 seven days each, W05 two.
        week_days = [1, 7, 7, 7, 7, 2]
        chart = ev("""(() => { const svg = document.getElementById('chart-weekly');
            const grid = [...svg.querySelectorAll('line.grid')].map(l => +l.getAttribute('y1'));
            const bars = [...svg.querySelectorAll('path.bars')].map(p => p.getAttribute('d')).join('');
            return {top: Math.min(...grid), bottom: +svg.querySelector('line.frame').getAttribute('y1'), bars: bars,
                    marks: [...svg.querySelectorAll('text.mark.end')].map(t => t.textContent)}; })()""")
        bars = [tuple(float(v) for v in m) for m in
                re.findall(r"M([-\d.]+) ([-\d.]+)h([-\d.]+)v([-\d.]+)h[-\d.]+z", chart["bars"])]
        check(len(bars) == len(week_days), f"{where} a bar per week {bars}")
        check(all(chart["top"] - 0.1 <= y and y + h <= chart["bottom"] + 0.1 and h > 0 for _, y, _, h in bars),
              f"{where} the bars inside the frame {chart['top']}..{chart['bottom']}: {bars}")
        if len(bars) == len(week_days):
            unit = bars[1][3] / 7
            check(all(abs(h - n * unit) <= 0.6 for (_, _, _, h), n in zip(bars, week_days)),
                  f"{where} each bar as tall as its days {[b[3] for b in bars]}")
        check(chart["marks"] and all(re.fullmatch(r"\d{1,3}(,\d{3})*", m) for m in chart["marks"]),
              f"{where} the axis in whole kilograms {chart['marks']}")
    return addresses


def check_texts(browser, report, fixture, work):
    """Names that would end the page's data block or its markup early if they were not escaped
    (exercises named with "<", "</script>", "<!--" and "]]>", files with those and U+2028): the
    page draws every chart that it draws for the same diary under plain names, and shows each
    name as typed, in the tables, the e1RM charts, the files and when chosen by the address.
    Gives the pages' addresses."""
    addresses = set()
    drawn, titles = {}, {}
    for kind in ("plain", "hostile"):
        folder = os.path.join(work, f"texts-{kind}")
        os.makedirs(folder)
        given = json.loads(subprocess.run([fixture, "--texts", folder, kind], check=True, capture_output=True).stdout)
        names, files = given["names"], given["files"]
        page = os.path.join(work, f"texts-{kind}.html")
        subprocess.run([report, "html", "-o", page, "--period", "all", "."], cwd=folder, check=True, capture_output=True)
        address = "file://" + page
        addresses.add(address)
        browser.forget("Page.loadEventFired")
        browser.call("Page.navigate", {"url": address})
        browser.wait_report()
        ev = browser.evaluate
        drawn[kind] = ev("""(async () => { for (let y = 0; y < document.body.scrollHeight; y += innerHeight / 2) {
            scrollTo(0, y); await SETTLED; } scrollTo(0, 0); await SETTLED;
            return [document.querySelectorAll('svg.chart').length, SHAPES(document, 'svg.chart path')]; })()"""
                         .replace("SETTLED", SETTLED).replace("SHAPES", SHAPES))
        where = f"{kind} texts:"
        titles[kind] = ev("document.title")
        shown = {
            "exercises": sorted(r[0] for r in rows_of(browser, "#exercise-table table")),
            "rep maxes": sorted(r[0] for r in rows_of(browser, "table.rep-maxes")),
            "records": sorted({r[1] for r in rows_of(browser, "#record-timeline table")}),
            "e1RM charts": sorted(ev("[...document.querySelectorAll('figure.e1rm figcaption')].map(c => c.firstChild.textContent.trim())")),
        }
        for what, texts in shown.items():
            check(texts == sorted(names), f"{where} {what} {texts} != {sorted(names)}")
        shown_files = sorted(r[0] for r in rows_of(browser, "table.files"))
        check(shown_files == sorted(files), f"{where} files {shown_files} != {sorted(files)}")
        for name in names:
            fragment = "#period=all&exercise=" + urllib.parse.quote(name)
            ev(f"location.hash = {json.dumps(fragment)}")
            heading = None
            for _ in range(100):
                heading = ev("(document.getElementById('exercise-name') || {textContent: null}).textContent")
                if heading and heading.startswith(name + " ("):
                    break
                time.sleep(0.02)
            check(heading is not None and heading.startswith(name + " ("), f"{where} chosen by the address: {heading!r} for {name!r}")
    check(drawn["plain"][0] > 0 and drawn["plain"][1] > 0 and drawn["hostile"] == drawn["plain"],
          f"the charts under hostile names {drawn['hostile']} against plain ones {drawn['plain']}")
    check(titles["hostile"] == titles["plain"], f"no name ran as a script: the title {titles['hostile']!r}")
    return addresses


def check_print(browser, expected, work):
    """Printed to PDF: A4 pages; the headings that start each page; no heading at the foot of
    a page; a table over two pages repeats its heading; dates and the period never broken."""
    pdf = base64.b64decode(browser.call("Page.printToPDF", {"preferCSSPageSize": True})["data"])
    path = os.path.join(work, "report.pdf")
    with open(path, "wb") as f:
        f.write(pdf)
    info = subprocess.run(["pdfinfo", path], capture_output=True, text=True).stdout
    pages = int(re.search(r"Pages:\s+(\d+)", info).group(1))
    size = re.search(r"Page size:\s+([\d.]+) x ([\d.]+)", info)
    check(size and abs(float(size.group(1)) - 595.3) < 2 and abs(float(size.group(2)) - 841.9) < 2,
          f"printed pages are A4: {size and size.groups()}")
    texts = []
    for n in range(1, pages + 1):
        text = subprocess.run(["pdftotext", "-layout", "-f", str(n), "-l", str(n), path, "-"],
                              capture_output=True, text=True).stdout
        texts.append([line.strip() for line in text.splitlines() if line.strip()])
    headings = browser.evaluate("[...document.querySelectorAll('h2, h3')].map(h => h.textContent)")
    h2 = [h for h in headings if re.match(r"\d\. ", h)]
    starts = {}
    for n, lines in enumerate(texts):
        for line in lines:
            for h in h2:
                if line.startswith(h):
                    starts.setdefault(h, n + 1)
    print("printed pages:", pages, {h: starts.get(h) for h in h2})
    check(all(h in starts for h in h2), f"every section is printed: {starts}")
    check(list(starts.values()) == sorted(starts.values()), f"sections in order: {starts}")
    for n, lines in enumerate(texts[:-1]):
        check(lines[-1] not in headings, f"page {n + 1} ends with the heading {lines[-1]!r}")
    # The exercise table goes on over a page: its heading row is printed again there.
    header = "エクササイズ 部位 セッション 最初 最後"
    with_header = [n + 1 for n, lines in enumerate(texts) if any(re.sub(r"\s+", " ", l).startswith(header) for l in lines)]
    rows = expected["periods"]["all"]["now"]["exercises"]
    spanned = sorted({n + 1 for n, lines in enumerate(texts) for l in lines for r in rows
                      if re.match(re.escape(r["name"]) + r"\s+" + re.escape(BODY_PARTS[r["part"]]) + r"\s+\d", l)})
    check(len(spanned) >= 2 and spanned == with_header, f"the exercise table's heading on its pages: {with_header}, rows on {spanned}")
    broken = [l for lines in texts for l in lines if re.search(r"\d{4}-\d{2}-$|\d{4}-$", l)]
    check(not broken, f"dates broken at a hyphen: {broken[:3]}")
    period = "2019年6月1日～2024年3月11日"
    check(any(period in l for l in texts[0]), "the period on one line on the first page")
    # No page but the last is left nearly empty: its text reaches into its lower half.
    bbox = subprocess.run(["pdftotext", "-bbox", path, "-"], capture_output=True, text=True).stdout
    bottoms = []
    for page in re.findall(r"<page[^>]*>(.*?)</page>", bbox, re.S):
        ys = [float(v) for v in re.findall(r'yMax="([\d.]+)"', page)]
        bottoms.append(max(ys) / 841.9 if ys else 0)
    check(all(b > 0.6 for b in bottoms[:-1]), f"pages filled to: {[round(b, 2) for b in bottoms]}")


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The report page as a user meets it, in headless Chromium (from Debian), rows for
scripts/bench.sh:

  - the time from starting the browser on the report to its load event, and to its first view
    drawn (the page reads its data, draws, and then marks its root element), each beside an
    empty page's load event in the same run, for the reports of 120 and 1,200 months that
    report_bench wrote: medians of runs taken in turn (empty, 120, 1,200, empty, ...), so that
    a busy moment of the machine falls on all three;
  - a switch of the period (each of the page's periods) or of the exercise (the chooser) on
    the report of 120 months, measured in the page from the click or key until the new
    content is laid out: the median of each kind, the slowest kind as the figure.

  page_bench.py WORK_FOLDER [REPETITIONS]
"""
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "report"))
from cdp import Browser  # noqa: E402


def row(figure, ours, baseline, ratio, target, verdict):
    print("\t".join(["ROW", figure, ours, baseline, ratio, target, verdict]), flush=True)


# Installed before the page's own scripts: tells the benchmark (a binding of the DevTools
# protocol) when the report marks its root element as drawn.
WATCH_DRAWN = """new MutationObserver((changes, observer) => {
  const drawn = document.documentElement && document.documentElement.dataset.drawn;
  if (drawn) { observer.disconnect(); benchDrawn(drawn); }
}).observe(document, {subtree: true, attributes: true, attributeFilter: ["data-drawn"]});"""


def load_time(profile, page, report=True):
    """Seconds from starting the browser to the page's load event, and to its first view drawn
    (as the page marks it, told by the page as it happens; the load event's time for a page
    that is no report)."""
    start = time.monotonic()
    browser = Browser(profile)
    try:
        browser.call("Page.enable")
        if report:
            browser.call("Runtime.enable")
            browser.call("Runtime.addBinding", {"name": "benchDrawn"})
            browser.call("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH_DRAWN})
        browser.call("Page.navigate", {"url": "file://" + page})
        loaded = browser.wait_for("Page.loadEventFired")["received"] - start
        if not report:
            return loaded, loaded
        told = browser.wait_for("Runtime.bindingCalled")
        if told["params"]["payload"] != "1":
            raise RuntimeError(f"{os.path.basename(page)} was not drawn (data-drawn: {told['params']['payload']!r})")
        return loaded, told["received"] - start
    finally:
        browser.close()


SWITCH = """(async (kind) => {
  const start = performance.now();
  if (kind.startsWith('period:')) {
    const key = kind.slice(7);
    const button = document.querySelector(`#periods button[data-period="${key}"]`);
    if (button) button.click();
    else { const select = document.getElementById('period-year'); select.value = key; select.dispatchEvent(new Event('change')); }
  } else {
    const input = document.getElementById('exercise-input');
    input.value = kind.slice(9);
    input.dispatchEvent(new Event('input'));
    input.dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', bubbles: true}));
  }
  document.body.offsetHeight;  // the new content laid out
  return performance.now() - start;
})"""


def switch_times(profile, page, repetitions):
    browser = Browser(profile)
    try:
        browser.call("Page.enable")
        browser.call("Page.navigate", {"url": "file://" + page})
        browser.wait_report()
        years = browser.evaluate("[...document.getElementById('period-year').options].map(o => o.value).filter(v => v)")
        # The exercises in the data's order (by name), from the chooser of the main lifts.
        names = browser.evaluate("""[...document.querySelectorAll('#lift-chooser input[data-lift]')]
            .sort((a, b) => a.dataset.lift - b.dataset.lift)
            .map(input => input.parentNode.textContent.trim().replace(/ \\(\\d+\\)$/, ''))""")
        kinds = ["period:4w", "period:3m", "period:12m", "period:all", "period:" + years[len(years) // 2],
                 "exercise:" + names[0], "exercise:" + names[len(names) // 2]]
        times = {kind: [] for kind in kinds}
        for _ in range(repetitions):
            for kind in kinds:
                # From the default view each time, so that every switch changes what is shown.
                browser.evaluate(f"({SWITCH})('period:12m')")
                times[kind].append(browser.evaluate(f"({SWITCH})({kind!r})"))
        return {kind: statistics.median(values) for kind, values in times.items()}
    finally:
        browser.close()


def main():
    work = os.path.abspath(sys.argv[1])
    repetitions = int(sys.argv[2]) if len(sys.argv) > 2 else 9
    pages = {120: os.path.join(work, "out-120.html"), 1200: os.path.join(work, "out-1200.html")}
    empty = os.path.join(work, "empty.html")
    with open(empty, "w") as f:
        f.write("<!DOCTYPE html>\n<html lang=\"ja\"><head><meta charset=\"utf-8\"><title></title></head><body></body></html>\n")
    profile = tempfile.mkdtemp(prefix="sthenolog-page-bench-")
    loads = {"empty": [], 120: [], 1200: []}
    drawn = {120: [], 1200: []}
    try:
        for _ in range(repetitions):
            loads["empty"].append(load_time(profile, empty, report=False)[0])
            for months, page in pages.items():
                loaded, shown = load_time(profile, page)
                loads[months].append(loaded)
                drawn[months].append(shown)
        switches = switch_times(profile, pages[120], repetitions)
    except Exception as error:  # a browser that cannot start gives no figures, said so
        row("Report page in the browser", "failed", "-", "-", "-", f"NOT RUN ({error})")
        return 1
    baseline = statistics.median(loads["empty"])
    for times, until in ((loads, "its load event"), (drawn, "the first view drawn")):
        for months, limit in ((120, 1.5), (1200, 2.0)):
            ours = statistics.median(times[months])
            label = "120 months" if months == 120 else "1,200 months"
            row(f"Report page load to {until}, {label} (an empty page's load event in the same run as baseline)",
                f"{ours:.3f} s", f"{baseline:.3f} s", f"{ours / baseline:.2f}x", f"at most {limit:.1f}x",
                "pass" if ours / baseline <= limit else "FAIL")
    slowest = max(switches, key=switches.get)
    names = {kind: f"exercise {n}"
             for n, kind in enumerate([k for k in switches if k.startswith("exercise:")], 1)}
    names.update({kind: kind.split(":")[1] for kind in switches if kind.startswith("period:")})
    detail = ", ".join(f"{names[kind]} {switches[kind]:.0f}" for kind in switches)
    row(f"Report page switch of period or exercise, 120 months, slowest kind ({detail} ms)",
        f"{switches[slowest]:.0f} ms", "-", "-", "at most 100 ms", "pass" if switches[slowest] <= 100 else "FAIL")
    return 0


if __name__ == "__main__":
    sys.exit(main())

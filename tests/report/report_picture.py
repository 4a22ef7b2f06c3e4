#!/usr/bin/env python3
"""The README's picture of the report: parts of a report shown in headless Chromium (the
summary and the body chart, the calendar, the weekly volume and the first e1RM charts), one
below the other in one PNG.

  report_picture.py REPORT.html PICTURE.png
"""
import base64
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser

# Each part: the element where it starts and the element where it ends (its bottom edge).
PARTS = [
    ("header", "#body .legend"),
    ("#calendar h2", "#calendar .legend"),
    ("#weekly h2", "#weekly .legend"),
    ("#exercises h3", "figure.e1rm:nth-of-type(2)"),
]


def main():
    page, picture = (os.path.abspath(a) for a in sys.argv[1:3])
    work = tempfile.mkdtemp(prefix="sthenolog-picture-")
    browser = Browser(os.path.join(work, "profile"))
    shots = []
    try:
        browser.call("Page.enable")
        browser.call("Emulation.setDeviceMetricsOverride",
                     {"width": 1000, "height": 1200, "deviceScaleFactor": 1, "mobile": False})
        browser.call("Page.navigate", {"url": "file://" + page})
        browser.wait_for("Page.loadEventFired")
        for number, (first, last) in enumerate(PARTS):
            box = browser.evaluate(f"""(() => {{
                const a = document.querySelector("{first}").getBoundingClientRect();
                const b = document.querySelector("{last}").getBoundingClientRect();
                return [a.top + window.scrollY - 8, b.bottom + window.scrollY + 8]; }})()""")
            shot = browser.call("Page.captureScreenshot", {
                "format": "png", "captureBeyondViewport": True,
                "clip": {"x": 0, "y": box[0], "width": 1000, "height": box[1] - box[0], "scale": 1}})
            path = os.path.join(work, f"part{number}.png")
            with open(path, "wb") as f:
                f.write(base64.b64decode(shot["data"]))
            shots.append(path)
        subprocess.run(["convert", *shots, "-append", picture], check=True)
    finally:
        browser.close()
        shutil.rmtree(work, ignore_errors=True)
    print(picture)
    return 0


if __name__ == "__main__":
    sys.exit(main())

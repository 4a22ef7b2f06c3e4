#!/usr/bin/env python3
"""The README's pictures of the report, shown in headless Chromium: parts of the screen (the
period controls with the summary and the body chart, sets per body part, one exercise chosen)
one below the other in one PNG, and the first page of the report printed on A4.

  report_picture.py REPORT.html PICTURE.png PRINTED.png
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
    ("header", "#trend-rate"),
    ("#sets h2", "#parts-table"),
    ("#exercises h3", "#exercise-view figure:nth-of-type(2)"),
]


def main():
    page, picture, printed = (os.path.abspath(a) for a in sys.argv[1:4])
    work = tempfile.mkdtemp(prefix="sthenolog-picture-")
    browser = Browser(os.path.join(work, "profile"))
    shots = []
    try:
        browser.call("Page.enable")
        browser.call("Emulation.setDeviceMetricsOverride",
                     {"width": 1000, "height": 1200, "deviceScaleFactor": 1, "mobile": False})
        browser.call("Page.navigate", {"url": "file://" + page})
        browser.wait_report()
        for number, (first, last) in enumerate(PARTS):
            box = browser.evaluate(f"""(() => {{
                const a = document.querySelector("{first}"); a.scrollIntoView();
                const b = document.querySelector("{last}");
                const top = a.getBoundingClientRect().top + window.scrollY - 8;
                return [top, b.getBoundingClientRect().bottom + window.scrollY + 8]; }})()""")
            shot = browser.call("Page.captureScreenshot", {
                "format": "png", "captureBeyondViewport": True,
                "clip": {"x": 0, "y": box[0], "width": 1000, "height": box[1] - box[0], "scale": 1}})
            path = os.path.join(work, f"part{number}.png")
            with open(path, "wb") as f:
                f.write(base64.b64decode(shot["data"]))
            shots.append(path)
        subprocess.run(["convert", *shots, "-append", picture], check=True)
        pdf = os.path.join(work, "report.pdf")
        with open(pdf, "wb") as f:
            f.write(base64.b64decode(browser.call("Page.printToPDF", {"preferCSSPageSize": True})["data"]))
        subprocess.run(["pdftoppm", "-png", "-r", "90", "-f", "1", "-l", "1", "-singlefile", pdf,
                        os.path.splitext(printed)[0]], check=True)
    finally:
        browser.close()
        shutil.rmtree(work, ignore_errors=True)
    print(picture)
    print(printed)
    return 0


if __name__ == "__main__":
    sys.exit(main())

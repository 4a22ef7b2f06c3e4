#!/usr/bin/env python3
"""The CSV export in a real spreadsheet program (LibreOffice Calc, headless, from Debian):
names, notes, date notes and memos that start like a formula (=, +, -, @, a tab, a line
break) are shown as the texts they are, in UTF-8 and in CP932, and no cell is a formula.
The same export without the apostrophes does give formula cells, so the check can fail.

  spreadsheet_test.py STHENOLOG_REPORT WORK_FOLDER
"""
import csv
import io
import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

TABLE = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"
TEXT = "urn:oasis:names:tc:opendocument:xmlns:text:1.0"

NAMES = ['=1+1', '=HYPERLINK("http://example.com/","x")', '+1+2', '-3+4', '@SUM(1,2)', "'plain", 'ベンチプレス']
NOTES = ['=2*3', '\tx', '-5 kg', '@A1', 'ok']
MEMO = '\n=1+1'
DATE_NOTE = '=A1&"!"'

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def run(*arguments, cwd):
    result = subprocess.run(arguments, cwd=cwd, capture_output=True)
    check(result.returncode == 0, f"{' '.join(arguments)}: exit {result.returncode}: {result.stderr.decode(errors='replace')}")
    return result.stdout


def shown(element):
    """The text of a paragraph as the cell shows it: tabs and runs of blanks are elements."""
    text = element.text or ""
    for child in element:
        if child.tag == f"{{{TEXT}}}tab":
            text += "\t"
        elif child.tag == f"{{{TEXT}}}s":
            text += " " * int(child.get(f"{{{TEXT}}}c", "1"))
        else:
            text += shown(child)
        text += child.tail or ""
    return text


def convert(files, charset, work, profile):
    """Each CSV file as LibreOffice reads it (charset 76 UTF-8, 64 Windows-932): its cells as
    (text, is a formula), row by row."""
    out = os.path.join(work, "converted-" + charset)
    subprocess.run(["soffice", "--headless", f"-env:UserInstallation=file://{profile}", "--convert-to", "fods",
                    f"--infilter=CSV:44,34,{charset},1", "--outdir", out] + files,
                   check=True, capture_output=True, timeout=300)
    tables = {}
    for file in files:
        name = os.path.splitext(os.path.basename(file))[0]
        tree = ElementTree.parse(os.path.join(out, name + ".fods"))
        rows = []
        for row in tree.iter(f"{{{TABLE}}}table-row"):
            cells = []
            for cell in row.iter(f"{{{TABLE}}}table-cell"):
                repeat = int(cell.get(f"{{{TABLE}}}number-columns-repeated", "1"))
                text = "\n".join(shown(p) for p in cell.iter(f"{{{TEXT}}}p"))
                cells.extend([(text, cell.get(f"{{{TABLE}}}formula") is not None)] * min(repeat, 64))
            rows.append(cells)
        tables[name] = rows
    return tables


def main():
    report, work = (os.path.abspath(a) for a in sys.argv[1:3])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    profile = os.path.join(work, "profile")

    # Month files with those texts, made by the program's import from a hand-made sheet and a
    # days table.
    sheet = io.StringIO()
    writer = csv.writer(sheet, lineterminator="\r\n")
    writer.writerow(["日付", "種目", "重量", "回数", "セット数", "メモ"])
    for i, name in enumerate(NAMES):
        writer.writerow([f"2024-05-{i + 1:02d}", name, 50, 5, 3, NOTES[i % len(NOTES)]])
    days = io.StringIO()
    writer = csv.writer(days, lineterminator="\r\n")
    writer.writerow(["date", "date_note", "memo"])
    writer.writerow(["2024-05-01", DATE_NOTE, MEMO])
    with open(os.path.join(work, "sheet.csv"), "w", encoding="utf-8", newline="") as f:
        f.write(sheet.getvalue())
    with open(os.path.join(work, "days.csv"), "w", encoding="utf-8", newline="") as f:
        f.write(days.getvalue())
    run(report, "import", "-o", "diary", "sheet.csv", "days.csv", cwd=work)

    exports = {"exercises-utf8": ["--table", "exercises"], "days-utf8": ["--table", "days"],
               "exercises-cp932": ["--table", "exercises", "--encoding", "cp932"],
               "days-cp932": ["--table", "days", "--encoding", "cp932"]}
    for name, options in exports.items():
        run(report, "export", *options, "-o", name + ".csv", "diary", cwd=work)

    tables = convert([os.path.join(work, n + ".csv") for n in exports if n.endswith("utf8")], "76", work, profile)
    tables.update(convert([os.path.join(work, n + ".csv") for n in exports if n.endswith("cp932")], "64", work, profile))
    memo_shown = "'" + MEMO
    for encoding in ("utf8", "cp932"):
        exercises = tables["exercises-" + encoding]
        day_rows = tables["days-" + encoding]
        formulas = [cell for row in exercises + day_rows for cell in row if cell[1]]
        check(not formulas, f"{encoding}: formula cells {formulas}")
        names = [row[3][0] for row in exercises[1:] if len(row) > 3]
        check(names == ["'" + n if re.match(r"[=+\-@\t\r]|'[=+\-@\t\r']", n) else n for n in NAMES],
              f"{encoding}: names shown {names}")
        notes = [row[9][0] for row in exercises[1:] if len(row) > 9]
        expected_notes = [NOTES[i % len(NOTES)] for i in range(len(NAMES))]
        check(notes == ["'" + n if n[0] in "=+-@\t" else n for n in expected_notes], f"{encoding}: notes shown {notes}")
        first = day_rows[1]
        check(first[15][0] == "'" + DATE_NOTE, f"{encoding}: date note shown {first[15][0]!r}")
        check(first[16][0] == memo_shown, f"{encoding}: memo shown {first[16][0]!r}")

    # The control: without the apostrophes the same cells are formulas.
    with open(os.path.join(work, "exercises-utf8.csv"), encoding="utf-8-sig", newline="") as f:
        rows = list(csv.reader(f))
    for row in rows[1:]:
        for i in (3, 9):
            if row[i].startswith("'"):
                row[i] = row[i][1:]
    unguarded = os.path.join(work, "unguarded.csv")
    with open(unguarded, "w", encoding="utf-8-sig", newline="") as f:
        csv.writer(f, lineterminator="\r\n").writerows(rows)
    control = convert([unguarded], "76", work, profile)["unguarded"]
    formulas = [cell[0] for row in control for cell in row if cell[1]]
    check(len(formulas) >= 3, f"the control gives formula cells: {formulas}")

    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    print(f"spreadsheet checks passed: no formula cell in 4 exports; the control has {len(formulas)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

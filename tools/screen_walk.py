#!/usr/bin/env python3
"""The screen walk: a picture of every menu, of what each menu entry opens, and of every screen of
every module library, as the Qt front end draws them on a laptop's display (1366x768 by default),
for a person to look at.  One command:

    tools/screen_walk.py OUT_DIR [--bin BUILD/bin] [--display 1366x768] [--jobs 4]

It makes five companies on installations of their own (mkinstall --data-only, made through the
setup menu as the scenarios make them, or by a scenario's seed screen): 101 山田商店, a general
business keeping dairy cattle, with the ledger scenarios' journal (LDSEED), the dairy lists'
cattle (E2EASSETS DAIRYLISTS) and the schedules' fixed assets (E2EASSETS SCHEDULE); the same
business with the dairy schedule's cattle instead (E2EASSETS CATTLE18, for HRB460); a builder, a
corporation under standard taxation on the era calendar (the old and new financial statements
and the consumption-tax entries of the year-end menu); a company with departments (E2E130DEPT);
a landlord; a farm.  Then each picture is one run of winnr-drive --qt on a copy of one of them:

  OUT_DIR/menus/NRMENU1.png ...             the four menus and the two sub-menus
  OUT_DIR/menus/NRMENU2-07-HRB070.png ...   what an entry's button opens (menu, number, screen);
                                            the year-end menu's statements hub for each company
  OUT_DIR/hubs/HRB160-80-03.png ...          the statements hubs' page walks (80 the blue return's
                                            pages, 90 the income statement's) after the hub's
                                            aggregation (F2), page by page with F9, on the general
                                            business, the landlord and the farm
  OUT_DIR/screens/HRB160-HRB160C.png ...    every screen of every module's screens list, opened
                                            by itself (a statement page of HRB160 on the landlord,
                                            HRB170 on the farm, all others on the general
                                            business); a screen that needs its opener's data may
                                            show little or close itself
  OUT_DIR/walk.txt                          one line a picture: the company, the screen it shows
                                            (the menu itself when the company is not offered the
                                            entry) and the last box; or why there is none

The menus' drop-down items run the same entries as their buttons and have no pictures of their
own.  The runs take the boxes' default answers.  Everything but OUT_DIR is made under /tmp and
removed at the end.
"""
import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# The menus' entry tables (app/menu_tables.cpp) and how a run reaches the menu: the main menu's
# key, then for a sub-menu the button that opens it.
MENUS = [
    ("kSetupEntries", "NRMENU1", "F1", None),
    ("kDailyEntries", "NRMENU2", "F2", None),
    ("kYearEndEntries", "NRMENU3", "F3", None),
    ("kDataEntries", "NRMENU4", "F4", None),
    ("kExternalCodeEntries", "GBCDMENU", "F1", "IMBTN21"),
    ("kDairyEntries", "GKMENU", "F3", "IMBTN5"),
]
# The statements hub opened by the year-end menu's entry 2 depends on the company's business; the
# entries a general individual is not offered are walked on the company that is.
HUB_ENTRY = ("NRMENU3", 2)
OFFERED = {("NRMENU2", 13): "departments", ("GKMENU", 3): "cattle", ("NRMENU3", 1): "corporate", ("NRMENU3", 19): "corporate",
           **{("NRMENU3", n): "corporate" for n in (6, 8, 9, 10, 11)}}
# Screens of the modules opened by themselves on a company of their kind.
MODULE_COMPANY = {"HRB460": "cattle", "HRB160": "landlord", "HRB170": "farm", "HRB130": "departments", "HRB140": "corporate",
                  "HRB145": "corporate", "HRB530": "corporate", "HRB550": "corporate", "HRB560": "corporate",
                  "HRB580": "corporate", "HRB590": "corporate"}


def entries_of(table):
    """The entries of one table of app/menu_tables.cpp: (number, button, library, screen)."""
    text = (ROOT / "app" / "menu_tables.cpp").read_text(encoding="utf-8")
    body = re.search(r"const Entry " + table + r"\[\d+\] = \{(.*?)\n\};", text, re.S).group(1)
    row = re.compile(r'\{(\d+), "(\w+)", \{[^}]*\}, \d+, "(?:[^"\\]|\\.)*", "([^"]*)", "([^"]*)"\}')
    return [(int(n), b, lib, screen) for n, b, lib, screen in row.findall(body)]


def screens_of(bin_dir):
    """(module, screen) of every module library's screens list beside the libraries."""
    out = []
    for f in sorted(bin_dir.glob("*.screens")):
        for line in f.read_text(encoding="utf-8").splitlines():
            if line.strip():
                out.append((f.stem, line.strip()))
    return out


class Walk:
    def __init__(self, bin_dir, display, out, tmp):
        self.bin, self.display, self.out, self.tmp = bin_dir, display, out, tmp
        self.env = dict(os.environ, QT_QPA_PLATFORM=os.environ.get("QT_QPA_PLATFORM", "offscreen"))
        self.count = 0

    def drive(self, folder, script, qt=True):
        """Runs a script on an installation folder; (status, standard error's last line, what the
        transcript says of the end: the screen left active and the last box)."""
        path = folder.parent / (folder.name + ".scn")
        path.write_text(script, encoding="utf-8")
        cmd = [str(self.bin / "winnr-drive")] + (["--qt", "--display", self.display] if qt else []) + ["--dir", str(folder), str(path)]
        try:
            r = subprocess.run(cmd, env=self.env, capture_output=True, text=True, timeout=120)
        except subprocess.TimeoutExpired:
            return -1, "no end after 120 s", ""
        lines = [l for l in r.stderr.splitlines() if l.startswith("winnr-drive:")]
        return r.returncode, lines[-1] if lines else "", ending(r.stdout)

    def company(self, name, scenarios, seeds=(), edit=lambda s: s):
        """An installation with a company made by scenarios of the tests (`edit` changes their
        text), then seeded."""
        folder = self.tmp / ("company-" + name)
        if subprocess.run([str(self.bin / "mkinstall"), "--data-only", str(folder)], capture_output=True).returncode != 0:
            sys.exit(f"screen_walk: mkinstall {folder} failed")
        script = edit("".join((ROOT / s).read_text(encoding="utf-8") for s in scenarios))
        script += "".join(f"open {lib} {screen}\n" for lib, screen in seeds) + "quit\n"
        status, why, _ = self.drive(folder, script, qt=False)
        if status != 0:
            sys.exit(f"screen_walk: the company {name} could not be made: {why}")
        return folder

    def picture(self, kind, company, script, png, unless=None):
        """One picture: the script on a copy of the company's installation, then snap into png;
        none when the screen it ends on is `unless` (a page walk back at its hub)."""
        self.count += 1
        folder = self.tmp / f"run-{os.getpid()}-{id(png)}-{self.count}"
        shutil.copytree(company, folder)
        try:
            status, why, end = self.drive(folder, script + f'snap "{png}"\n')
        finally:
            shutil.rmtree(folder, ignore_errors=True)
            (folder.parent / (folder.name + ".scn")).unlink(missing_ok=True)
        rel = png.relative_to(self.out)
        if status == 0 and png.exists() and unless and end.split(";")[0] == "shows " + unless:
            png.unlink()
            return ""
        if status == 0 and png.exists():
            return f"{rel}: {kind}, {end}"
        return f"{rel}: no picture ({kind}, {why or 'status ' + str(status)}; {end})"


def ending(transcript):
    """The screen a transcript leaves active (the newest opened and not closed) and its last box."""
    shown, box = [], ""
    for line in transcript.splitlines():
        if m := re.match(r"open (\S+) \(", line):
            shown.append(m.group(1))
        elif m := re.match(r"close (\S+)", line):
            if m.group(1) in shown:
                shown.reverse()
                shown.remove(m.group(1))
                shown.reverse()
        elif line.startswith("box "):
            box = line
    return "shows " + (shown[-1] if shown else "no screen") + (f"; last {box}" if box else "")


def menu_script(key, via):
    s = "start\nwait 5000\nwait 100\n" + f"key {key}\nwait 200\n"
    if via:
        s += f"click {via}\nwait 300\n"
    return s


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("out", type=Path, help="the folder the pictures go into (made when missing)")
    p.add_argument("--bin", type=Path, default=ROOT / "build" / "bin", help="the build's program folder")
    p.add_argument("--display", default="1366x768", help="the display the screens see (WxH)")
    p.add_argument("--jobs", type=int, default=4, help="runs at a time")
    a = p.parse_args()
    bin_dir = a.bin.resolve()
    if not (bin_dir / "winnr-drive").exists():
        sys.exit(f"screen_walk: no winnr-drive in {bin_dir} (build first)")
    out = a.out.resolve()
    for sub in ("menus", "hubs", "screens"):
        shutil.rmtree(out / sub, ignore_errors=True)
        (out / sub).mkdir(parents=True)
    tmp = Path(tempfile.mkdtemp(prefix="hrb-screen-walk-"))
    try:
        w = Walk(bin_dir, a.display, out, tmp)
        seeded = "tests/e2e/seeded_company.scn"
        dairy = lambda s: s.replace("type GKESANKI 1\n", "type GKESANKI 1\ntype GUSIKBN 1\n")
        companies = {
            "general": w.company("general", [seeded], [("LDSEED.DLL", "LDSEED"), ("E2EASSETS", "DAIRYLISTS"),
                                                        ("E2EASSETS", "SCHEDULE")], edit=dairy),
            "cattle": w.company("cattle", [seeded], [("E2EASSETS", "CATTLE18")], edit=dairy),
            "corporate": w.company("corporate", [seeded, "tests/e2e/company_create_builder.scn"],
                                   edit=lambda s: s.replace("quit\n", "")),
            "departments": w.company("departments", [], [("E2E120SEED", "E2E130DEPT")]),
            "landlord": w.company("landlord", ["statements/HRB160/e2e/landlord_company.scn"]),
            "farm": w.company("farm", ["statements/HRB170/e2e/farm_company.scn"]),
        }
        jobs = []
        for table, menu, key, via in MENUS:
            jobs.append(("general", menu_script(key, via), out / "menus" / f"{menu}.png"))
            for number, button, lib, screen in entries_of(table):
                name = f"{menu}-{number:02d}-{screen or 'none'}"
                click = menu_script(key, via) + f"click {button}\nwait 500\n"
                if (menu, number) == HUB_ENTRY:
                    for kind in ("general", "landlord", "farm"):
                        jobs.append((kind, click, out / "menus" / f"{name}-{kind}.png"))
                else:
                    jobs.append((OFFERED.get((menu, number), "general"), click, out / "menus" / f"{name}.png"))
        # The hubs' page walks, one run a page: the aggregation, the walk typed, F9 until the page.
        for kind, hub, pages in (("general", "HRB150", {80: 14, 90: 11}), ("landlord", "HRB160", {80: 11, 90: 9}),
                                 ("farm", "HRB170", {80: 16, 90: 10})):
            start = menu_script("F3", None) + "click IMBTN2\nwait 500\nkey F2\nwait 500\n"
            for walk, count in pages.items():
                for k in range(1, count + 1):
                    script = start + f"type GSLC {walk}\nkey Enter\nwait 200\n" + "key F9\nwait 100\n" * (k - 1)
                    jobs.append((kind, script, out / "hubs" / f"{hub}-{walk}-{k:02d}.png", hub))
        for module, screen in screens_of(bin_dir):
            kind = MODULE_COMPANY.get(module, "general")
            jobs.append((kind, f"open {module}.DLL {screen}\nwait 500\n", out / "screens" / f"{module}-{screen}.png"))
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
            lines = [l for l in pool.map(lambda j: w.picture(j[0], companies[j[0]], *j[1:]), jobs) if l]
        (out / "walk.txt").write_text("\n".join(lines) + "\n", encoding="utf-8")
        missing = sum(1 for l in lines if ": no picture" in l)
        print(f"screen_walk: {len(lines) - missing} pictures in {out}, {missing} runs without one (walk.txt)")
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()

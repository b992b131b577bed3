#!/usr/bin/env python3
"""The pacing report of the built-in player's three profiles.

Runs the game headless once per profile (`--autoplay active|checkin|idle`, seed 1, a fixed
clock), reads the `autoplay.csv` each run leaves in its data folder, and prints a Markdown
report: when the second doge, each house, each city and levels 10/20/30/40 came (time on the
clock, time away included), the longest wait between two purchases that raise income in the
first hour and the first day, and the longest stretch without a new house or city. With --md
FILE the report replaces what stands between the two marker lines in FILE.

    tools/balance/profiles.py [--doges build/release/doges] [--hours 96] [--dt 0.5]
                              [--profiles active,checkin,idle] [--md docs/balance.md]
                              [--keep DIR] [--from DIR]
"""

import argparse
import csv
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BEGIN = "<!-- profiles report: tools/balance/profiles.py writes below -->"
END = "<!-- end of profiles report -->"
START_CLOCK = "2026-12-24T09:00:00+00:00"
HOUSES = [f"{c}_{s}" for c in (1, 2, 3) for s in range(1, 7)]
# Share of the clock a check-in player has the game open: 10 minutes every 2 hours.
CHECKIN_SHARE = 600.0 / 7200.0


def clock(seconds):
    if seconds is None:
        return "-"
    s = int(seconds)
    if s >= 86400:
        return f"{s // 86400}d {s // 3600 % 24}:{s // 60 % 60:02d}"
    return f"{s // 3600}:{s // 60 % 60:02d}:{s % 60:02d}"


def minutes(seconds):
    return "-" if seconds is None else f"{seconds / 60:.1f} min"


def run(doges, profile, hours, dt, folder):
    # The check-in player has the game open for a twelfth of the clock.
    game_seconds = hours * 3600 * (CHECKIN_SHARE if profile == "checkin" else 1.0)
    cmd = [doges, "--headless", "--autoplay", profile, "--seed", "1", "--fixed-dt", str(dt),
           "--seconds", str(game_seconds), "--dev", "--data-dir", folder, "--now", START_CLOCK,
           "--assets", os.path.join(ROOT, "assets")]
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def read(folder):
    with open(os.path.join(folder, "autoplay.csv"), newline="") as f:
        return [(float(r["clock_seconds"]), r["event"], int(r["level"])) for r in csv.DictReader(f)]


def longest_wait(rows, window):
    """Longest stretch inside [0, window] without a purchase that raises income."""
    end = min(window, max(t for t, _, _ in rows))
    times = [t for t, e, _ in rows if t <= end and e.split(" ")[0] in ("doge", "house", "upgrade")]
    edges = [0.0] + times + [end]
    return max(b - a for a, b in zip(edges, edges[1:]))


def summary(rows):
    first = {}
    for t, e, _ in rows:
        first.setdefault(e, t)
    out = {"second doge": first.get("second doge")}
    for h in HOUSES:
        out[f"house {h}"] = first.get(f"house {h}", 0.0 if h == "1_1" else None)
    for c in (2, 3):
        out[f"city {c}"] = first.get(f"city {c}")
    for lv in (10, 20, 30, 40):
        out[f"level {lv}"] = first.get(f"level {lv}")
    out["end of run"] = max(t for t, _, _ in rows)
    out["wait 1h"] = longest_wait(rows, 3600)
    out["wait 1d"] = longest_wait(rows, 86400)
    # New houses and cities, until the last house.
    news = sorted(t for k, t in out.items() if t is not None and k.split(" ")[0] in ("house", "city"))
    last = out["house 3_6"]
    upto = news if last is not None else news + [out["end of run"]]
    out["longest without a new house or city"] = max(b - a for a, b in zip(upto, upto[1:]))
    out["level at end"] = rows[-1][2]
    return out


def verdicts(s):
    def within(key, lo, hi):
        t = s[key]
        return t is not None and lo <= t <= hi
    return [
        ("second doge under 1 minute", within("second doge", 0, 60)),
        ("city 2 in 1.5 to 2.5 hours", within("city 2", 1.5 * 3600, 2.5 * 3600)),
        ("city 3 in 12 to 24 hours", within("city 3", 12 * 3600, 24 * 3600)),
        ("no wait over 5 min in the first hour", s["wait 1h"] <= 300),
        ("no wait over 20 min in the first day", s["wait 1d"] <= 1200),
        ("no 3 hours without a new house or city", s["longest without a new house or city"] <= 3 * 3600),
        ("last house after more than a day of non-stop play", s["house 3_6"] is None or s["house 3_6"] > 24 * 3600),
    ]


def report(results, hours, dt):
    profiles = list(results)
    lines = [BEGIN, "",
             f"Built-in player, seed 1, {hours:g} hours on the clock per profile, frames of {dt:g} s "
             "(`tools/balance/profiles.py`). Times are on the clock since the first start, time "
             "away included; `-` means not reached in the run.", "",
             "| | " + " | ".join(profiles) + " |", "|---|" + "---|" * len(profiles)]
    keys = ["second doge"] + [f"house {h}" for h in HOUSES[1:]] + ["city 2", "city 3"] + \
           [f"level {lv}" for lv in (10, 20, 30, 40)]
    for k in keys:
        lines.append(f"| {k} | " + " | ".join(clock(results[p][k]) for p in profiles) + " |")
    for k, label in (("wait 1h", "longest wait between income-raising purchases, first hour"),
                     ("wait 1d", "longest wait between income-raising purchases, first day"),
                     ("longest without a new house or city", "longest stretch without a new house or city")):
        lines.append(f"| {label} | " + " | ".join(minutes(results[p][k]) for p in profiles) + " |")
    lines.append("| level at the end | " + " | ".join(str(results[p]["level at end"]) for p in profiles) + " |")
    lines.append("")
    if "active" in results:
        lines.append("Targets for the active player:")
        lines.append("")
        for what, ok in verdicts(results["active"]):
            lines.append(f"- {what}: {'met' if ok else 'MISSED'}")
    for p, label in (("checkin", "check-in player: city 2 within the first day"),
                     ("idle", "idle player: second doge under 1 minute")):
        if p in results:
            s = results[p]
            ok = (s["city 2"] is not None and s["city 2"] <= 86400) if p == "checkin" else \
                 (s["second doge"] is not None and s["second doge"] <= 60)
            lines.append(f"- {label}: {'met' if ok else 'MISSED'}")
    lines += ["", END]
    return "\n".join(lines) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--doges", default=os.path.join(ROOT, "build/release/doges"))
    ap.add_argument("--hours", type=float, default=96)
    ap.add_argument("--dt", type=float, default=0.5)
    ap.add_argument("--profiles", default="active,checkin,idle")
    ap.add_argument("--md", help="Markdown file whose marked section is replaced")
    ap.add_argument("--keep", help="folder for the runs' data folders (kept)")
    ap.add_argument("--from", dest="reuse", help="read the runs already in this folder")
    a = ap.parse_args()
    profiles = [p for p in a.profiles.split(",") if p]
    base = a.reuse or a.keep or tempfile.mkdtemp(prefix="doges-profiles-")
    folders = {p: os.path.join(base, p) for p in profiles}
    if not a.reuse:
        for f in folders.values():
            os.makedirs(f, exist_ok=True)
        with ThreadPoolExecutor(len(profiles)) as pool:
            for fut in [pool.submit(run, a.doges, p, a.hours, a.dt, folders[p]) for p in profiles]:
                fut.result()
    results = {p: summary(read(folders[p])) for p in profiles}
    text = report(results, a.hours, a.dt)
    if a.md:
        old = open(a.md).read() if os.path.exists(a.md) else ""
        if BEGIN in old and END in old:
            new = old[:old.index(BEGIN)] + text + old[old.index(END) + len(END) + 1:]
        else:
            new = old + ("\n" if old else "") + text
        open(a.md, "w").write(new)
    sys.stdout.write(text)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Fits the level curve and the mid- and late-game unlocks of the design tables to a schedule.

The schedule is in hours of the lap-by-lap simulation (tools/balance, an idle player that buys
the cheapest useful thing); the built-in active player runs about a tenth ahead of it. Levels up
to 10 keep their experience (the first minutes are tuned by hand); levels 11 to 15 stretch so
that level 16 (city 2) comes at CITY2_HOURS; from level 16 a level takes LEVEL_MINUTES_AT_16
minutes plus LEVEL_MINUTES_STEP more per level. The houses of city 2 and city 3 open at the
levels whose times are nearest to HOUSE_HOURS, city 3's houses at steps of levels after it,
each city's first house three levels before
its city (so that the unlock videos, offered only once that house is near, open a city the
player can build in at once). Their costs become a few minutes of the income at that time.

    tools/balance/fit_tables.py [--rounds 8] [--balance build/release/tools/balance/balance]
"""

import argparse
import csv
import json
import os
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TABLES = os.path.join(ROOT, "assets", "table")

CITY2_HOURS = 2.0
LEVEL_MINUTES_AT_16 = 12.0
LEVEL_MINUTES_STEP = 0.85
HOUSE_HOURS = {"2_2": 4.4, "2_3": 6.8, "2_4": 9.2, "2_5": 11.6, "2_6": 14.0, "city3": 16.4}
# City 3's houses: the second one level after the city, then one every CITY3_HOUSE_STEP levels
# (an active player opens the city by video three levels early, and its levels there take about
# an hour: the houses then come about three hours apart).
CITY3_HOUSE_STEP = 3
HOUSE_COST_MINUTES = 4  # a house costs this many minutes of the income at its level
CITY3_COST_MINUTES = 1  # the city's threshold (not spent)


def load(name):
    with open(os.path.join(TABLES, name)) as f:
        return json.load(f)


def save(name, data):
    with open(os.path.join(TABLES, name), "w") as f:
        f.write(json.dumps(data, ensure_ascii=False, indent=2) + "\n")


def two_digits(x):
    """x rounded to two significant digits, as decimal text."""
    x = int(x)
    if x < 100:
        return str(max(x, 1))
    s = str(x)
    head = round(int(s[:3]) / 10)
    return str(head) + "0" * (len(s) - 2) if head < 100 else "1" + "0" * (len(s) - 1)


def simulate(balance, hours):
    out = os.path.join(tempfile.gettempdir(), "doges-fit.csv")
    subprocess.run([balance, "--hours", str(hours), "--csv", out, "--quiet"], check=True,
                   stdout=subprocess.DEVNULL)
    levels, income = {}, {}
    with open(out, newline="") as f:
        for r in csv.DictReader(f):
            if r["event"].startswith("level "):
                lv = int(r["event"].split()[1])
                levels[lv] = int(r["seconds"]) / 3600.0
                income[lv] = int(r["income_per_min_exact"])
    return levels, income


def target_times(early):
    """Hours at which each level should be reached."""
    t = {lv: early.get(lv, 0.0) for lv in range(1, 12)}
    step = (CITY2_HOURS - t[11]) / 5
    for lv in range(12, 17):
        t[lv] = t[lv - 1] + step
    for lv in range(17, 202):
        t[lv] = t[lv - 1] + (LEVEL_MINUTES_AT_16 + LEVEL_MINUTES_STEP * (lv - 17)) / 60
    return t


def nearest_level(t, hours):
    return min(t, key=lambda lv: abs(t[lv] - hours))


def place_unlocks(t):
    houses, cities = load("HouseTable.json"), load("CityTable.json")
    c3 = nearest_level(t, HOUSE_HOURS["city3"])
    cities["3"]["UnlockLevel"] = c3
    houses["2_1"]["UnlockLevel"] = cities["2"]["UnlockLevel"] - 3
    houses["3_1"]["UnlockLevel"] = c3 - 3
    for h, hours in HOUSE_HOURS.items():
        if h != "city3":
            houses[h]["UnlockLevel"] = nearest_level(t, hours)
    for s in range(2, 7):
        houses[f"3_{s}"]["UnlockLevel"] = c3 + 1 + CITY3_HOUSE_STEP * (s - 2)
    save("HouseTable.json", houses)
    save("CityTable.json", cities)


def price_unlocks(income):
    houses, cities, upgrades = load("HouseTable.json"), load("CityTable.json"), load("UpgradeTable.json")
    top = max(income)
    for h, row in houses.items():
        if row["CityID"] == 1 or h in ("2_1",):
            continue
        lv = min(max(row["UnlockLevel"], cities[str(row["CityID"])]["UnlockLevel"]), top)
        row["UnlockCost"] = two_digits(HOUSE_COST_MINUTES * income[lv])
        # The first doge's purchase row is the house's cost, so it cannot skip the house.
        upgrades[f"Doge{h}_1_0"]["UpgradeCost"] = row["UnlockCost"]
    lv = min(cities["3"]["UnlockLevel"], top)
    cities["3"]["UnlockCost"] = two_digits(CITY3_COST_MINUTES * income[lv])
    save("HouseTable.json", houses)
    save("CityTable.json", cities)
    save("UpgradeTable.json", upgrades)


def rising(exp):
    """Every level needs more than the one before: a level that does not becomes the next
    two-digit value above it."""
    for lv in range(2, 201):
        last = int(exp[str(lv - 1)]["Exp"])
        if int(exp[str(lv)]["Exp"]) <= last:
            s = str(last)
            head = int(s[:2]) + 1 if len(s) >= 2 else last + 1
            exp[str(lv)]["Exp"] = str(head) + "0" * (len(s) - 2) if len(s) >= 2 else str(head)


def fit_levels(balance, rounds, hours):
    levels, income = simulate(balance, hours)
    t = target_times(levels)
    place_unlocks(t)
    for r in range(rounds):
        levels, income = simulate(balance, hours)
        if r % 6 == 5:
            price_unlocks(income)
        exp = load("ExpTable.json")
        worst = 0.0
        ratio = 1.0
        for lv in range(11, 201):
            want = t[lv + 1] - t[lv]
            if lv + 1 in levels and lv in levels:
                got = max(levels[lv + 1] - levels[lv], 1e-3)
                ratio = min(max(want / got, 0.5), 2.0)
                worst = max(worst, abs(ratio - 1))
            elif lv in levels:
                # The level the run ended in: it took at least this long.
                got = max(hours - levels[lv], 1e-3)
                ratio = min(max(want / got, 0.5), 1.0)
            # Levels the run did not reach move with the last one it did.
            exp[str(lv)]["Exp"] = two_digits(int(exp[str(lv)]["Exp"]) * ratio)
        rising(exp)
        save("ExpTable.json", exp)
        print(f"round {r + 1}: largest level-time error {worst:.0%}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--balance", default=os.path.join(ROOT, "build/release/tools/balance/balance"))
    ap.add_argument("--rounds", type=int, default=24)
    ap.add_argument("--hours", type=float, default=48)
    a = ap.parse_args()
    fit_levels(a.balance, a.rounds, a.hours)


if __name__ == "__main__":
    main()

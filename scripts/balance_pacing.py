#!/usr/bin/env python3
"""Pacing of balance runs (scripts/balance): reads the CSVs and prints, as Markdown, the measures the
content is tuned to and the first purchases of one run.

Usage: balance_pacing.py OUT [RUN [ADS_RUN]]   (defaults: patient-noads, patient-ads)

Measures, all in clock seconds (time away included) from a fresh start:
- when hangar 2 and its tank were bought, and when the row reached 10 hangars;
- the waits between one hangar and the next, and between one tank and the next, in seconds played
  (a leave is no wait), for the purchases of the first three hours: no wait may be more than twice the
  wait before it;
- the purchases of day three (48 h to 72 h) and the longest stretch in it without one;
- the speed-up from advertisements: the time RUN took to own N hangars over the time ADS_RUN took,
  less one (35 % means the run that watches advertisements got there 35 % faster), for every fifth
  row size both runs reached and the largest, in clock time and in time played (leaves come at fixed
  times of play, so a hangar bought just before a leave and one bought just after it differ by the
  whole leave in clock time), and how far ahead in the highest money ADS_RUN was when it bought each
  of those hangars (log10: 3.0 means a thousand times as much);
- the advertisements each run sat through, by what the bot asked for with them, and the share of
  its play they took;
- the first purchases of RUN and, for its whole row, when each hangar and its tank were bought.
"""
import csv
import sys

FIRST_HOURS = 3 * 3600
DAY_THREE = (48 * 3600, 72 * 3600)
ROW_GOAL = 10


def read(path):
    with open(path, newline="") as f:
        # A run still writing its file may end in half a row.
        return [row for row in csv.DictReader(f) if None not in row.values()]


def purchases(rows):
    return [r for r in rows if r["event"] == "purchase"]


def times_of(rows, kind, column="clock_s"):
    """Time (`column`) of each "hangar N" or "tank N" purchase (the tank bought for hangar N), by N."""
    found = {}
    for r in purchases(rows):
        words = r["what"].split()
        if len(words) == 2 and words[0] == kind and words[1].isdigit():
            found.setdefault(int(words[1]), (float(r["clock_s"]), float(r[column])))
    return found


def growing_waits(times, limit):
    """The waits in seconds played, (N, wait) for each purchase N before `limit` seconds of clock
    time, and (N, wait, wait before) for every one that is more than twice the one before it."""
    numbers = sorted(times)
    waits = [(n, times[n][1] - times[m][1]) for m, n in zip(numbers, numbers[1:]) if times[n][0] <= limit]
    faults = [(n, w, prev) for (_, prev), (n, w) in zip(waits, waits[1:]) if w > 2 * prev]
    return waits, faults


def seconds(t):
    if t is None:
        return "never"
    t = float(t)
    if t < 120:
        return f"{t:.0f} s"
    if t < 7200:
        return f"{t / 60:.1f} min"
    return f"{t / 3600:.2f} h"


def pacing(name, rows):
    hangars = {n: t for n, (t, _) in times_of(rows, "hangar").items()}
    tanks = {n: t for n, (t, _) in times_of(rows, "tank").items()}
    lines = [f"### {name}", ""]
    lines.append("| Measure | Measured |")
    lines.append("|---|---|")
    lines.append(f"| hangar 2 bought | {seconds(hangars.get(2))} |")
    lines.append(f"| tank of hangar 2 bought | {seconds(tanks.get(2))} |")
    lines.append(f"| {ROW_GOAL} hangars owned | {seconds(hangars.get(ROW_GOAL))} |")
    for kind in ("hangar", "tank"):
        waits, faults = growing_waits(times_of(rows, kind, "played_s"), FIRST_HOURS)
        worst = max((w / prev for (_, prev), (_, w) in zip(waits, waits[1:]) if prev > 0), default=0)
        verdict = "none" if not faults else ", ".join(f"{kind} {n}: {w:.0f} s after {p:.0f} s" for n, w, p in faults)
        lines.append(f"| waits played from {kind} to {kind} in the first 3 h: largest ratio to the wait before | "
                     f"{worst:.2f} (more than twice: {verdict}) |")
    played = purchases(rows)
    day_three = [float(r["clock_s"]) for r in played if DAY_THREE[0] <= float(r["clock_s"]) < DAY_THREE[1]]
    ends = [DAY_THREE[0]] + day_three + [max(DAY_THREE[0], min(DAY_THREE[1], float(rows[-1]["clock_s"])))]
    lines.append(f"| purchases in day three (48 h to 72 h) | {len(day_three)}, "
                 f"{sum(1 for n, t in hangars.items() if DAY_THREE[0] <= t < DAY_THREE[1])} of them hangars |")
    lines.append(f"| longest stretch of day three without a purchase | {seconds(max(b - a for a, b in zip(ends, ends[1:])))} |")
    for hour in (1, 3, 24, 72):
        lines.append(f"| hangars owned at {hour} h | {sum(1 for t in hangars.values() if t <= hour * 3600)} |")
    lines.append("")
    return lines, hangars


def first_purchases(name, rows, count=20):
    lines = [f"### The first {count} purchases of {name}", "", "| # | Clock | Purchase | Price | Wait |", "|---|---|---|---|---|"]
    for i, r in enumerate(purchases(rows)[:count], 1):
        price = f"{10 ** float(r['price_log10']):,.0f}" if r["price_log10"] else "targets"
        lines.append(f"| {i} | {float(r['clock_s']):.1f} s | {r['what']} | {price} | {float(r['wait_s']):.1f} s |")
    lines.append("")
    return lines


def speed_up(run, rows, ads_run, ads_rows):
    """Lines of the speed-up table: for row sizes both runs reached, time without over time with, less one."""
    plain = times_of(rows, "hangar", "played_s")
    watched = times_of(ads_rows, "hangar", "played_s")
    plain_money = times_of(rows, "hangar", "max_money_log10")
    watched_money = times_of(ads_rows, "hangar", "max_money_log10")
    both = sorted(set(plain) & set(watched))
    sizes = [n for n in both if n % 5 == 0 or n == both[-1]] if both else []
    lines = [f"### Advertisements: {ads_run} against {run}", "",
             f"| Hangars owned | {run} (clock / played) | {ads_run} (clock / played) | faster in clock time | faster in time played "
             "| highest money when bought, log10 ahead |",
             "|---|---|---|---|---|---|"]
    for n in sizes:
        (c0, p0), (c1, p1) = plain[n], watched[n]
        ahead_in_money = watched_money[n][1] - plain_money[n][1]
        lines.append(f"| {n} | {seconds(c0)} / {seconds(p0)} | {seconds(c1)} / {seconds(p1)} | "
                     f"{(c0 / c1 - 1) * 100:.0f} % | {(p0 / p1 - 1) * 100:.0f} % | {ahead_in_money:+.1f} |")
    ahead = sorted(set(watched) - set(plain))
    if ahead:
        lines.append(f"| {ahead[-1]} | never | {seconds(watched[ahead[-1]][0])} / {seconds(watched[ahead[-1]][1])} | | | |")
    lines.append("")
    return lines


def advertisements(name, rows):
    """Lines on the advertisements a run sat through: how many and how long, by what they were for."""
    shown = [r for r in rows if r["event"] == "advertisement"]
    if not shown:
        return []
    by_reason = {}
    for r in shown:
        count, total = by_reason.get(r["what"], (0, 0.0))
        by_reason[r["what"]] = (count + 1, total + float(r["wait_s"]))
    played = float(rows[-1]["played_s"])
    watched = sum(total for _, total in by_reason.values())
    lines = [f"{name} sat through {len(shown)} advertisements, {seconds(watched)} in all, "
             f"{watched / played * 100:.1f} % of its {seconds(played)} of play:", "",
             "| Asked for | Advertisements | Seconds |", "|---|---|---|"]
    # Asked for one hangar at a time ("skip 3", "shoot boost 4"): one line for all hangars.
    per_hangar = {"skip ": "a construction's skip", "shoot boost ": "a tank's shoot boost"}
    def kind(reason):
        return next((prefix for prefix in per_hangar if reason.startswith(prefix)), None)
    rest = sorted((reason, v) for reason, v in by_reason.items() if kind(reason) is None)
    for reason, (count, total) in rest:
        lines.append(f"| {reason} | {count} | {total:.0f} |")
    for prefix, label in per_hangar.items():
        grouped = [v for reason, v in by_reason.items() if kind(reason) == prefix]
        if grouped:
            lines.append(f"| {label} | {sum(c for c, _ in grouped)} | {sum(t for _, t in grouped):.0f} |")
    lines.append("")
    return lines


def row_table(name, rows):
    """Lines of a table of the whole row: when each hangar and its tank were bought."""
    hangars, tanks = times_of(rows, "hangar", "played_s"), times_of(rows, "tank")
    lines = [f"### The row of {name}", "", "| Hangar | bought (clock) | its tank (clock) | bought (time played) |",
             "|---|---|---|---|"]
    for n in sorted(hangars):
        tank = seconds(tanks[n][0]) if n in tanks else "–"
        lines.append(f"| {n} | {seconds(hangars[n][0])} | {tank} | {seconds(hangars[n][1])} |")
    lines.append("")
    return lines


def main():
    out = sys.argv[1]
    run = sys.argv[2] if len(sys.argv) > 2 else "patient-noads"
    ads_run = sys.argv[3] if len(sys.argv) > 3 else "patient-ads"
    rows = read(f"{out}/{run}.csv")
    lines, hangars = pacing(run, rows)
    try:
        ads_rows = read(f"{out}/{ads_run}.csv")
    except FileNotFoundError:
        ads_rows = None
    if ads_rows is not None:
        ads_lines, ads_hangars = pacing(ads_run, ads_rows)
        lines += ads_lines
        if ROW_GOAL in hangars and ROW_GOAL in ads_hangars:
            factor = hangars[ROW_GOAL] / ads_hangars[ROW_GOAL] - 1
            lines += [f"Advertisements: {run} owned {ROW_GOAL} hangars after {seconds(hangars[ROW_GOAL])}, "
                      f"{ads_run} after {seconds(ads_hangars[ROW_GOAL])}: {factor * 100:.0f} % faster.", ""]
        lines += speed_up(run, rows, ads_run, ads_rows)
        lines += advertisements(ads_run, ads_rows)
    lines += first_purchases(run, rows)
    lines += row_table(run, rows)
    print("\n".join(lines))


if __name__ == "__main__":
    main()

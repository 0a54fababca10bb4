#!/usr/bin/env python3
"""Plots of balance runs (scripts/balance): one PNG per run and one that sets the runs side by side.

Usage: balance_plots.py OUT RUN...   (reads OUT/RUN.csv, writes OUT/RUN.png and OUT/runs.png)
"""
import csv
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def number(text):
    return float(text) if text not in ("", None) else None


def read(path):
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    for row in rows:
        row["hours"] = float(row["clock_s"]) / 3600
    return rows


def series(rows, column, event=None):
    xs, ys = [], []
    for row in rows:
        if event and row["event"] != event:
            continue
        y = number(row[column])
        if y is not None:
            xs.append(row["hours"])
            ys.append(y)
    return xs, ys


def plot_run(out, run, rows):
    fig, axes = plt.subplots(2, 2, figsize=(13, 8), sharex=True)
    ax = axes[0][0]
    ax.plot(*series(rows, "wallet_log10"), label="wallet", linewidth=0.8)
    ax.plot(*series(rows, "max_money_log10"), label="highest money", linewidth=1.2)
    ax.set_ylabel("log10 money")
    ax.legend()
    ax = axes[0][1]
    for column in ("hangars", "tanks", "target_types", "upgrade_levels"):
        ax.plot(*series(rows, column), label=column.replace("_", " "))
    ax.set_ylabel("count")
    ax.legend()
    ax = axes[1][0]
    ax.plot(*series(rows, "income_log10_per_s", "sample"), linewidth=0.8)
    ax.set_ylabel("log10 income per second")
    ax = axes[1][1]
    xs, ys = series(rows, "wait_s", "purchase")
    ax.scatter(xs, [max(y, 0.1) for y in ys], s=4)
    ax.set_yscale("log")
    ax.set_ylabel("wait before a purchase (s)")
    for ax in axes[1]:
        ax.set_xlabel("game hours (time away included)")
    fig.suptitle(run)
    fig.tight_layout()
    fig.savefig(f"{out}/{run}.png", dpi=90)
    plt.close(fig)


def plot_side_by_side(out, runs):
    fig, axes = plt.subplots(1, 2, figsize=(13, 4.5))
    for run, rows in runs.items():
        axes[0].plot(*series(rows, "max_money_log10"), label=run)
        axes[1].plot(*series(rows, "hangars"), label=run)
    axes[0].set_ylabel("log10 highest money")
    axes[1].set_ylabel("hangars")
    for ax in axes:
        ax.set_xlabel("game hours")
        ax.legend()
    fig.tight_layout()
    fig.savefig(f"{out}/runs.png", dpi=90)
    plt.close(fig)


def main():
    out, names = sys.argv[1], sys.argv[2:]
    runs = {name: read(f"{out}/{name}.csv") for name in names}
    for name, rows in runs.items():
        plot_run(out, name, rows)
    plot_side_by_side(out, runs)
    print(f"plots in {out}: " + ", ".join(f"{n}.png" for n in names) + ", runs.png")


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Draws the plots of a `zorvek-sim report` from the files it wrote into DIR.

    tools/plot_sim_report.py DIR

Reads DIR/levels.csv, DIR/days.csv and DIR/settings.json; writes DIR/boards_by_level.png,
DIR/cash_by_level.png and DIR/cash_by_day.png. Exits with 3, writing nothing, when matplotlib
(Debian's python3-matplotlib) is not installed, so that the report can go on without plots.
"""

import csv
import json
import sys
from pathlib import Path

LACKS_LIBRARY = 3

try:
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    from matplotlib.ticker import MaxNLocator
except ImportError:
    sys.stderr.write("plot_sim_report: matplotlib is not installed (apt-get install python3-matplotlib)\n")
    sys.exit(LACKS_LIBRARY)

DPI = 100
SIZE = (9, 5)


def read_rows(path):
    with open(path, newline="") as f:
        return [{key: float(value) for key, value in row.items()} for row in csv.DictReader(f)]


def subtitle(settings):
    first, last = settings["levels"]
    return (f"levels {first}-{last}, {settings['players']} players, strategy {settings['strategy']}, "
            f"seed {settings['seed']}; grant rules: {settings['grantRules']}")


def assumptions(settings):
    return (f"{settings['boardsPerDay']} boards a day; pass-level video {settings['passVideo']:.0%}, "
            f"waiting bonus claimed {settings['claimLater']:.0%}, board red packet doubled "
            f"{settings['double']:.0%}; expected values")


def save(figure, path):
    figure.tight_layout()
    # No software or date stamp, so the same report draws the same bytes.
    figure.savefig(path, dpi=DPI, metadata={"Software": None})
    plt.close(figure)


def boards_by_level(levels, settings, path):
    x = [row["level"] for row in levels]
    figure, axes = plt.subplots(figsize=SIZE)
    axes.fill_between(x, [row["boards_median"] for row in levels], [row["boards_p90"] for row in levels],
                      step="mid", color="tab:blue", alpha=0.15, label="median to 90th percentile")
    axes.step(x, [row["boards_p90"] for row in levels], where="mid", color="tab:blue", linestyle="--",
              label="90th percentile")
    axes.step(x, [row["boards_median"] for row in levels], where="mid", color="tab:blue", label="median")
    axes.plot(x, [row["boards_mean"] for row in levels], color="tab:red", marker=".", label="mean")
    axes.set_xlabel("level")
    axes.set_ylabel("boards to pass the level")
    axes.set_ylim(0, max(row["boards_p90"] for row in levels) * 1.2)
    axes.grid(alpha=0.3)
    score = axes.twinx()
    score.plot(x, [row["score_per_board"] for row in levels], color="tab:gray", alpha=0.6,
               label="score per board")
    score.set_ylabel("score per board", color="tab:gray")
    score.set_ylim(0, max(row["score_per_board"] for row in levels) * 1.2)
    lines = axes.get_legend_handles_labels()
    more = score.get_legend_handles_labels()
    # Boards to pass only grow with the level, so the lower right stays clear.
    axes.legend(lines[0] + more[0], lines[1] + more[1], loc="lower right")
    axes.set_title("Boards to pass each level\n" + subtitle(settings), fontsize=10)
    save(figure, path)


def cash_by_level(levels, settings, path):
    x = [row["level"] for row in levels]
    board = [row["board_cash_cents"] for row in levels]
    passed = [row["pass_cash_cents"] for row in levels]
    figure, axes = plt.subplots(figsize=SIZE)
    axes.bar(x, board, color="tab:orange", label="board red packets (with doublings)")
    axes.bar(x, passed, bottom=board, color="tab:green", label="pass-level bonus")
    axes.set_xlabel("level")
    axes.set_ylabel("cents per player at the level")
    axes.grid(axis="y", alpha=0.3)
    total = axes.twinx()
    total.plot(x, [row["cumulative_cash_cents"] / 100 for row in levels], color="black",
               label="cumulative (yuan)")
    total.set_ylabel("cumulative yuan per player")
    total.set_ylim(bottom=0)
    lines = axes.get_legend_handles_labels()
    more = total.get_legend_handles_labels()
    axes.legend(lines[0] + more[0], lines[1] + more[1], loc="upper left")
    axes.set_title("Expected cash by level\n" + subtitle(settings) + "\n" + assumptions(settings), fontsize=9)
    save(figure, path)


def cash_by_day(days, settings, path):
    x = [row["day"] for row in days]
    figure, (cash, progress) = plt.subplots(2, 1, figsize=(SIZE[0], SIZE[1] * 1.4), sharex=True)
    cash.bar(x, [row["cash_cents"] for row in days], color="tab:orange", label="credited that day")
    cash.axhline(settings["dailyCapCents"], color="tab:red", linestyle="--", label="daily cap")
    cash.set_ylabel("cents per player")
    cash.set_ylim(bottom=0)
    cash.grid(axis="y", alpha=0.3)
    cash.legend(loc="upper right")
    cash.set_title("Expected cash by day\n" + subtitle(settings) + "\n" + assumptions(settings), fontsize=9)
    progress.plot(x, [row["balance_cents"] / 100 for row in days], color="black", marker=".",
                  label="balance (yuan, no withdrawals)")
    progress.set_ylabel("yuan per player")
    progress.set_ylim(bottom=0)
    progress.set_xlabel("day")
    progress.xaxis.set_major_locator(MaxNLocator(integer=True))
    progress.grid(alpha=0.3)
    levels = progress.twinx()
    levels.plot(x, [row["levels_passed"] for row in days], color="tab:blue", marker=".", label="levels passed")
    levels.set_ylabel("levels passed", color="tab:blue")
    levels.set_ylim(bottom=0)
    lines = progress.get_legend_handles_labels()
    more = levels.get_legend_handles_labels()
    progress.legend(lines[0] + more[0], lines[1] + more[1], loc="upper left")
    save(figure, path)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: plot_sim_report.py DIR\n")
        return 2
    out = Path(argv[1])
    settings = json.loads((out / "settings.json").read_text())
    levels = read_rows(out / "levels.csv")
    days = read_rows(out / "days.csv")
    boards_by_level(levels, settings, out / "boards_by_level.png")
    cash_by_level(levels, settings, out / "cash_by_level.png")
    cash_by_day(days, settings, out / "cash_by_day.png")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

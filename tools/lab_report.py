#!/usr/bin/python3
"""Draws the report of a balance lab run (`deckrunner simulate`): the variants side by side.

usage: tools/lab_report.py LAB_FOLDER [--output DIR]

Reads LAB_FOLDER/levels.csv and lab.json and writes, into LAB_FOLDER/report (or DIR):
money.png, card_level.png, ads.png, minutes_to_level.png, card_level_share.png, overview.png and
index.html, a page that shows them all with the summary table and needs no network to view.
Runs on the system Python, whose matplotlib comes from the Debian package (install-deps.sh).
Exit codes: 0 done, 2 a bad argument or a lab folder without a report.
"""

import argparse
import csv
import html
import json
import os
import statistics
import sys
from collections import defaultdict

try:
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
except ImportError:
    sys.stderr.write("lab_report: matplotlib is missing; run scripts/install-deps.sh\n")
    sys.exit(2)

# Levels whose reaching time the report gives.
MILESTONES = (10, 25, 50)


def fail(message):
    sys.stderr.write("lab_report: %s\n" % message)
    sys.exit(2)


def quartiles(values):
    values = sorted(values)
    if not values:
        return (0.0, 0.0, 0.0)

    def at(q):
        rank = q * (len(values) - 1)
        below = int(rank)
        above = min(below + 1, len(values) - 1)
        return values[below] + (values[above] - values[below]) * (rank - below)

    return (at(0.25), at(0.5), at(0.75))


def read_lab(folder):
    levels_file = os.path.join(folder, "levels.csv")
    if not os.path.isfile(levels_file):
        fail("%s holds no levels.csv; run deckrunner simulate --out %s first" % (folder, folder))
    with open(levels_file, newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    manifest = {}
    manifest_file = os.path.join(folder, "lab.json")
    if os.path.isfile(manifest_file):
        with open(manifest_file, encoding="utf-8") as f:
            try:
                manifest = json.load(f)
            except json.JSONDecodeError as e:
                fail("%s is not valid JSON: %s" % (manifest_file, e))
    order = [v["name"] for v in manifest.get("variants", [])]
    for row in rows:
        if row["variant"] not in order:
            order.append(row["variant"])
    return rows, order, manifest


class Lab:
    """The rows of every player, by variant, in level order."""

    def __init__(self, rows, variants):
        self.variants = variants
        self.players = defaultdict(lambda: defaultdict(dict))
        for row in rows:
            self.players[row["variant"]][int(row["player"])][int(row["level"])] = row
        self.levels = sorted({int(r["level"]) for r in rows})

    def by_level(self, variant, value):
        """{level: [value of each player who played it]}."""
        out = defaultdict(list)
        for levels in self.players[variant].values():
            for level, row in levels.items():
                out[level].append(value(row, levels))
        return out

    def minutes_to_reach(self, variant, level):
        """Game minutes each player had played when `level` began (levels before it all done)."""
        out = []
        for levels in self.players[variant].values():
            before = [levels.get(n) for n in range(min(levels), level)] if levels else []
            if before and all(before):
                out.append(sum(float(r["seconds"]) for r in before) / 60.0)
        return out


def band_plot(ax, lab, value, title, ylabel):
    for variant in lab.variants:
        per_level = lab.by_level(variant, value)
        xs = sorted(per_level)
        q = [quartiles(per_level[x]) for x in xs]
        line = ax.plot(xs, [m for _, m, _ in q], label=variant, linewidth=2)[0]
        ax.fill_between(xs, [a for a, _, _ in q], [c for _, _, c in q], alpha=0.2,
                        color=line.get_color())
    ax.set_title(title)
    ax.set_xlabel("level")
    ax.set_ylabel(ylabel)
    ax.grid(alpha=0.3)
    ax.legend()


def number(row, key):
    return float(row[key])


def money_plot(ax, lab):
    band_plot(ax, lab, lambda r, _: number(r, "money"), "Money after each level (median, quartiles)",
              "money")


def card_level_plot(ax, lab):
    band_plot(ax, lab, lambda r, _: number(r, "cardLevel"),
              "Card level at the end zone (median, quartiles)", "card level")


def ads_plot(ax, lab):
    for variant in lab.variants:
        for key, style, name in (("interstitials", "-", "interstitials"),
                                 ("rewardedVideos", "--", "rewarded videos")):
            per_level = lab.by_level(variant, lambda r, _: number(r, key))
            xs = sorted(per_level)
            ax.plot(xs, [quartiles(per_level[x])[1] for x in xs], style, linewidth=2,
                    label="%s: %s" % (variant, name))
    ax.set_title("Ads shown so far (median per player)")
    ax.set_xlabel("level")
    ax.set_ylabel("ads")
    ax.grid(alpha=0.3)
    ax.legend(fontsize="small")


def milestone_plot(ax, lab):
    width = 0.8 / max(1, len(lab.variants))
    for i, variant in enumerate(lab.variants):
        medians = []
        for level in MILESTONES:
            minutes = lab.minutes_to_reach(variant, level)
            medians.append(quartiles(minutes)[1] if minutes else 0.0)
        xs = [k + i * width for k in range(len(MILESTONES))]
        bars = ax.bar(xs, medians, width, label=variant)
        for bar, level, median in zip(bars, MILESTONES, medians):
            reached = lab.minutes_to_reach(variant, level)
            ax.annotate("%.0f" % median if reached else "not played",
                        (bar.get_x() + bar.get_width() / 2, bar.get_height()),
                        ha="center", va="bottom", fontsize="small")
    ax.set_xticks([k + width * (len(lab.variants) - 1) / 2 for k in range(len(MILESTONES))])
    ax.set_xticklabels(["level %d" % m for m in MILESTONES])
    ax.set_title("Minutes of play to reach a level (median)")
    ax.set_ylabel("game minutes")
    ax.grid(alpha=0.3, axis="y")
    ax.legend()


def share_plot(fig, lab):
    top = max(int(r["cardLevel"]) for v in lab.variants for levels in lab.players[v].values()
              for r in levels.values())
    thresholds = [t for t in (1, 5, 10, 20, 30, 40, 50) if t <= max(1, top)]
    axes = fig.subplots(1, len(lab.variants), sharey=True, squeeze=False)[0]
    for ax, variant in zip(axes, lab.variants):
        per_level = lab.by_level(variant, lambda r, _: int(r["cardLevel"]))
        xs = sorted(per_level)
        for t in thresholds:
            ax.plot(xs, [sum(1 for c in per_level[x] if c >= t) / len(per_level[x]) for x in xs],
                    linewidth=2, label="card level %d or more" % t)
        ax.set_title("%s: players by card level" % variant)
        ax.set_xlabel("level")
        ax.set_ylim(0, 1.05)
        ax.grid(alpha=0.3)
    axes[0].set_ylabel("share of the players at the level")
    axes[-1].legend(fontsize="small")


def summary_rows(lab):
    out = []
    for variant in lab.variants:
        money = lab.by_level(variant, lambda r, _: number(r, "money"))
        card = lab.by_level(variant, lambda r, _: number(r, "cardLevel"))
        inter = lab.by_level(variant, lambda r, _: number(r, "interstitials"))
        rewarded = lab.by_level(variant, lambda r, _: number(r, "rewardedVideos"))
        sold = lab.by_level(variant, lambda r, _: 1.0 if r["choice"] == "sold" else 0.0)
        for level in sorted(money):
            minutes = lab.minutes_to_reach(variant, level + 1)
            out.append([variant, level, len(money[level]), quartiles(money[level]),
                        quartiles(card[level]), quartiles(minutes) if minutes else None,
                        statistics.median(inter[level]), statistics.median(rewarded[level]),
                        sum(sold[level]) / len(sold[level])])
    return out


def write_page(path, lab, manifest, images):
    def q(t):
        return "%.4g <small>(%.4g–%.4g)</small>" % (t[1], t[0], t[2]) if t else "–"

    lines = ["<!doctype html>", "<html><head><meta charset=\"utf-8\">",
             "<title>Deckrunner balance lab</title>",
             "<style>body{font-family:sans-serif;margin:2em;max-width:1200px}"
             "img{max-width:100%;border:1px solid #ddd;margin:0.5em 0}"
             "table{border-collapse:collapse;font-size:0.9em}"
             "td,th{border:1px solid #ccc;padding:0.2em 0.6em;text-align:right}"
             "th{background:#eee}small{color:#666}</style></head><body>",
             "<h1>Deckrunner balance lab</h1>"]
    facts = "%s players per variant, %s levels each, seeds from %s, game speed %s; %s levels " \
            "played, state: %s." % (manifest.get("players", "?"), manifest.get("levels", "?"),
                                   manifest.get("seed", "?"), manifest.get("speed", "?"),
                                   manifest.get("levelsDone", "?"), manifest.get("state", "?"))
    lines.append("<p>%s</p>" % html.escape(facts))
    lines.append("<p>Variants: %s.</p>" % ", ".join(
        "<b>%s</b> (%s)" % (html.escape(v["name"]), html.escape(v["file"]))
        for v in manifest.get("variants", [])) if manifest.get("variants") else "")
    for name, caption in images:
        lines.append("<h2>%s</h2><img src=\"%s\" alt=\"%s\">" % (html.escape(caption), name,
                                                                html.escape(caption)))
    lines.append("<h2>Summary</h2><p>Median and quartiles over the players who played the level. "
                 "Minutes: game minutes played by the end of the level.</p>")
    lines.append("<table><tr><th>variant</th><th>level</th><th>players</th><th>money</th>"
                 "<th>card level</th><th>minutes</th><th>interstitials</th>"
                 "<th>rewarded videos</th><th>sold</th></tr>")
    for variant, level, players, money, card, minutes, inter, rewarded, sold in summary_rows(lab):
        lines.append("<tr><td>%s</td><td>%d</td><td>%d</td><td>%s</td><td>%s</td><td>%s</td>"
                     "<td>%.4g</td><td>%.4g</td><td>%.0f%%</td></tr>" % (
                         html.escape(variant), level, players, q(money), q(card), q(minutes),
                         inter, rewarded, sold * 100))
    lines.append("</table><p>The rows: <a href=\"../levels.csv\">levels.csv</a>, "
                 "<a href=\"../summary.csv\">summary.csv</a>.</p></body></html>")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    parser = argparse.ArgumentParser(description="Draws the report of a balance lab run.")
    parser.add_argument("lab", help="the output folder of deckrunner simulate")
    parser.add_argument("--output", help="where the report goes (default LAB/report)")
    args = parser.parse_args()
    rows, variants, manifest = read_lab(args.lab)
    if not rows:
        fail("%s/levels.csv holds no levels yet" % args.lab)
    lab = Lab(rows, variants)
    out = args.output or os.path.join(args.lab, "report")
    os.makedirs(out, exist_ok=True)

    plots = [("money.png", "Money", money_plot), ("card_level.png", "Card level", card_level_plot),
             ("ads.png", "Ads", ads_plot),
             ("minutes_to_level.png", "Minutes to reach level 10, 25 and 50", milestone_plot)]
    images = []
    for name, caption, draw in plots:
        fig, ax = plt.subplots(figsize=(8, 4.5))
        draw(ax, lab)
        fig.tight_layout()
        fig.savefig(os.path.join(out, name), dpi=100)
        plt.close(fig)
        images.append((name, caption))
    fig = plt.figure(figsize=(5 * len(lab.variants) + 2, 4.5))
    share_plot(fig, lab)
    fig.tight_layout()
    fig.savefig(os.path.join(out, "card_level_share.png"), dpi=100)
    plt.close(fig)
    images.append(("card_level_share.png", "Players reaching each level with each card level"))

    fig, axes = plt.subplots(2, 2, figsize=(14, 8))
    for (name, caption, draw), ax in zip(plots, axes.flat):
        draw(ax, lab)
    fig.tight_layout()
    fig.savefig(os.path.join(out, "overview.png"), dpi=80)
    plt.close(fig)

    write_page(os.path.join(out, "index.html"), lab, manifest, images)
    print("lab_report: %s" % os.path.join(out, "index.html"))


if __name__ == "__main__":
    main()

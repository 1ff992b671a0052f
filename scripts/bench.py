#!/usr/bin/env python3
"""Scene benchmark: plays the real program under Xvfb and reports frame rates per scene.

    scripts/bench.py --bin build/reelcore --data build/data [--threads 8]
                     [--from SECONDS] [--to SECONDS] [--out DIR]

Runs the program twice on copies of the data, each on a private Xvfb, in its
portrait --windowed window, with dummy audio and Mesa's software renderer on a
fixed number of threads:
  1. the floor: a script with only "mainfbo" set and a quit keyframe, i.e. the
     bare presentation with no effect loaded;
  2. the show, or a window of show time (a "skip" row starts it later, a
     "quit" row ends it).
The frame-rate counter's lines ("it took Xs to render N frames. so F fps")
follow each other without gaps, so their durations add up to wall time; the
periodic "time: T" lines tie that running sum to show time. Each measurement
then covers a known stretch of show time and counts for the scene holding
its middle. Scenes come from the script's "#@scene <start> <name>" marks; a
scene lasts until the next mark in time, the last one until the quit
keyframe.

Prints the table, and writes it as bench.csv, the samples as samples.csv, the
plot bench.png (fps over show time, scene starts marked) and both logs into
the output directory.
"""

import argparse
import csv
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

TARGET_FPS = 60.0

FPS_RE = re.compile(r"^it took ([0-9.]+)s to render ([0-9]+) frames\. so ([0-9.]+|inf) fps$")
TIME_RE = re.compile(r"^time: (-?[0-9.]+)$")
SLOW_RE = re.compile(r"^FPS LESS THAN ")
RESET_RE = re.compile(r"^resettime ")
MARK_RE = re.compile(r"^\s*#@scene\s+(\S+)\s+(\S.*?)\s*$")


# ---------------------------------------------------------------------------
# The script


def script_rows(text):
    """(time, channel, line) of every keyframe row (comments and blanks skipped)."""
    rows = []
    for line in text.splitlines():
        body = line.split("#", 1)[0].split()
        if len(body) < 2:
            continue
        try:
            t = float(body[0])
        except ValueError:
            continue
        rows.append((t, body[1], line))
    return rows


def scenes_of(text):
    """[(start, end, name)] in time order from the "#@scene" marks, up to the quit keyframe."""
    marks = []
    for line in text.splitlines():
        m = MARK_RE.match(line)
        if not m:
            continue
        try:
            marks.append((float(m.group(1)), m.group(2)))
        except ValueError:
            print(f"bench: scene mark with a bad time ignored: {line.strip()}", file=sys.stderr)
    quits = [t for t, channel, _ in script_rows(text) if channel == "quit"]
    end = min(quits) if quits else None
    marks.sort(key=lambda m: m[0])
    if not marks:
        marks = [(0.0, "show")]
    if end is None:
        end = marks[-1][0] + 60.0
    scenes = []
    for i, (start, name) in enumerate(marks):
        stop = marks[i + 1][0] if i + 1 < len(marks) else end
        if start < end:
            scenes.append((start, min(stop, end), name))
    return scenes, end


def window_script(text, start, stop):
    """The script with its own skip and quit rows replaced by the window's."""
    out = []
    if start > 0:
        out.append(f"0 skip set {start:g}   # bench: start of the window")
    for line in text.splitlines():
        body = line.split("#", 1)[0].split()
        if len(body) >= 2 and body[1] in ("skip", "quit"):
            continue
        out.append(line)
    out.append(f"{stop:g} quit set 1   # bench: end of the window")
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------------------
# Running the program


class Xvfb:
    """A private X server; the server picks a free display number itself."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as r:
            while not number.endswith(b"\n"):
                chunk = r.read(1)
                if not chunk:
                    break
                number += chunk
        if not number.strip():
            self.close()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number.decode().strip()

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


def run_program(binary, data, script_text, display, threads, log_path, timeout, wrapper=()):
    """Runs the program (behind wrapper, if any) on a copy of data with script_text; returns its exit status."""
    work = tempfile.mkdtemp(prefix="reelcore-bench.")
    try:
        shutil.copytree(data, work, dirs_exist_ok=True)
        with open(os.path.join(work, "showrun.script"), "w") as f:
            f.write(script_text)
        env = dict(os.environ)
        env.pop("XAUTHORITY", None)
        env.update(DISPLAY=display, SDL_AUDIODRIVER="dummy", LIBGL_ALWAYS_SOFTWARE="1",
                   LP_NUM_THREADS=str(threads))
        with open(log_path, "w") as log:
            proc = subprocess.Popen([*wrapper, binary, "--windowed"], cwd=work, env=env, stdout=log,
                                    stderr=subprocess.STDOUT)
            try:
                return proc.wait(timeout)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
                print(f"bench: the program ran over {timeout:.0f} s and was stopped", file=sys.stderr)
                return None
    finally:
        shutil.rmtree(work, ignore_errors=True)


# ---------------------------------------------------------------------------
# Reading the log


def read_log(lines, start):
    """Samples (from, to, fps) in show time and the show times of "FPS LESS THAN" lines.

    start is the show time at the reset (the window's start). The first
    measurement after the reset also spans the loading before it and is left
    out; its end is where the running sum of durations starts.
    """
    reset = next((i for i, line in enumerate(lines) if RESET_RE.match(line)), None)
    if reset is None:
        return [], [], 0
    measures = []  # (line index, running sum at its end, duration, fps)
    times = []  # (line index, show time, measurements ended before it)
    slow_lines = []
    total = None
    for i in range(reset + 1, len(lines)):
        line = lines[i]
        m = FPS_RE.match(line)
        if m:
            x, fps = float(m.group(1)), float(m.group(3))
            if total is None:
                total = 0.0  # the one that spans the loading
                measures.append((i, 0.0, 0.0, None))
            else:
                total += x
                measures.append((i, total, x, fps))
            continue
        m = TIME_RE.match(line)
        if m:
            times.append((i, float(m.group(1)), len(measures)))
            continue
        if SLOW_RE.match(line):
            slow_lines.append(i)

    # Show time = running sum + offset. A "time" line after measurement k and
    # before k + 1 bounds the offset from both sides.
    lo, hi, mids = -1e30, 1e30, []
    for _, t, done in times:
        if done == 0:
            continue
        after = t - measures[done - 1][1]
        lo_here = t - measures[done][1] if done < len(measures) else -1e30
        hi = min(hi, after)
        lo = max(lo, lo_here)
        if lo_here > -1e30:
            mids.append((after + lo_here) / 2)
    if lo <= hi and lo > -1e30:
        offset = (lo + hi) / 2
    elif mids:
        offset = statistics.median(mids)
    elif hi < 1e30:
        offset = hi
    else:
        offset = start

    samples = []
    for _, end_sum, x, fps in measures[1:]:
        samples.append((offset + end_sum - x, offset + end_sum, fps))

    # "FPS LESS THAN" lines: show time interpolated by log position between
    # known points (the reset, measurement ends, "time" lines).
    anchors = [(reset, start)] + [(i, offset + s) for i, s, _, _ in measures[1:]]
    anchors += [(i, t) for i, t, _ in times]
    anchors.sort()
    slow = []
    for i in slow_lines:
        before = [a for a in anchors if a[0] <= i]
        after = [a for a in anchors if a[0] > i]
        if before and after:
            (i0, t0), (i1, t1) = before[-1], after[0]
            slow.append(t0 + (t1 - t0) * (i - i0) / (i1 - i0))
        elif before:
            slow.append(before[-1][1])
        else:
            slow.append(after[0][1])
    return samples, slow, len(lines)


def floor_fps(lines):
    samples, _, _ = read_log(lines, 0.0)
    fps = [s[2] for s in samples]
    return statistics.median(fps) if fps else None


# ---------------------------------------------------------------------------
# Report


def table_rows(scenes, samples, slow, floor, first, last, warmup_end):
    rows = []
    for start, end, name in scenes:
        lo, hi = max(start, first), min(end, last)
        if hi <= lo:
            continue
        counted = [s for s in samples if (s[0] + s[1]) / 2 >= warmup_end]
        fps = [s[2] for s in counted if lo <= (s[0] + s[1]) / 2 < hi]
        if not fps:  # a scene shorter than a measurement: the ones overlapping it
            fps = [s[2] for s in counted if s[0] < hi and s[1] > lo]
        slow_here = sum(1 for t in slow if lo <= t < hi and t >= warmup_end)
        median = statistics.median(fps) if fps else None
        worst = min(fps) if fps else None
        ratio = floor / median if (floor and median) else None
        rows.append(dict(scene=name, start=lo, end=hi, median=median, worst=worst, slow=slow_here,
                         ratio=ratio, samples=len(fps)))
    return rows


def fmt(v, spec):
    if v is not None:
        return format(v, spec)
    width = re.match(r"[0-9]*", spec).group(0)
    return format("-", f">{width}") if width else "-"


def print_table(rows, floor, threads):
    name_w = max([len("scene")] + [len(r["scene"]) for r in rows])
    header = (f"{'scene':<{name_w}}  {'show time':>15}  {'median fps':>10}  {'worst fps':>9}  "
              f"{'FPS LESS THAN':>13}  {'x floor':>7}  {'n':>3}  target")
    print(header)
    print("-" * len(header))
    for r in rows:
        ok = r["median"] is not None and r["median"] >= TARGET_FPS and r["slow"] == 0
        span = f"{r['start']:7.2f}-{r['end']:7.2f}"
        print(f"{r['scene']:<{name_w}}  {span:>15}  {fmt(r['median'], '10.1f')}  "
              f"{fmt(r['worst'], '9.1f')}  {r['slow']:13d}  {fmt(r['ratio'], '7.2f')}  "
              f"{r['samples']:3d}  {'ok' if ok else 'MISS'}")
    print("-" * len(header))
    print(f"floor (bare presentation, {threads} threads): {fmt(floor, '.1f')} fps; "
          f"'x floor' is a scene's median frame time over the floor's")


def write_csv(path, rows, floor):
    with open(path, "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["scene", "start", "end", "median_fps", "worst_fps", "fps_less_than",
                    "frame_time_over_floor", "samples"])
        for r in rows:
            w.writerow([r["scene"], f"{r['start']:.2f}", f"{r['end']:.2f}", fmt(r["median"], ".2f"),
                        fmt(r["worst"], ".2f"), r["slow"], fmt(r["ratio"], ".3f"), r["samples"]])
        w.writerow(["floor", "", "", fmt(floor, ".2f"), "", "", "1.000", ""])


def write_plot(out_dir, samples, slow, scenes, floor, first, last):
    data = os.path.join(out_dir, "samples.csv")
    with open(data, "w") as f:
        f.write("from,to,fps\n")
        for a, b, fps in samples:
            f.write(f"{a:.3f},{b:.3f},{fps:.2f}\n")
    slow_data = os.path.join(out_dir, "slow.csv")
    with open(slow_data, "w") as f:
        f.write("time\n")
        for t in slow:
            f.write(f"{t:.3f}\n")
    top = max([s[2] for s in samples] + [floor or 0, TARGET_FPS]) * 1.1
    g = [
        "set terminal pngcairo size 1600,600 font 'DejaVu Sans,10'",
        f"set output '{os.path.join(out_dir, 'bench.png')}'",
        "set datafile separator ','",
        "set key outside bottom center horizontal",
        "set xlabel 'show time (s)'",
        "set ylabel 'frames per second'",
        f"set xrange [{first}:{last}]",
        f"set yrange [0:{top}]",
        "set grid ytics",
    ]
    for start, end, name in scenes:
        if end <= first or start >= last:
            continue
        if start > first:
            g.append(f"set arrow from {start},graph 0 to {start},graph 1 nohead lc rgb '#888888' dt 2")
        label = name.replace('"', "'").replace("\\", "/")
        at = max(start, first)
        g.append(f"set label \"{label}\" at {at},graph 0.98 rotate by 90 right offset 1,0 "
                     "font ',9' tc rgb '#444444'")
    plots = [f"'{data}' skip 1 using 1:3:1:2 with xerrorbars pt 0 lc rgb '#1f77b4' lw 2 title 'fps'",
             f"{TARGET_FPS} with lines lc rgb '#d62728' dt 3 title 'target {TARGET_FPS:g} fps'"]
    if floor:
        plots.append(f"{floor} with lines lc rgb '#2ca02c' dt 4 title 'floor {floor:.0f} fps'")
    if slow:
        plots.append(f"'{slow_data}' skip 1 using 1:({top / 40}) with points pt 9 ps 1.2 "
                     "lc rgb '#d62728' title 'FPS LESS THAN'")
    g.append("plot " + ", ".join(plots))
    script = os.path.join(out_dir, "bench.gnuplot")
    with open(script, "w") as f:
        f.write("\n".join(g) + "\n")
    result = subprocess.run(["gnuplot", script], capture_output=True, text=True)
    if result.returncode != 0:
        print(f"bench: gnuplot failed: {result.stderr.strip()}", file=sys.stderr)


# ---------------------------------------------------------------------------


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--bin", required=True, help="the program")
    ap.add_argument("--data", required=True, help="the generated data directory")
    ap.add_argument("--threads", type=int, default=8, help="software GL threads (default 8)")
    ap.add_argument("--from", dest="first", type=float, default=0.0, help="show time to start at")
    ap.add_argument("--to", dest="last", type=float, default=None,
                    help="show time to stop at (default: the quit keyframe)")
    ap.add_argument("--floor-seconds", type=float, default=10.0, help="length of the floor run")
    ap.add_argument("--warmup", type=float, default=None,
                    help="seconds after a later start that do not count (default 2; 0 from the start)")
    ap.add_argument("--out", default=None, help="output directory (default: build/bench)")
    ap.add_argument("--perf", action="store_true",
                    help="profile the show run with perf record -g into perf.data in the output directory")
    args = ap.parse_args()

    binary = os.path.realpath(args.bin)
    data = os.path.realpath(args.data)
    out_dir = os.path.realpath(args.out or os.path.join(os.path.dirname(binary), "bench"))
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(data, "showrun.script")) as f:
        text = f.read()
    scenes, quit_time = scenes_of(text)
    first = max(0.0, args.first)
    last = quit_time if args.last is None else min(args.last, quit_time)
    if last <= first:
        sys.exit(f"bench: nothing to play between {first:g} s and {last:g} s")
    warmup = args.warmup if args.warmup is not None else (2.0 if first > 0 else 0.0)

    load = os.getloadavg()
    print(f"bench: {binary}, {args.threads} software GL threads, show time {first:g}-{last:g} s, "
          f"load average {load[0]:.1f} on {os.cpu_count()} cores")
    xvfb = Xvfb()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    try:
        print(f"bench: floor run ({args.floor_seconds:g} s of bare presentation) ...", flush=True)
        floor_log = os.path.join(out_dir, "floor.log")
        floor_script = f"0 mainfbo set 1\n{args.floor_seconds:g} quit set 1\n"
        run_program(binary, data, floor_script, xvfb.display, args.threads, floor_log,
                    args.floor_seconds + 180)
        print(f"bench: show run ({last - first:g} s of show time) ...", flush=True)
        show_log = os.path.join(out_dir, "show.log")
        wrapper = ()
        if args.perf:
            wrapper = ("perf", "record", "-g", "-F", "499", "-o", os.path.join(out_dir, "perf.data"), "--")
        status = run_program(binary, data, window_script(text, first, last), xvfb.display,
                             args.threads, show_log, last - first + 240, wrapper)
    finally:
        xvfb.close()
    if status != 0:
        print(f"bench: the show run ended with status {status}; see {show_log}", file=sys.stderr)

    with open(floor_log, errors="replace") as f:
        floor = floor_fps(f.read().splitlines())
    with open(show_log, errors="replace") as f:
        samples, slow, _ = read_log(f.read().splitlines(), first)
    rows = table_rows(scenes, samples, slow, floor, first, last, first + warmup)
    print_table(rows, floor, args.threads)
    excluded = sum(1 for t in slow if t < first + warmup)
    if excluded:
        print(f"({excluded} FPS LESS THAN line(s) in the first {warmup:g} s of the window not counted)")
    total_slow = sum(r["slow"] for r in rows)
    misses = [r["scene"] for r in rows if r["median"] is None or r["median"] < TARGET_FPS or r["slow"]]
    print(f"FPS LESS THAN lines in all: {total_slow}; scenes missing the target "
          f"(median >= {TARGET_FPS:g} fps, no FPS LESS THAN): {', '.join(misses) if misses else 'none'}")
    print(f"load average now {os.getloadavg()[0]:.1f}")
    write_csv(os.path.join(out_dir, "bench.csv"), rows, floor)
    write_plot(out_dir, samples, slow, scenes, floor, first, last)
    print(f"written: {out_dir}/bench.csv, {out_dir}/bench.png, {out_dir}/show.log, {out_dir}/floor.log")
    if args.perf:
        print(f"profile: perf report -i {out_dir}/perf.data --no-children --sort dso,sym")
    return 0 if status == 0 and rows else 1


if __name__ == "__main__":
    sys.exit(main())

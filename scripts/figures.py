#!/usr/bin/env python3
"""Measures the README's figures on this machine and writes them into its tables.

    scripts/figures.py BUILD README      (scripts/figures.sh runs it after building)

Rewrites what lies between the README's markers <!-- figures: NAME --> and <!-- /figures: NAME -->:
`performance` (the performance table, headed by the build type, the core count and the machine's
load), `install` (the installed sizes) and `autoplay` (the autoplayer's 30 days). Every figure is
measured anew by each run: benchmarks as medians with their minimum and maximum over their
repetitions, programs' CPU as utime + stime and their memory as peak or sampled VmRSS, a window
under an X server of the run's own (scripts/window_figures.py).
"""
import json
import os
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import window_figures  # noqa: E402

MIB = 1024 * 1024


def bench(build, name, *args, pin=None):
    """A benchmark's aggregates: {benchmark: {aggregate: (real, cpu, counters)}}."""
    command = [os.path.join(build, "bench", name), "--benchmark_format=json", *args]
    if pin:
        command = ["taskset", "-c", pin, *command]
    out = subprocess.run(command, capture_output=True, text=True, check=True, env=dict(os.environ)).stdout
    results = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") != "aggregate" or b.get("error_occurred"):
            continue
        counters = {k: v for k, v in b.items() if k not in ("name", "run_name", "run_type", "family_index", "per_family_instance_index",
                                                              "repetitions", "repetition_index", "threads", "aggregate_name",
                                                              "aggregate_unit", "iterations", "real_time", "cpu_time", "time_unit")}
        # The benchmark's name with its arguments, without how it was run (repeats, iterations).
        name = "/".join(part for part in b["run_name"].split("/") if ":" not in part and not part.endswith("_time"))
        results.setdefault(name, {})[b["aggregate_name"]] = (b["real_time"], b["cpu_time"], counters, b["time_unit"])
    return results


def spread(agg, unit="ms", cpu=False, scale=1.0, digits=None):
    """'median (min–max) unit' of a benchmark's time."""
    i = 1 if cpu else 0
    values = [agg[k][i] * scale for k in ("median", "min", "max")]
    if digits is None:
        digits = 3 if values[0] < 1 else 2 if values[0] < 10 else 1
    f = lambda v: f"{v:.{digits}f}"
    return f"{f(values[0])} {unit} ({f(values[1])}–{f(values[2])})"


def run_measured(command, env=None):
    """Runs a program: (wall seconds, CPU seconds, peak resident MiB)."""
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"{' '.join(command)} failed")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024


def median(values):
    values = sorted(values)
    return values[len(values) // 2]


def program_figures(build):
    program = os.path.join(build, "undead-wraps")
    figures = {}
    with tempfile.TemporaryDirectory() as data:
        runs = [run_measured([program, "--headless", "--autoplay", "--days", "1", "--seed", "1", "--data-dir", data]) for _ in range(3)]
        figures["day_peak"] = median([r[2] for r in runs])
    with tempfile.TemporaryDirectory() as data:
        runs = [run_measured([program, "--headless", "--frames", "1", "--data-dir", data]) for _ in range(5)]
        figures["menu_peak"] = median([r[2] for r in runs])
        figures["start_wall"] = median([r[0] for r in runs]) * 1000
        figures["start_cpu"] = median([r[1] for r in runs]) * 1000
    with window_figures.Server() as server, tempfile.TemporaryDirectory() as data:
        env = dict(os.environ, DISPLAY=server.display, SDL_AUDIODRIVER="dummy", LIBGL_ALWAYS_SOFTWARE="1")
        runs = [run_measured([program, "--frames", "540", "--data-dir", data], env) for _ in range(3)]
        figures["window_menu_peak"] = median([r[2] for r in runs])
    return figures


def window_cpu(build, scene, seconds=10, runs=3):
    program = os.path.join(build, "undead-wraps")
    shares = [window_figures.measure_cpu(program, scene, seconds)["share_of_a_core"] for _ in range(runs)]
    return median(shares), min(shares), max(shares)


def percent(share):
    return f"{share * 100:.1f} %"


def cpu_cell(figure):
    m, lo, hi = figure
    return f"{percent(m)} of a core ({percent(lo)}–{percent(hi)})"


def installed_sizes(build):
    with tempfile.TemporaryDirectory() as prefix:
        subprocess.run(["cmake", "--install", build, "--prefix", prefix, "--strip"], check=True, capture_output=True)

        def size(*paths, pattern=None):
            total = 0
            for path in paths:
                full = os.path.join(prefix, path)
                if os.path.isfile(full):
                    total += os.path.getsize(full)
                for root, _, files in os.walk(full):
                    for f in files:
                        if pattern is None or re.search(pattern, f):
                            total += os.path.getsize(os.path.join(root, f))
            return total

        assets = "share/games/undead-wraps/assets" if os.path.isdir(os.path.join(prefix, "share/games/undead-wraps")) else None
        if not assets:
            found = [r for r, d, f in os.walk(prefix) if os.path.basename(r) == "assets"]
            assets = os.path.relpath(found[0], prefix)
        whole = size("")
        program = size("bin/undead-wraps")
        art = size(os.path.join(assets, "art"))
        pictures = sum(len([f for f in files if f.endswith(".png")]) for _, _, files in os.walk(os.path.join(prefix, assets, "art")))
        sounds = size(os.path.join(assets, "sound"))
        fonts = size(os.path.join(assets, "fonts"))
        return {"program": program, "art": art, "pictures": pictures, "sounds": sounds, "fonts": fonts,
                "rest": whole - program - art - sounds - fonts, "whole": whole}


def autoplay_days(build):
    program = os.path.join(build, "undead-wraps")
    with tempfile.TemporaryDirectory() as data:
        out = subprocess.run([program, "--headless", "--autoplay", "--days", "30", "--seed", "1", "--data-dir", data],
                             capture_output=True, text=True, check=True).stdout
    rows = []
    pattern = re.compile(r"day (\d+): (\d+) customers arrived, (\d+) served, (\d+) angry; takings (\d+), balance (\d+)(.*)")
    for line in out.splitlines():
        m = pattern.match(line)
        if not m:
            continue
        notes, bought = [], []
        for part in [p.strip() for p in m.group(7).split(";") if p.strip()]:
            if part.startswith("bought "):
                for item in part[len("bought "):].split(", "):
                    name, level, price = re.match(r"(.+) level (\d+) for (\d+)", item).groups()
                    bought.append(f"{name} → {level} ({price})")
            elif part.startswith("thieves "):
                beaten, came = re.match(r"thieves (\d+) of (\d+) beaten", part).groups()
                notes.append("thief beaten" if came == beaten == "1" else f"{came} thieves beaten" if came == beaten else
                             f"{beaten} of {came} thieves beaten")
            elif part.endswith("came too late to serve"):
                notes.append(part.replace(" came too late to serve", " too late"))
            else:
                notes.append(part)
        rows.append((*m.groups()[:6], "; ".join(notes), ", ".join(bought)))
    return rows


def replace_between(text, name, body):
    start, end = f"<!-- figures: {name} -->", f"<!-- /figures: {name} -->"
    pattern = re.compile(re.escape(start) + r".*?" + re.escape(end), re.S)
    if not pattern.search(text):
        raise SystemExit(f"README has no markers for {name}")
    return pattern.sub(lambda _: f"{start}\n{body}\n{end}", text)


def measure(build, cores):
    m = {"load": os.getloadavg()[0]}
    m["world"] = bench(build, "world_bench")
    os.environ["UNDEAD_WRAPS_BENCH_DIR"] = "/dev/shm"
    m["progress"] = bench(build, "progress_bench")
    m["store"] = bench(build, "store_bench")
    del os.environ["UNDEAD_WRAPS_BENCH_DIR"]
    m["progress_disk"] = bench(build, "progress_bench", "--benchmark_filter=ChangeAndSave")
    m["day"] = bench(build, "day_bench")
    m["render"] = bench(build, "render_bench")
    m["render_one"] = bench(build, "render_bench", "--benchmark_filter=KitchenFrameSoftware", pin="0")
    m["scenes_many"] = bench(build, "scene_bench", pin=f"0-{min(cores, 8) - 1}")
    m["scenes_one"] = bench(build, "scene_bench", pin="0")
    m["start"] = bench(build, "start_bench", "--benchmark_filter=Headless")
    with window_figures.Server() as server:
        os.environ["DISPLAY"] = server.display
        m["start_window"] = bench(build, "start_bench", "--benchmark_filter=InAWindow")
        del os.environ["DISPLAY"]
    print("figures: benchmarks done", file=sys.stderr)
    m["programs"] = program_figures(build)
    m["cpu"] = {scene: window_cpu(build, scene) for scene in ("paused", "hidden", "menu", "store", "playing")}
    print("figures: the window's CPU done", file=sys.stderr)
    m["trips"] = window_figures.measure_trips(os.path.join(build, "undead-wraps"), 6)
    if not m["trips"]["alive"]:
        raise SystemExit("the program ended during the round trips")
    m["sizes"] = installed_sizes(build)
    m["days"] = autoplay_days(build)
    return m


def main():
    build, readme = sys.argv[1], sys.argv[2]
    cache = open(os.path.join(build, "CMakeCache.txt")).read()
    build_type = re.search(r"CMAKE_BUILD_TYPE:STRING=(\w*)", cache).group(1) or "no build type"
    cores = len(os.sched_getaffinity(0))
    print(f"figures: a {build_type} build, {cores} cores, load {os.getloadavg()[0]:.1f}", file=sys.stderr)

    # FIGURES_KEEP=FILE keeps the measurements in FILE and takes them from there when it exists:
    # for working on the tables without measuring everything again.
    kept = os.environ.get("FIGURES_KEEP")
    if kept and os.path.exists(kept):
        m = json.load(open(kept))
    else:
        m = measure(build, cores)
        if kept:
            json.dump(m, open(kept, "w"))
    world, progress, store, progress_disk, day = m["world"], m["progress"], m["store"], m["progress_disk"], m["day"]
    render, render_one, scenes_many, scenes_one = m["render"], m["render_one"], m["scenes_many"], m["scenes_one"]
    start, start_window, programs, cpu, trips = m["start"], m["start_window"], m["programs"], m["cpu"], m["trips"]
    sizes, day_rows, load = m["sizes"], m["days"], m["load"]
    many_keys = {k: v for k, v in progress.items() if k.startswith("BM_ParseManyKeys")}
    day_agg = day["BM_BusiestDay"]
    peak_mb = day_agg["max"][2].get("peak_MB", 0)
    kitchen_one = render_one["BM_KitchenFrameSoftware"]
    engine_sdl, floor_sdl = render["BM_KitchenFrameSdlEngine"]["median"][0], render["BM_KitchenFrameSdlFloor"]["median"][0]
    ratio = {k: scenes_many[k]["median"][1] / scenes_one[k]["median"][1] for k in scenes_one}
    many = min(cores, 8)

    def cpu_ratio_cell():
        return ", ".join(f"{label} {ratio[key]:.2f} ×" for key, label in
                         (("BM_KitchenPlaying", "kitchen playing"), ("BM_KitchenPaused", "paused"), ("BM_Menu", "menu")))

    worst_change = max(trips["changes"], key=lambda c: c["above_larger"])
    rows = [
        ("One frame step: 1,000 active components, 200 running tweens, 100 colliders (10 triggers)", "≤ 0.2 ms",
         spread(world["BM_FrameStep"]), "`build/bench/world_bench` (BM_FrameStep)"),
        ("Loading that scene", "—", spread(world["BM_SceneLoad"]), "`build/bench/world_bench` (BM_SceneLoad)"),
        ("`LoadData` (read and parse the save) with the shipped catalogue", "≤ 0.1 ms", spread(progress["BM_LoadData"], scale=1e-3, unit="ms"),
         "`UNDEAD_WRAPS_BENCH_DIR=/dev/shm build/bench/progress_bench`"),
        ("One change-and-save (load, change, write crash-safely)", "≤ 0.1 ms",
         f"{spread(progress['BM_ChangeAndSave'], scale=1e-3)} on a RAM disk; {spread(progress_disk['BM_ChangeAndSave'], scale=1e-3)} on this machine's disk",
         "the same; without the variable it measures the disk"),
        ("A whole 248-second day at the busiest settings (day 50: four counter points, every customer type, everything bought, basketballs and jumpers), played by the autoplayer",
         "< 1 s", spread(day_agg, unit="s", scale=1e-3), "`build/bench/day_bench`"),
        ("Parsing a hostile 1.2 MB save of 64k keys (the parser is linear: 16k keys take "
         f"{many_keys['BM_ParseManyKeys/16384']['median'][0]:.1f} ms)", "well under 100 ms",
         spread(many_keys["BM_ParseManyKeys/65536"]), "`build/bench/progress_bench --benchmark_filter=ParseManyKeys`"),
        ("One store frame with every item button and the boss entry, an item picked, the balance read from the save", "well under 1 ms",
         spread(store["BM_StoreFrame"], scale=1e-3), "`UNDEAD_WRAPS_BENCH_DIR=/dev/shm build/bench/store_bench`"),
        ("A frame of 300 sprites and 50 texts at 1280×720, software renderer", "≤ 4 ms median",
         f"{spread(render['BM_KitchenFrameSoftware'])}; on one core {spread(kitchen_one)}",
         "`build/bench/render_bench` (BM_KitchenFrameSoftware; on one core under `taskset -c 0`)"),
        ("The same frame through SDL's own (software) renderer: by the engine, against its draw list sent straight to SDL with its sprite call (the floor)",
         "—", f"{engine_sdl:.1f} ms against {floor_sdl:.1f} ms: the engine costs {engine_sdl / floor_sdl:.2f} × the floor",
         "`build/bench/render_bench --benchmark_filter=Sdl` (BM_KitchenFrameSdlEngine / BM_KitchenFrameSdlFloor, medians)"),
        (f"A frame of the game's own scenes drawn in software at 1280×720 (the window's path without a GPU), on {many} cores", "—",
         f"kitchen playing {spread(scenes_many['BM_KitchenPlaying'])}, standing paused {spread(scenes_many['BM_KitchenPaused'])}, "
         f"menu {spread(scenes_many['BM_Menu'])}", f"`taskset -c 0-{many - 1} build/bench/scene_bench`"),
        (f"The CPU of those frames on {many} cores against one core (the process's utime + stime a frame, medians)", "≤ 1.1 ×",
         cpu_ratio_cell(), f"`taskset -c 0-{many - 1}` and `taskset -c 0` of `build/bench/scene_bench` (the CPU column)"),
        ("Peak resident memory, one headless autoplayed day (seed 1)", "≤ 80 MB", f"{programs['day_peak']:.1f} MiB",
         "`build/undead-wraps --headless --autoplay --days 1 --seed 1 --data-dir D` (ru_maxrss, median of 3)"),
        ("Peak resident memory, the busiest day in the day benchmark", "—", f"{peak_mb:.1f} MiB", "`build/bench/day_bench` (counter `peak_MB`)"),
        ("Peak resident memory, the menu only", "≤ 40 MB", f"{programs['menu_peak']:.1f} MiB",
         "`build/undead-wraps --headless --frames 1 --data-dir D` (median of 5)"),
        ("Peak resident memory, the menu in a 1280×720 window (Xvfb, where GL is only Mesa's software rasteriser: the game draws with its own)",
         "≤ 120 MB", f"{programs['window_menu_peak']:.1f} MiB", "`LIBGL_ALWAYS_SOFTWARE=1 build/undead-wraps --frames 540 --data-dir D` on Xvfb (median of 3)"),
        ("CPU of the kitchen standing paused in that window, with the focus, over 10 s", "≤ 2 % of a core", cpu_cell(cpu["paused"]),
         "`scripts/window_figures.py build/undead-wraps cpu paused` (utime + stime of `/proc/PID/stat`; median, least and most of 3)"),
        ("The same, the window hidden (unmapped)", "≤ 2 % of a core", cpu_cell(cpu["hidden"]), "`... cpu hidden`"),
        ("CPU of the menu standing in that window, over 10 s", "≤ 5 % of a core", cpu_cell(cpu["menu"]), "`... cpu menu`"),
        ("CPU of the store standing (its keeper's idle flip-book turns every 0.6 s: drawn then, and only then)", "≤ 5 % of a core",
         cpu_cell(cpu["store"]), "`... cpu store`"),
        ("CPU of a day being played in that window (drawn at 90 frames a second)", "≤ 25 % of a core (before)", cpu_cell(cpu["playing"]), "`... cpu playing`"),
        ("Resident memory of the menu after six round trips menu, store, menu, kitchen, pause, menu, against its first visit", "within 10 %",
         f"{trips['menu_last']:.1f} MiB against {trips['menu_first']:.1f} MiB ({trips['menu_growth_percent']:+.1f} %)",
         "`scripts/window_figures.py build/undead-wraps trips` (VmRSS of `/proc/PID/status`, sampled every 20 ms)"),
        ("Each scene change's peak above the larger of the two scenes' levels", "≤ 5 MiB",
         f"at most {worst_change['above_larger']:.1f} MiB ({worst_change['from']} to {worst_change['to']}); steady levels: "
         + ", ".join(f"{k} {v:.1f} MiB" for k, v in trips["steady"].items()), "the same"),
        ("Start to the first drawn menu frame, headless (world, content, menu built, one frame drawn)", "—",
         spread(start["BM_StartToFirstMenuFrameHeadless"]), "`build/bench/start_bench` (BM_StartToFirstMenuFrameHeadless)"),
        ("Start to the first drawn menu frame in a window (Xvfb), window opened", "—",
         spread(start_window["BM_StartToFirstMenuFrameInAWindow"]) if "BM_StartToFirstMenuFrameInAWindow" in start_window else "no display",
         "`DISPLAY=:N build/bench/start_bench` (BM_StartToFirstMenuFrameInAWindow)"),
        ("The whole program, started to exit, headless menu of one frame", "—",
         f"{programs['start_wall']:.0f} ms wall, {programs['start_cpu']:.0f} ms of CPU", "`build/undead-wraps --headless --frames 1 --data-dir D` (median of 5)"),
    ]
    table = [f"Measured by `scripts/figures.sh` on {time.strftime('%Y-%m-%d')}: a {build_type} build on {cores} cores "
             f"(load average {load:.1f} at the start; benchmarks as median (least–most) of their repetitions).", "",
             "| What | Goal | Measured | Command |", "|---|---|---|---|"]
    table += [f"| {a} | {b} | {c} | {d} |" for a, b, c, d in rows]

    mib = lambda b: f"{b / MIB:.2f} MiB"
    install = ["| What | Now |", "|---|---|",
               f"| The program (`bin/undead-wraps`, stripped) | {mib(sizes['program'])} |",
               f"| Art ({sizes['pictures']} PNGs) | {mib(sizes['art'])} |",
               f"| Sounds and music | {mib(sizes['sounds'])} |",
               f"| The font and its licences | {mib(sizes['fonts'])} |",
               f"| Icons, desktop entry, AppStream, manual page, documents, the manifest | {mib(sizes['rest'])} |",
               f"| **The whole install** | **{mib(sizes['whole'])} ({sizes['whole'] / 1e6:.2f} MB)** |"]

    days = ["| Day | Arrived | Served | Angry | Takings | Balance | Notes | Bought after the day |", "|---|---|---|---|---|---|---|---|"]
    days += ["| " + " | ".join(row) + " |" for row in day_rows]

    text = open(readme, encoding="utf-8").read()
    text = replace_between(text, "performance", "\n".join(table))
    text = replace_between(text, "install", "\n".join(install))
    text = replace_between(text, "autoplay", "\n".join(days))
    open(readme, "w", encoding="utf-8").write(text)
    print(f"figures: {readme} rewritten", file=sys.stderr)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Runs two builds of the program over the same generated design files with
every command and option, and reports any output that differs.

Usage: compare_outputs.py OLD_BINARY NEW_BINARY [FILES] [SEED]
The design files are drawn from SEED, so a run can be repeated exactly."""
import concurrent.futures
import json
import os
import random
import subprocess
import sys
import tempfile

COMMANDS = [
    ["calc"], ["calc", "--json"], ["calc", "--windings"], ["calc", "--windings", "--full-load"],
    ["calc", "--json", "--full-load"], ["cores"], ["cores", "--json"], ["cores", "--all", "--json"],
    ["cores", "--all", "--max-drop", "10"], ["cores", "--full-load", "--shape", "window"],
    ["capacity"], ["capacity", "--json"], ["capacity", "--max-drop", "10"],
    ["capacity", "--json", "--max-drop", "3"], ["capacity", "--full-load", "--max-drop", "25"],
    # The heat: with the steel's data, and refused without it.
    ["cores", "--max-rise", "50"], ["cores", "--all", "--json", "--max-rise", "30", "--max-drop", "15"],
    ["capacity", "--max-rise", "40"], ["capacity", "--json", "--max-rise", "20", "--max-drop", "10"],
    ["capacity", "--full-load", "--max-rise=60"],
]
STEELS = ["Э41,Э43", "Э310 из пластин", "Э310 ленточный"]
GRADES = ["M400-50A", "M270-35A", "M800-65A", "M1000-100A", "M111-30P", "M140-35S"]


def number(rng, low, high, decimals):
    return f"{rng.uniform(low, high):.{decimals}f}".rstrip("0").rstrip(".") or "0"


def design(rng, cores):
    lines = []
    core = rng.choice(cores)
    window = not core.startswith(("ОЛ", "ОЛЛ"))
    if rng.random() < 0.1:
        lines.append(f"window = Ш {number(rng, 8, 40, 1)} {number(rng, 8, 80, 1)} "
                     f"{number(rng, 5, 30, 1)} {number(rng, 10, 60, 1)}")
        window = True
    elif rng.random() < 0.05:
        lines.append(f"ring = ОЛ {number(rng, 10, 60, 1)} {number(rng, 70, 130, 1)} {number(rng, 5, 40, 1)}")
        window = False
    else:
        lines.append(f"core = {core}")
    if rng.random() < 0.2:
        lines.append(f"bm = {number(rng, 0.5, 1.7, 2)}")
    else:
        lines.append(f"steel = {rng.choice(STEELS)}")
    if rng.random() < 0.3:
        lines.append(f"frequency = {rng.choice(['50', '60', '400', number(rng, 20, 1000, 1)])}")
    if rng.random() < 0.2:
        lines.append(f"lamination = {rng.choice(['0.35', '0.5', '0.1'])}")
    if rng.random() < 0.3:
        lines.append(f"primary = {rng.choice(['110', '127', '240', number(rng, 5, 400, 2)])}")
    if rng.random() < 0.15:
        lines.append(f"current_density = {number(rng, 0.5, 20, 2)}")
    count = rng.choice([1, 1, 1, 2, 2, 3, 4, 6, 10]) if rng.random() < 0.97 else rng.choice([30, 98])
    # Some files repeat currents, as windings of one current share their wire steps.
    repeat = rng.random() < 0.3
    currents = []
    for _ in range(count):
        high = rng.choice([400, 60, 30]) / count ** 0.5
        voltage = number(rng, 0.2, high, rng.choice([0, 1, 2, 3]))
        if repeat and currents and rng.random() < 0.7:
            current = rng.choice(currents)
        else:
            current = number(rng, 0, high / 20, rng.choice([1, 2, 3, 4]))
        currents.append(current)
        lines.append(f"secondary = {voltage} {current}")
    if window and rng.random() < 0.4:
        lines.append(f"bobbin = {number(rng, 0.5, 2.5, 1)}")
        if rng.random() < 0.5:
            lines.append("wire = " + " ".join(number(rng, 0.05, 2.5, 2) for _ in range(count + 1)))
        if rng.random() < 0.3:
            lines.append(f"layer = {number(rng, 0.02, 0.3, 2)}")
        if rng.random() < 0.3:
            lines.append(f"insulation = {number(rng, 0.1, 1, 2)}")
    if rng.random() < 0.5:
        steel_data(rng, lines)
    return "\n".join(lines) + "\n"


# The steel's loss, by a grade or a measured point, and what shapes the heat.
def steel_data(rng, lines):
    if rng.random() < 0.5:
        lines.append(f"grade = {rng.choice(GRADES)}")
    else:
        frequency = f" {rng.choice(['50', '60', '400'])}" if rng.random() < 0.4 else ""
        lines.append(f"loss = {number(rng, 0.5, 8, 2)} {number(rng, 1, 1.8, 2)}{frequency}")
    if rng.random() < 0.3:
        lines.append(f"loss_exponents = {number(rng, 1, 2, 2)} {number(rng, 1.5, 2.5, 2)}")
    if rng.random() < 0.3:
        lines.append(f"building_factor = {number(rng, 1, 2, 2)}")
    if rng.random() < 0.3:
        lines.append(f"ambient = {rng.choice(['-20', '0', '25', '40', number(rng, -60, 80, 1)])}")


def run(binary, args, path):
    done = subprocess.run([binary] + args + [path], capture_output=True, timeout=600)
    return done.returncode, done.stdout, done.stderr


def main():
    old, new = sys.argv[1], sys.argv[2]
    files = int(sys.argv[3]) if len(sys.argv) > 3 else 300
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 27)
    probe = tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False)
    probe.write("secondary = 12 2\n")
    probe.close()
    cores = [c["core"] for c in json.loads(run(old, ["cores", "--all", "--json"], probe.name)[1])["cores"]]
    os.unlink(probe.name)
    work = tempfile.mkdtemp(prefix="vitkomer-compare.")
    paths = []
    for i in range(files):
        path = os.path.join(work, f"design{i:03}.txt")
        with open(path, "w") as f:
            f.write(design(rng, cores))
        paths.append(path)
    jobs = [(path, args) for path in paths for args in COMMANDS]
    differ = 0
    codes = {}
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 4) as pool:
        results = pool.map(lambda job: (job, run(old, job[1], job[0]), run(new, job[1], job[0])), jobs)
        for (path, args), a, b in results:
            codes[a[0]] = codes.get(a[0], 0) + 1
            if a != b:
                differ += 1
                print("DIFFERS:", " ".join(args), path)
    print(f"{len(paths)} design files, {len(jobs)} runs each binary, exit codes {dict(sorted(codes.items()))}: "
          f"{differ} differ; files in {work}")
    sys.exit(1 if differ else 0)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Makes the roulette table's six recorded ball runs (src/roulette/RecordedRuns.cpp).

Each run is the ball's place at every 0.02 s physics step in the wheel's frame (y up, yaw clockwise seen from
above, x to the right and z up the view), with the strikes heard on the way. A run circles on the outer track,
strikes the wheel's base diamond, falls inward over the dividers and comes to rest in a pocket, then turns with
the wheel. The figures every run must keep (its first two points, its last point, the step of the first strike,
its length, its strikes by kind, its first and last strike, its net travel) are the table below; the rest is
drawn from a fixed seed, so the file is the same on every run of this program.

    /usr/bin/python3 tools/roulette/make_runs.py > src/roulette/RecordedRuns.cpp
"""
import math
import random
import struct
import sys

STEP = 0.02
TRACK_R, TRACK_Y = 17.55, 69.13

# num, points, returnNumber, wheel speed, diamond step, (poly, wood, receiver), last sound, travel (turns),
# point 0, point 1, last point
RUNS = [
    (1, 326, 28, -80, 168, (6, 3, 5), "receiver:0.1743964:5.219996", 1.03,
     (-17.548, 69.13, -0.267), (-17.511, 69.153, 0.835), (-11.224, 66.734, 1.887)),
    (2, 426, 26, -60, 243, (6, 3, 3), "receiver:0.1660987:6.999994", 2.10,
     (-17.55, 69.13, -0.074), (-17.501, 69.152, 1.028), (-9.089, 66.764, 6.756)),
    (3, 422, 8, -60, 194, (6, 9, 4), "receiver:0.1687835:7.179994", 1.61,
     (-17.55, 69.13, -0.085), (-17.502, 69.152, 1.016), (8.882, 66.767, -7.287)),
    (4, 525, 14, -60, 269, (9, 19, 4), "receiver:0.1276698:8.500005", 2.11,
     (-17.51, 69.13, -1.188), (-17.534, 69.145, -0.086), (-9.187, 66.747, 6.626)),
    (5, 471, 5, -60, 294, (5, 4, 2), "receiver:0.1074746:7.599994", 2.53,
     (-17.55, 69.13, -0.077), (-17.501, 69.152, 1.024), (11.194, 66.764, -2.317)),
    (6, 631, 33, -60, 395, (8, 15, 3), "receiver:0.1034159:10.28005", 3.23,
     (-17.549, 69.13, -0.187), (-17.507, 69.153, 0.915), (-1.293, 66.767, 11.199)),
]


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def g7(x):
    """A 32-bit float as the recorder writes it: 7 significant digits, trailing zeros dropped."""
    return "%.7g" % f32(x)


def counter_times(n):
    """The recorder's clock after each step: 0.02 added up in single precision."""
    times, t = [0.0], 0.0
    for _ in range(n):
        t = f32(t + f32(STEP))
        times.append(t)
    return times


def azimuth(p):
    return math.degrees(math.atan2(p[0], p[2]))


def place(az, r, y):
    a = math.radians(az)
    return (r * math.sin(a), y, r * math.cos(a))


def make_run(spec, rng):
    num, count, ret, wheel, diamond, kinds, last_sound, travel, p0, p1, pend = spec
    times = counter_times(count + 1)
    assert g7(times[diamond]) == {1: "3.359998", 2: "4.859996", 3: "3.879997", 4: "5.379996", 5: "5.879995",
                                  6: "7.899993"}[num], (num, g7(times[diamond]))
    last_time = last_sound.split(":")[2]
    rest = next(k for k in range(diamond, count) if g7(times[k]) == last_time)

    az0, az1, azend = azimuth(p0), azimuth(p1), azimuth(pend)
    total = azend - az0
    total += 360 * round((travel * 360 - total) / 360)
    assert abs(total / 360 - travel) < 0.005, (num, total / 360)
    w = wheel * STEP  # degrees of yaw per step with the wheel
    r_end, y_end = math.hypot(pend[0], pend[2]), pend[1]

    # Steps 1..diamond circle the track, slowing by the recorder's 0.004 degrees per second each step; from the
    # strike to the rest the turn goes over to the wheel's with a time constant found so the travel comes out.
    omega1 = az1 - az0
    track = [omega1 - 0.004 * STEP * (k - 1) for k in range(1, diamond + 1)]
    riding = w * (count - 1 - rest)

    def fall(tau):
        od = track[-1]
        return [w + (od - w) * math.exp(-(k - diamond) / tau) for k in range(diamond + 1, rest + 1)]

    need = total - sum(track) - riding
    lo, hi = 0.05, 400.0
    for _ in range(200):
        mid = (lo + hi) / 2
        if sum(fall(mid)) < need:
            lo = mid
        else:
            hi = mid
    falling = fall((lo + hi) / 2)
    assert abs(sum(falling) - need) < 1e-6, (num, sum(falling), need)
    steps = track + falling  # the turn into points 1..rest

    az = [az0]
    for d in steps:
        az.append(az[-1] + d)
    az = az[: rest + 1]
    for k in range(rest + 1, count):
        az.append(az[-1] + w)

    pts = [p0, p1]
    wobble = rng.uniform(0, math.pi)
    for k in range(2, count):
        if k <= diamond:
            r = TRACK_R + 0.01 * math.sin(wobble + k * 0.3)
            y = TRACK_Y + 0.045 + 0.04 * math.sin(wobble + k * 0.21)
        elif k < rest:
            u = (k - diamond) / (rest - diamond)
            settle = math.exp(-(k - diamond) / 9.0)
            bounce = abs(math.sin((k - diamond) * 0.45)) * 1.6 * math.exp(-(k - diamond) / 14.0)
            r = r_end + (TRACK_R - r_end) * settle + 0.12 * math.sin(k * 0.9) * (1 - u) * (1 - settle)
            y = y_end + (TRACK_Y - y_end) * settle + bounce * (1 - u)
            # The last steps of the fall close on the resting place.
            close = max(0.0, (k - rest + 6) / 6.0)
            r = r + (r_end - r) * close
            y = y + (y_end - y) * close
        else:
            r, y = r_end, y_end
        pts.append(place(az[k], min(r, 17.6), max(66.61, min(y, 71.9))))
    pts[-1] = pend

    # Strikes: the diamond, then the dividers and pocket floors in between, and the last receiver.
    poly, wood, receiver = kinds
    names = ["poly"] * poly + ["wood"] * wood + ["receiver"] * (receiver - 1)
    rng.shuffle(names)
    polys = [n for n in names if n == "poly"]
    others = [n for n in names if n != "poly"]
    names = polys[: poly // 2] + others[: len(others) // 2] + polys[poly // 2:] + others[len(others) // 2:]
    at = sorted(rng.randint(diamond + 2, rest - 1) for _ in names)
    sounds = ["Diamond:1:" + g7(times[diamond])]
    for name, k in zip(names, at):
        speed = rng.uniform(3.2, 26.0) if name != "receiver" else rng.uniform(3.0, 9.0)
        vol = min(1.0, speed / (30.0 if name == "receiver" else 20.0))
        sounds.append("%s:%s:%s" % (name, g7(vol), g7(times[k])))
    sounds.append(last_sound)
    return {"num": num, "wheel": wheel, "time": count * STEP, "ret": ret, "points": pts, "sounds": sounds}


def main():
    rng = random.Random(9006)
    runs = [make_run(spec, rng) for spec in RUNS]
    out = sys.stdout
    out.write("// Made by tools/roulette/make_runs.py; change that program, not this file.\n")
    out.write("#include \"roulette/RecordedRuns.h\"\n\nnamespace Roulette {\n\n")
    out.write("// The tables keep one point of a run to a line, as the recorder lists them.\n"
              "// clang-format off\nnamespace {\n\n")
    for run in runs:
        out.write("constexpr float POINTS_%d[] = {\n" % run["num"])
        for p in run["points"]:
            out.write("    %.3ff, %.3ff, %.3ff,\n" % p)
        out.write("};\n\nconstexpr const char* SOUNDS_%d[] = {\n" % run["num"])
        for s in run["sounds"]:
            out.write("    \"%s\",\n" % s)
        out.write("};\n\n")
    out.write("constexpr RecordedRun RUNS[] = {\n")
    for run in runs:
        n = run["num"]
        out.write("    {%ff, %sf, %d, POINTS_%d, %d, SOUNDS_%d, %d},\n" % (
            run["wheel"], g7(run["time"]) if "." in g7(run["time"]) else g7(run["time"]) + ".0", run["ret"], n,
            len(run["points"]), n, len(run["sounds"])))
    out.write("};\n\n}  // namespace\n// clang-format on\n\n")
    out.write("const RecordedRun* RecordedRuns::run(int num) {\n")
    out.write("    return num >= 1 && num <= COUNT ? &RUNS[num - 1] : nullptr;\n}\n\n}  // namespace Roulette\n")


if __name__ == "__main__":
    main()

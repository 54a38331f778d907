#!/usr/bin/env python3
"""Writes the fixture cave tests/fixtures/caves/blue: a survey sheet with a winding main passage
and two side passages, a profile model of rings around the stations joined by triangle strips,
and a tube model along the same stations. Deterministic; run it again to regenerate."""
import math
import os
import random
import sys

random.seed(1966)
out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "tests", "fixtures", "caves", "blue")
os.makedirs(out, exist_ok=True)


def walk(start, count, bearing, prefix):
    """Shots of one passage from the station `start` (name, (east, north, up))."""
    shots, stations = [], [start]
    name, (e, n, u) = start
    for i in range(1, count + 1):
        bearing = (bearing + random.uniform(-25, 25)) % 360
        incl = random.uniform(-12, 12) if random.random() > 0.1 else random.uniform(-55, 55)
        length = random.uniform(3, 9)
        b, c = math.radians(bearing), math.radians(incl)
        e += math.cos(c) * math.sin(b) * length
        n += math.cos(c) * math.cos(b) * length
        u += math.sin(c) * length
        to = f"{prefix}{i}"
        shots.append((name, to, length, incl, bearing))
        name = to
        stations.append((to, (e, n, u)))
    return shots, stations


main_shots, main = walk(("0", (0.0, 0.0, 0.0)), 110, 60, "")
side_a_shots, side_a = walk(main[35], 30, 150, "a")
side_b_shots, side_b = walk(main[80], 25, 330, "b")
passages = [main, side_a, side_b]

with open(os.path.join(out, "daten.txt"), "w") as f:
    f.write("Hoehlenname: Blue Cave\nkommando: messung sunto\n")
    f.write("# von nach laenge neigung richtung\n")
    for s in main_shots + side_a_shots + side_b_shots:
        f.write("%s %s %.2f %.1f %.1f\n" % s)

RING = 8
points, strips = [], []
for passage in passages:
    first_ring = None
    for k, (_, (e, n, u)) in enumerate(passage):
        a = passage[max(k - 1, 0)][1]
        b = passage[min(k + 1, len(passage) - 1)][1]
        dx, dy = b[0] - a[0], b[1] - a[1]
        h = math.hypot(dx, dy) or 1.0
        side = (dy / h, -dx / h)  # horizontal, across the passage
        width = random.uniform(1.0, 3.0)
        height = random.uniform(0.8, 2.2)
        ring = len(points)
        for j in range(RING):
            t = 2 * math.pi * j / RING
            w, z = math.cos(t) * width, math.sin(t) * height
            points.append((100 * (e + side[0] * w), 100 * (n + side[1] * w), 100 * (u + z)))
        if first_ring is not None:
            strip = []
            for j in range(RING + 1):
                strip += [first_ring + j % RING, ring + j % RING]
            strips.append(strip)
        first_ring = ring



def write_vtk(f, title, points, section, cells):
    """The VTK legacy text of a poly data set: its points (cm) and one cell section."""
    f.write("# vtk DataFile Version 3.0\n%s\nASCII\nDATASET POLYDATA\n" % title)
    f.write("POINTS %d float\n" % len(points))
    for p in points:
        f.write("%.1f %.1f %.1f\n" % p)
    f.write("%s %d %d\n" % (section, len(cells), sum(len(c) + 1 for c in cells)))
    for c in cells:
        f.write(" ".join(str(v) for v in [len(c)] + c) + "\n")


with open(os.path.join(out, "profile.vtk"), "w") as f:
    write_vtk(f, "Blue Cave profile", points, "TRIANGLE_STRIPS", strips)

tube_points, polylines, diameters = [], [], []
for passage in passages:
    line = []
    for _, (e, n, u) in passage:
        line.append(len(tube_points))
        tube_points.append((100 * e, 100 * n, 100 * u))
        diameters.append(random.uniform(150, 450))
    polylines.append(line)

with open(os.path.join(out, "tube.vtk"), "w") as f:
    write_vtk(f, "Blue Cave tubes", tube_points, "LINES", polylines)
    f.write("POINT_DATA %d\nSCALARS diameter float 1\nLOOKUP_TABLE default\n" % len(tube_points))
    for i in range(0, len(diameters), 9):
        f.write(" ".join("%.1f" % d for d in diameters[i:i + 9]) + "\n")

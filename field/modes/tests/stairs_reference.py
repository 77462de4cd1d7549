#!/usr/bin/env python3
"""Expected figures of a synthetic staircase, worked out from its description alone.

Reads the description (the generator's parameters and the stairs parameters) as JSON on
standard input and prints the heights, step stations, average going, average rise, and the
tread and riser margins with the rises and goings they imply, as JSON.
"""
import json
import math
import sys

import numpy as np

NOT_SET = -9999.0


def wobble(k, amplitude):
    return amplitude * math.sin(k * 12.9898 + 0.5)


def main():
    d = json.load(sys.stdin)
    p = d["parameters"]
    n = d["steps"]
    rise, going, width = d["rise"], d["going"], d["width"]
    skipped = set(d["skippedTops"])
    front_y = np.array([i * going + wobble(100 + i, d["irregularity"]) for i in range(n)])

    # Heights: length-weighted midpoints of the top polyline's two segments.
    heights = []
    for i in range(n):
        if i in skipped:
            heights.append(NOT_SET)
            continue
        y = front_y[i]
        pts = np.array([[100, y + 50, (i + 1) * rise + wobble(i * 10 + 0, d["noise"])],
                        [width - 100, y + 60, (i + 1) * rise + wobble(i * 10 + 1, d["noise"])],
                        [width - 150, y + going * 0.6, (i + 1) * rise + wobble(i * 10 + 2, d["noise"])]])
        seg = pts[1:] - pts[:-1]
        lengths = np.linalg.norm(seg, axis=1)
        mids = (pts[1:] + pts[:-1]) / 2
        heights.append(float((mids[:, 2] * lengths).sum() / lengths.sum()))

    def interpolated(i):
        if heights[i] != NOT_SET:
            return heights[i]
        a, ha = -1, 0.0
        for j in range(i - 1, -1, -1):
            if heights[j] != NOT_SET:
                a, ha = j, heights[j]
                break
        for j in range(i + 1, n):
            if heights[j] != NOT_SET:
                return (heights[j] - ha) / (j - a) * (i - a) + ha
        if a >= 0:
            return ha + (i - a) * p["rise"]
        return p["bottomFloorOffset"] + (i + 1) * p["rise"]

    # The walk line as a function of the station from its drawn start.
    y0, y1 = -600.0, (n - 1) * going + 600.0
    xm = width / 2
    radius = d["walkRadius"]
    reversed_walk = d["reversedWalk"]
    if radius > 0:
        cy, cx = (y0 + y1) / 2, xm + radius
        phi0 = math.asin(((y1 if reversed_walk else y0) - cy) / radius)
        sign = -1.0 if reversed_walk else 1.0

        def point(s):
            phi = phi0 + sign * s / radius
            return np.array([cx - radius * math.cos(phi), cy + radius * math.sin(phi)])

        def station_of_y(y):
            return sign * (math.asin((y - cy) / radius) - phi0) * radius
    else:
        start = y1 if reversed_walk else y0
        sign = -1.0 if reversed_walk else 1.0

        def point(s):
            return np.array([xm, start + sign * s])

        def station_of_y(y):
            return sign * (y - start)

    stations = [station_of_y(y) for y in front_y]
    mirror = 0.0
    if stations[0] > stations[-1]:
        mirror = stations[0] + stations[-1]
        stations = [mirror - s for s in stations]

    def line(s):
        return point(mirror - s) if mirror != 0.0 else point(s)

    fit = p["fitIdeal"]
    avg_going = float(np.mean([np.linalg.norm(line(stations[j]) - line(stations[j - 1])) for j in range(1, n)]))
    last = heights[-1]
    avg_rise = (last - heights[0]) / (n - 1) if heights[0] != NOT_SET else last / n

    def clamp(v):
        return int(min(max(v, 0), n))

    # Tread margins.
    tread_t = [p["treadThickness"]] * n
    rises = [p["rise"]] * n
    tmargin = [0.0] * n
    mn, mx = p["treadMinMargin"], p["treadMaxMargin"]
    if fit:
        dd, e = clamp(p["skipRisersBottom"]), n - clamp(p["skipRisersTop"]) - 1
    else:
        dd, e = n, 0
    correction = 0.0
    for _ in range(10):
        low, high, any_skipped = 1e308, -1e308, False
        top = p["bottomFloorOffset"]
        for i in range(n):
            if i < dd or i > e:
                any_skipped = True
                tmargin[i] = mn
                if i == dd - 1:
                    tmargin[i] += correction
                    low = high = tmargin[i]
                t = interpolated(i) + tmargin[i] + tread_t[i]
                rises[i] = t - top
            else:
                t = top + rises[i]
                tmargin[i] = t - interpolated(i) - tread_t[i]
                low, high = min(low, tmargin[i]), max(high, tmargin[i])
            top = t
        if not any_skipped:
            break
        if low < mn:
            step = min(mx - high, mn - low + 0.05)
            counts = step > 0
        elif high > mx:
            step = max(mn - low, mx - high - 0.05)
            counts = step < 0
        else:
            break
        if not counts and step != 0:
            break
        correction += step

    # Riser margins along the walk line.
    riser_t = [p["riserThickness"]] * n
    goings = [p["going"]] * n
    rmargin = [0.0] * n
    mn, mx, nose = p["riserMinMargin"], p["riserMaxMargin"], p["nosingExtent"]
    b, u = clamp(p["skipTreadsBottom"]), n - clamp(p["skipTreadsTop"])
    top_row = u - 1
    if not fit:
        rmargin = [mn] * n
    else:
        for k in range(n):
            if k < b or k >= u:
                rmargin[k] = mn
        if top_row >= 0 and top_row >= b:
            offset = mn + riser_t[top_row] + nose
            for _ in range(10):
                m = stations[top_row] - offset
                P = line(m)
                low, high = 1e308, -1e308
                for j in range(top_row, b - 1, -1):
                    if j < top_row:
                        g = goings[j]
                        lo, hi = m - 2 * g + 1, m - g + 1
                        cost = lambda s: (np.linalg.norm(P - line(s)) - g) ** 2
                        while hi - lo > 1e-6:
                            x1 = lo + 0.3819660112501051 * (hi - lo)
                            x2 = lo + 0.6180339887498949 * (hi - lo)
                            if cost(x1) <= cost(x2):
                                hi = x2
                            else:
                                lo = x1
                        m = (lo + hi) / 2
                        P = line(m)
                    dist = abs(P[1] - front_y[j])
                    if stations[j] < m:
                        dist = -dist
                    rmargin[j] = dist - riser_t[j] - nose
                    low, high = min(low, rmargin[j]), max(high, rmargin[j])
                if low < mn:
                    step = min(mx - high, mn - low + 0.05)
                    counts = step > 0
                elif high > mx:
                    step = max(mn - low, mx - high - 0.05)
                    counts = step < 0
                else:
                    break
                if not counts and step != 0:
                    break
                offset += step

        def nose_point(k):
            return line(stations[k] - (rmargin[k] + riser_t[k] + nose))

        for k in range(0, min(b, n - 1)):
            goings[k] = float(np.linalg.norm(nose_point(k) - nose_point(k + 1)))
        for k in range(max(top_row, 0), n - 1):
            goings[k] = float(np.linalg.norm(nose_point(k) - nose_point(k + 1)))

    json.dump({
        "heights": heights,
        "interpolated": [interpolated(i) for i in range(n)],
        "stations": stations,
        "averageGoing": avg_going if fit else last,
        "averageRise": avg_rise,
        "totalHeight": last,
        "treadMargins": tmargin,
        "rises": rises,
        "riserMargins": rmargin,
        "goings": goings,
    }, sys.stdout)


if __name__ == "__main__":
    main()

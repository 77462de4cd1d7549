"""What a machine would take from each DXF file, as ezdxf, the independent reader,
finds it: the entities of every layer by kind, how often the slab's outline lies on
each layer (as one closed polyline, or as its four sides drawn as lines) and how many
entities are copies of another (the same kind on the same curves, wherever they start).
Texts are no geometry and are left out.

Usage: machine_dxf.py WIDTH HEIGHT FILE...
Prints, per file in the order given:
  file NAME
  layer LAYER KIND[ closed] xCOUNT     (sorted)
  slab LAYER COUNT                     (layers that hold the outline)
  copies COUNT
"""
import collections
import os
import sys

import ezdxf


def r(v):
    return round(float(v), 3) + 0.0


def point(v):
    return (r(v[0]), r(v[1]))


def signature(e):
    t = e.dxftype()
    if t == 'LWPOLYLINE':
        pts = [(r(x), r(y), r(b)) for x, y, _s, _e, b in e.get_points()]
        return (t, bool(e.closed), frozenset(pts), len(pts))
    if t == 'LINE':
        return (t, frozenset([point(e.dxf.start), point(e.dxf.end)]))
    if t == 'ARC':
        return (t, point(e.dxf.center), r(e.dxf.radius), r(e.dxf.start_angle), r(e.dxf.end_angle))
    if t == 'CIRCLE':
        return (t, point(e.dxf.center), r(e.dxf.radius))
    if t == 'POINT':
        return (t, point(e.dxf.location))
    return None


def main(width, height, files):
    corners = {(0.0, 0.0), (width, 0.0), (width, height), (0.0, height)}
    sides = [frozenset([(0.0, 0.0), (width, 0.0)]), frozenset([(width, 0.0), (width, height)]),
             frozenset([(width, height), (0.0, height)]), frozenset([(0.0, height), (0.0, 0.0)])]
    for path in files:
        doc = ezdxf.readfile(path)
        kinds = collections.Counter()
        seen = collections.Counter()
        outlines = collections.Counter()
        lines = collections.defaultdict(collections.Counter)
        for e in doc.modelspace():
            s = signature(e)
            if s is None:
                continue
            layer = e.dxf.layer
            closed = ' closed' if e.dxftype() == 'LWPOLYLINE' and e.closed else ''
            kinds[(layer, e.dxftype() + closed)] += 1
            seen[s] += 1
            if e.dxftype() == 'LWPOLYLINE' and e.closed:
                if {(x, y) for x, y, _b in s[2]} == corners and s[3] == 4:
                    outlines[layer] += 1
            if e.dxftype() == 'LINE' and s[1] in sides:
                lines[layer][s[1]] += 1
        for layer, counts in lines.items():
            outlines[layer] += min(counts.get(side, 0) for side in sides)
        print('file', os.path.basename(path))
        for (layer, kind), n in sorted(kinds.items()):
            print('layer %s %s x%d' % (layer, kind, n))
        for layer, n in sorted(outlines.items()):
            if n:
                print('slab %s %d' % (layer, n))
        print('copies', sum(n - 1 for n in seen.values()))


if __name__ == '__main__':
    main(float(sys.argv[1]), float(sys.argv[2]), sys.argv[3:])

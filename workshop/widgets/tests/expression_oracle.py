"""Evaluates expressions written in Python's syntax, one per line of standard input, and
prints each value with 17 significant digits (or "invalid" when it is not finite). The
functions follow IEEE arithmetic as C's do (a domain error is NaN, a pole is infinite), so that
NaN and infinity travel through the tree as they do in the evaluator under test; the degree
functions and max/min mirror the dimension expression's definitions."""
import math
import sys

NAN = float("nan")
INF = float("inf")


def ieee(f):
    def g(*args):
        try:
            return float(f(*args))
        except ValueError:
            return NAN
    return g


def fdiv(a, b):
    if b == 0.0:
        if a == 0.0 or math.isnan(a):
            return NAN
        return math.copysign(INF, a) * math.copysign(1.0, b)
    return a / b


def fpow(a, e):
    try:
        return math.pow(a, e)
    except OverflowError:
        return math.copysign(INF, a) if int(e) % 2 == 1 else INF


def rounding(f):
    def g(x):
        return x if not math.isfinite(x) else float(f(x))
    return g


def log_of(f):
    def g(x):
        if x == 0.0:
            return -INF
        if x < 0.0 or math.isnan(x):
            return NAN
        return f(x)
    return g


NAMES = {
    "fabs": abs,
    "dacos": ieee(lambda x: math.acos(x) * 57.29577951308232),
    "dasin": ieee(lambda x: math.asin(x) * 57.29577951308232),
    "datan": ieee(lambda x: math.atan(x) * 57.29577951308232),
    "fceil": rounding(math.ceil),
    "dcos": ieee(lambda x: math.cos(x * math.pi / 180.0)),
    "ffloor": rounding(math.floor),
    "fln": log_of(math.log),
    "flog": log_of(math.log10),
    "dsin": ieee(lambda x: math.sin(x * math.pi / 180.0)),
    "fsqrt": ieee(math.sqrt),
    "dtan": ieee(lambda x: math.tan(x * math.pi / 180.0)),
    "fmax": lambda a, b: b if b > a else a,
    "fmin": lambda a, b: b if b < a else a,
    "fpow": fpow,
    "fdiv": fdiv,
}

for line in sys.stdin:
    line = line.strip()
    if not line:
        continue
    value = float(eval(line, {"__builtins__": {}}, NAMES))
    print("%.17g" % value if math.isfinite(value) else "invalid")

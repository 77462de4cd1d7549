#!/usr/bin/env python3
"""Times a program's windows from its start to their first frame, as the X server sees them.

    first_frame.py [--runs N] [--timeout S] [--stderr FILE] -- PROGRAM ARGS...

Run under an X server without a window manager (xvfb-run -a), beside any other program started
the same way, so that both are timed on one display in one run. The observer watches the root
window for new top-level windows, has the DAMAGE extension report the first drawing into each,
starts the program and prints, per top-level window, when it was mapped and when its first frame
reached the server (seconds from the start), its size and its window type. The main window is
the first normal window of at least 400 x 300 pixels; once it has drawn, it is sent the close
request a window manager's close button sends (so the program ends as after a user's close and
leaves no stale lock for the next start), and killed only when it has not ended 10 s later.
With --runs the program starts N times and the medians of the splash's and the main window's
first frames are printed last. --stderr appends the program's standard error to FILE, each
run's after a line "START <CLOCK_MONOTONIC seconds>", for lining up a trace of its own.
Needs only Python and the X11 and Xdamage client libraries (no development packages).
"""

import argparse
import ctypes
import ctypes.util
import os
import select
import signal
import statistics
import subprocess
import sys
import time

CREATE_NOTIFY = 16
MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
DAMAGE_REPORT_NON_EMPTY = 3

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
xdamage = ctypes.CDLL(ctypes.util.find_library("Xdamage") or "libXdamage.so.1")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XGetAtomName.restype = ctypes.c_void_p
x11.XGetAtomName.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
                                   ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
x11.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong)] + \
    [ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(ctypes.c_uint)] * 4
x11.XSetErrorHandler.restype = ctypes.c_void_p
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
xdamage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
xdamage.XDamageCreate.restype = ctypes.c_ulong
xdamage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]


def window_type(display, window):
    atom = x11.XInternAtom(display, b"_NET_WM_WINDOW_TYPE", 0)
    actual = ctypes.c_ulong()
    fmt = ctypes.c_int()
    count = ctypes.c_ulong()
    after = ctypes.c_ulong()
    data = ctypes.c_void_p()
    if x11.XGetWindowProperty(display, window, atom, 0, 16, 0, 4, ctypes.byref(actual), ctypes.byref(fmt),
                              ctypes.byref(count), ctypes.byref(after), ctypes.byref(data)) != 0 or not data.value:
        return "-"
    first = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0] if count.value else 0
    x11.XFree(data)
    if not first:
        return "-"
    name = x11.XGetAtomName(display, first)
    text = ctypes.string_at(name).decode()
    x11.XFree(name)
    return text.replace("_NET_WM_WINDOW_TYPE_", "").lower()


def window_size(display, window):
    root = ctypes.c_ulong()
    x = ctypes.c_int()
    y = ctypes.c_int()
    w, h, border, depth = (ctypes.c_uint() for _ in range(4))
    if not x11.XGetGeometry(display, window, ctypes.byref(root), ctypes.byref(x), ctypes.byref(y), ctypes.byref(w),
                            ctypes.byref(h), ctypes.byref(border), ctypes.byref(depth)):
        return 0, 0
    return w.value, h.value


x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]


def close_window(display, window):
    # As a window manager's close button does, so that the program ends as after a user's close.
    event = (ctypes.c_char * 192)()
    ctypes.c_int.from_buffer(event, 0).value = 33  # ClientMessage
    ctypes.c_ulong.from_buffer(event, 32).value = window
    ctypes.c_ulong.from_buffer(event, 40).value = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    ctypes.c_int.from_buffer(event, 48).value = 32
    ctypes.c_ulong.from_buffer(event, 56).value = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(display, window, 0, 0, event)
    x11.XFlush(display)


def one_run(command, timeout, stderr_file):
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("first_frame.py: no X display")
    x11.XSetErrorHandler(ERROR_HANDLER)
    event_base = ctypes.c_int()
    error_base = ctypes.c_int()
    if not xdamage.XDamageQueryExtension(display, ctypes.byref(event_base), ctypes.byref(error_base)):
        sys.exit("first_frame.py: the X server has no DAMAGE extension")
    x11.XSelectInput(display, x11.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY_MASK)
    x11.XSync(display, 0)
    windows = {}  # window -> dict(mapped, drawn, type, size)
    event = (ctypes.c_char * 192)()
    fd = x11.XConnectionNumber(display)
    start = time.monotonic()
    errors = open(stderr_file, "a") if stderr_file else subprocess.DEVNULL
    if errors is not subprocess.DEVNULL:
        errors.write("START %.4f\n" % start)
        errors.flush()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=errors, start_new_session=True)
    main = None
    try:
        while time.monotonic() - start < timeout:
            if not x11.XPending(display):
                select.select([fd], [], [], 0.05)
                if process.poll() is not None:
                    break
                continue
            x11.XNextEvent(display, event)
            now = time.monotonic() - start
            kind = ctypes.c_int.from_buffer(event, 0).value & 0x7F
            if kind == CREATE_NOTIFY:
                window = ctypes.c_ulong.from_buffer(event, 40).value
                windows[window] = {"created": now, "mapped": None, "drawn": None, "type": "-", "size": (0, 0)}
                xdamage.XDamageCreate(display, window, DAMAGE_REPORT_NON_EMPTY)
                x11.XFlush(display)
            elif kind == MAP_NOTIFY:
                window = ctypes.c_ulong.from_buffer(event, 40).value
                if window in windows and windows[window]["mapped"] is None:
                    windows[window]["mapped"] = now
                    windows[window]["type"] = window_type(display, window)
                    windows[window]["size"] = window_size(display, window)
            elif kind == event_base.value:
                window = ctypes.c_ulong.from_buffer(event, 32).value
                info = windows.get(window)
                if info is not None and info["drawn"] is None and info["mapped"] is not None:
                    info["drawn"] = now
                    w, h = window_size(display, window)
                    if w and h:
                        info["size"] = (w, h)
                    if main is None and info["type"] in ("normal", "-") and w >= 400 and h >= 300:
                        main = window
                        break
    finally:
        ended = process.poll()
        if ended is None and main is not None:
            close_window(display, main)
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                pass
        try:
            os.killpg(process.pid, signal.SIGTERM)
            process.wait(5)
        except ProcessLookupError:
            pass
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
        if errors is not subprocess.DEVNULL:
            errors.write("DRAWN %s\n" % " ".join("%.4f" % (start + i["drawn"]) for i in windows.values() if i["drawn"]))
            errors.close()
        if ended is not None:
            print("the program ended by itself with code %d" % ended)
    shown = [(w, i) for w, i in windows.items() if i["mapped"] is not None]
    shown.sort(key=lambda item: item[1]["mapped"])
    x11.XCloseDisplay(display)
    return shown, main


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--timeout", type=float, default=30.0)
    parser.add_argument("--stderr", default="")
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()
    firsts = {"splash": [], "main": []}
    for run in range(args.runs):
        shown, main_window = one_run(args.command, args.timeout, args.stderr)
        for window, info in shown:
            drawn = "-" if info["drawn"] is None else "%.3f" % info["drawn"]
            print("run %d window 0x%x %-7s %4dx%-4d mapped %.3f drawn %s%s" % (
                run + 1, window, info["type"], info["size"][0], info["size"][1], info["mapped"], drawn,
                "  (main)" if window == main_window else ""))
            if info["type"] == "splash" and info["drawn"] is not None:
                firsts["splash"].append(info["drawn"])
        if main_window is None:
            print("run %d: no main window within %.0f s" % (run + 1, args.timeout))
        else:
            firsts["main"].append(dict(shown)[main_window]["drawn"])
    for name, values in firsts.items():
        if values:
            print("median %s first frame: %.3f s of %d runs (%s)" % (
                name, statistics.median(values), len(values), " ".join("%.3f" % v for v in values)))


if __name__ == "__main__":
    main()

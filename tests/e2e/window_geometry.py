"""The window's outer geometry under a window manager, on the real program.

Each start reads a view settings file of a stored place, size and state, and the window's outer
frame (the inner area and openbox's _NET_FRAME_EXTENTS) is compared with what was stored, as
the layout rule sizes it; then X (or a close request while minimised) writes the file, whose
place and size must be the stored ones again. A maximised start is repeated, as its state
races with the window manager's map. The starts run on several displays at once, each with
its own X server and openbox, in processes of their own.

Run as a script, this file is one such process: window_geometry.py BINARY INDEX COUNT runs
every COUNT-th start from INDEX on and prints one line for each failure.
"""

import ctypes
import math
import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no cache files in the source tree
from harness import (CAPTION_END, TWIPS_PER_PIXEL, WAIT, Case, Failure,  # noqa: E402
                     WindowManager, begin, cp932_lines, missing_tools, read_bytes, start_process,
                     wait_for, write_bytes, xdotool)

CARDS = ["<グループ>,動詞", "comer,,食べる,taberu", "beber,,飲む,nomu", "<グループ>,名詞",
         "la casa,,家,ie"]
SCREEN = (1280, 800)  # the run's X server, with no panel: the available area is all of it
NORMAL, MINIMISED, MAXIMISED = 0, 1, 2
MAXIMISED_STARTS = 10
DISPLAYS = 4


def pixels(twips):
    """Twips to pixels as the program rounds them: the nearest, halves away from zero."""
    return int(math.copysign(math.floor(abs(twips) / TWIPS_PER_PIXEL + 0.5), twips))


def laid_out(height, width):
    """The outer size in pixels that a stored height and width give: at least 2000 x 500
    twips, and widened to 3000 by the layout rule when narrower and higher than 500."""
    outer_width = max(pixels(width), pixels(2000))
    outer_height = max(pixels(height), pixels(500))
    if outer_width * TWIPS_PER_PIXEL < 3000 and outer_height * TWIPS_PER_PIXEL > 500:
        outer_width = pixels(3000)
    return outer_width, outer_height


# --- what X says of a window ------------------------------------------------------------


def outer_frame(window):
    """The window's outer frame in pixels, (left, top, width, height): its inner area as the
    X server has it, grown by the frame extents the window manager put on it."""
    info = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True,
                          timeout=WAIT).stdout
    values = {}
    for line in info.splitlines():
        name, _, value = line.strip().partition(":")
        values[name] = value.strip()
    x, y = int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"])
    width, height = int(values["Width"]), int(values["Height"])
    left, right, top, bottom = frame_extents(window)
    return (x - left, y - top, width + left + right, height + top + bottom)


def frame_extents(window):
    said = subprocess.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"], capture_output=True,
                          text=True, timeout=WAIT).stdout
    if "=" not in said:
        return (0, 0, 0, 0)
    return tuple(int(v) for v in said.split("=", 1)[1].split(","))


def window_state(window):
    """NORMAL, MINIMISED or MAXIMISED, as the window manager has set the window's state."""
    said = subprocess.run(["xprop", "-id", window, "WM_STATE", "_NET_WM_STATE"],
                          capture_output=True, text=True, timeout=WAIT).stdout
    if "window state: Iconic" in said:
        return MINIMISED
    if "_NET_WM_STATE_MAXIMIZED_VERT" in said and "_NET_WM_STATE_MAXIMIZED_HORZ" in said:
        return MAXIMISED
    return NORMAL


def wait_steady(what, probe):
    """Waits until probe() gives (True, seen) three times in a row with the same seen: a
    state the window manager or the program is still changing does not count."""
    runs = []

    def steady():
        done, seen = probe()
        runs.append((done, seen))
        last = runs[-3:]
        return len(last) == 3 and all(d and s == seen for d, s in last), seen
    return wait_for(what, steady)


# --- requests to the window manager, as a task bar sends them (EWMH) ----------------------

_x11 = None


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


def _request(window, message, *data):
    global _x11
    if _x11 is None:
        _x11 = ctypes.CDLL("libX11.so.6")
        _x11.XOpenDisplay.restype = ctypes.c_void_p
        _x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        _x11.XInternAtom.restype = ctypes.c_ulong
        _x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        _x11.XDefaultRootWindow.restype = ctypes.c_ulong
        _x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        _x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                    ctypes.c_long, ctypes.POINTER(_Event)]
        _x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = _x11.XOpenDisplay(os.environ["DISPLAY"].encode())
    if not display:
        raise Failure("no connection to the X server for a window manager request")
    try:
        atom = lambda name: _x11.XInternAtom(display, name.encode(), 0)  # noqa: E731
        event = _Event()
        event.xclient.type = 33  # ClientMessage
        event.xclient.send_event = 1
        event.xclient.window = int(window)
        event.xclient.message_type = atom(message)
        event.xclient.format = 32
        for i, value in enumerate(data):
            event.xclient.data[i] = atom(value) if isinstance(value, str) else value
        substructure = (1 << 19) | (1 << 20)  # SubstructureNotify, SubstructureRedirect
        _x11.XSendEvent(display, _x11.XDefaultRootWindow(display), 0, substructure,
                        ctypes.byref(event))
    finally:
        _x11.XCloseDisplay(display)  # flushes the request


def set_maximised(window, maximised):
    _request(window, "_NET_WM_STATE", 1 if maximised else 0,
             "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ", 1)


def close_window(window):
    _request(window, "_NET_CLOSE_WINDOW", 0, 1)


# --- one start ----------------------------------------------------------------------------


class Start:
    """One start on a stored place, size and state, and what to do with the window."""

    def __init__(self, height, width, top, left, state, action, run=0, place=None):
        self.stored = (height, width, top, left)
        self.state = state
        self.action = action  # "x", "close", "restore" or "maximise and restore"
        self.run = run
        self.place = place  # left and top in pixels, where the stored place is off the screen

    def __str__(self):
        height, width, top, left = self.stored
        return (f"height {height}, width {width}, top {top}, left {left}, state {self.state}, "
                f"{self.action} (start {self.run + 1})")

    def expected_frame(self):
        height, width, top, left = self.stored
        outer_width, outer_height = laid_out(height, width)
        outer_width, outer_height = min(outer_width, SCREEN[0]), min(outer_height, SCREEN[1])
        x, y = self.place or (pixels(left), pixels(top))
        return (x, y, outer_width, outer_height)

    def expected_lines(self, state):
        x, y, width, height = self.expected_frame()
        twips = [v * TWIPS_PER_PIXEL for v in (height, width, y, x)]
        return ([f"<ウィンドウの高さ>,{twips[0]}", f"<ウィンドウの幅>,{twips[1]}",
                 f"<ウィンドウの位置（上）>,{twips[2]}", f"<ウィンドウの位置（左）>,{twips[3]}"],
                f"<ウィンドウ状態>,{state}")


def find_main_window(app):
    """The main window, shown or minimised (a minimised window is not viewable)."""
    def probe():
        app.check_running("waiting for the main window")
        found = xdotool("search", "--pid", str(app.proc.pid), check=False).stdout.split()
        for window in found:
            name = xdotool("getwindowname", window, check=False).stdout.rstrip("\n")
            if name.endswith(CAPTION_END):
                return True, window
        return False, found
    return wait_for("the main window", probe)


def expect_state(window, state, when):
    def probe():
        now = window_state(window)
        return now == state, now
    wait_steady(f"window state {state} {when}", probe)


def expect_frame(window, expected, when):
    def probe():
        frame = outer_frame(window)
        return frame == expected, frame
    try:
        wait_steady(f"the outer frame {expected} {when}", probe)
    except Failure as failure:
        raise Failure(f"{failure} (left, top, width, height in pixels)")


def run_start(binary, start, name):
    case = Case(name)
    words = case.card_file("words.txt", CARDS)
    view = words[:-3] + "inf"
    height, width, top, left = start.stored
    write_bytes(view, cp932_lines([
        f"<ウィンドウの高さ>,{height}", f"<ウィンドウの幅>,{width}",
        f"<ウィンドウの位置（上）>,{top}", f"<ウィンドウの位置（左）>,{left}",
        f"<ウィンドウ状態>,{start.state}"]))
    app = case.start(binary, words)
    try:
        main = find_main_window(app)
        app.main = main
        expect_state(main, start.state, "at the start")
        expected = start.expected_frame()
        if start.state == NORMAL:
            expect_frame(main, expected, "at the start")
        if start.action == "maximise and restore":
            set_maximised(main, True)
            expect_state(main, MAXIMISED, "after the maximise request")
            set_maximised(main, False)
            expect_state(main, NORMAL, "after the restore request")
        elif start.action == "restore":
            if start.state == MAXIMISED:
                set_maximised(main, False)
            else:
                xdotool("windowactivate", main)
            expect_state(main, NORMAL, "after the restore request")
        saved_state = start.state if start.action in ("x", "close") else NORMAL
        if saved_state == NORMAL:
            expect_frame(main, expected, "before X")
        if start.action == "close":
            close_window(main)
        else:
            app.key(main, "x")
        code = app.wait_exit(start.action)
        if code != 0:
            raise Failure(f"exit code {code}")
        lines = read_bytes(view).decode("cp932").split("\r\n")
        geometry, state_line = start.expected_lines(saved_state)
        if lines[7:11] != geometry or state_line not in lines:
            written = [line for line in lines if line.startswith(("<ウィンドウ",))]
            raise Failure(f"the file holds {written!r}, expected {geometry + [state_line]!r}")
    finally:
        app.stop()


# --- the starts -----------------------------------------------------------------------------

PLACES = [(1500, 3000), (0, 0), (4500, 7500)]  # top, left: each window fits the screen there


def every_start():
    starts = []
    sizes = [(h, w) for h in (400, 500, 3000) for w in (1000, 2500, 2900, 3000, 9000)]
    for number, (height, width) in enumerate(sizes):
        top, left = PLACES[number % len(PLACES)]
        starts.append(Start(height, width, top, left, NORMAL, "maximise and restore"))
        starts.append(Start(height, width, top, left, MINIMISED, "close"))
        starts.append(Start(height, width, top, left, MINIMISED, "restore"))
        for run in range(MAXIMISED_STARTS):
            action = "x" if run % 2 == 0 else "restore"
            starts.append(Start(height, width, top, left, MAXIMISED, action, run))
    # The place and size the fault was seen with: restored from a maximised start.
    starts.append(Start(3000, 6000, 1500, 3000, MAXIMISED, "restore"))
    # Saved off the screen: the whole window comes back on it, and X saves where.
    starts.append(Start(3000, 9000, 30000, 30000, NORMAL, "x",
                        place=(SCREEN[0] - 600, SCREEN[1] - 200)))
    starts.append(Start(3000, 9000, 30000, 30000, MAXIMISED, "restore",
                        place=(SCREEN[0] - 600, SCREEN[1] - 200)))
    big = 2147483647
    starts.append(Start(big, big, big, big, NORMAL, "x", place=(0, 0)))
    return starts


def run_share(binary, index, count):
    """Runs every count-th start from index on, under openbox on a display of its own."""
    begin(f"mipora-geometry-{index}-")
    failed = 0
    with WindowManager() as window_manager:
        if window_manager is None:
            print("SKIP openbox is not installed", flush=True)
            return 0
        for number, start in enumerate(every_start()):
            if number % count != index:
                continue
            try:
                run_start(binary, start, f"start-{number}")
            except Failure as failure:
                failed += 1
                print(f"FAIL {start}: {failure}", flush=True)
    return 1 if failed else 0


def case_geometry_under_a_window_manager(binary, _shared):
    """Every start, shared out over several displays at once."""
    missing = missing_tools("openbox", "xwininfo", "xprop")
    if missing:
        print(f"      ({' and '.join(missing)} not installed: the geometry is not compared)")
        return
    here = os.path.abspath(__file__)
    workers = [start_process([sys.executable, here, binary, str(i), str(DISPLAYS)],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
               for i in range(DISPLAYS)]
    reports = []
    deadline = time.monotonic() + 240
    for worker in workers:
        try:
            said, _ = worker.communicate(timeout=max(1, deadline - time.monotonic()))
        except subprocess.TimeoutExpired:
            worker.kill()
            said, _ = worker.communicate()
            reports.append("a share of the starts did not end within 240 s")
        reports += [line for line in said.splitlines() if not line.startswith("SKIP")]
    if any(worker.returncode != 0 for worker in workers) or reports:
        raise Failure(f"{len(reports)} starts failed:\n      " + "\n      ".join(reports))


if __name__ == "__main__":
    sys.exit(run_share(os.path.abspath(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])))

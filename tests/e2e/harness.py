"""The real program in a virtual X server, driven through xdotool as a user drives it.

Shared by the end-to-end run and the screenshot script. Every process started here is
stopped again on every way out: normal end, exception, SIGTERM, SIGINT, SIGHUP; and, for
a runner killed outright, the kernel stops them as their parent goes (PR_SET_PDEATHSIG).
"""

import atexit
import ctypes
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

WAIT = 10.0  # the bound of every wait; a passing run never waits that long
STEP = 0.05
DPI = 96  # pinned on the server, so that one pixel is 15 twips
TWIPS_PER_PIXEL = 1440 // DPI

DIALOG_TITLE = "ミポラ　ファイル選択"
CAPTION_END = "\u3000ミポラ"


class Failure(Exception):
    pass


# --- processes -------------------------------------------------------------------------

_libc = ctypes.CDLL(None, use_errno=True)
_PR_SET_PDEATHSIG = 1
_started = []  # every process started here, each stopped by its own handle
_temp_root = None
_display = None
logs = []  # program logs of the current case, for the report of a failure


def _die_with_runner():
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


def _cleanup():
    for proc in reversed(_started):
        if proc.poll() is None:
            proc.kill()
            try:
                proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                pass
    _started.clear()
    if _temp_root:
        shutil.rmtree(_temp_root, ignore_errors=True)


def _on_signal(signum, _frame):
    sys.exit(128 + signum)  # runs the exit handler


def start_process(args, **kwargs):
    proc = subprocess.Popen(args, preexec_fn=_die_with_runner, **kwargs)
    _started.append(proc)
    return proc


def _start_server():
    """Starts Xvfb on the first free display from a number of this process on; returns its
    name. Runs started together have other process numbers, so they seldom try the same."""
    first = 100 + os.getpid() % 800
    for number in range(first, first + 100):
        display = _try_server(number)
        if display:
            return display
    raise Failure("no free display for Xvfb")


def _try_server(number):
    # The lock file alone tells a display in use: a server killed outright leaves its socket
    # behind, which the next server on the display replaces, and runs that kill their
    # servers would otherwise use up every display in turn.
    if os.path.exists(f"/tmp/.X{number}-lock"):
        return None
    ready_read, ready_write = os.pipe()
    server = start_process(
        ["Xvfb", f":{number}", "-screen", "0", "1280x800x24", "-nolisten", "tcp",
         "-dpi", str(DPI), "-noreset", "-displayfd", str(ready_write)],
        pass_fds=(ready_write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(ready_write)
    # The server writes its display number and a line end once it listens (two writes,
    # and closing the pipe before the second one kills it); when the display is taken it
    # exits without a word and the pipe ends.
    said = b""
    deadline = time.monotonic() + WAIT
    while not said.endswith(b"\n"):
        readable, _, _ = select.select([ready_read], [], [], max(0, deadline - time.monotonic()))
        chunk = os.read(ready_read, 32) if readable else b""
        if not chunk:
            break
        said += chunk
    os.close(ready_read)
    if said.strip() == str(number).encode():
        return f":{number}"
    if server.poll() is None:
        server.kill()
    server.wait()
    return None


def begin(prefix):
    """Temporary folder and X server for this run, both gone again when the run ends."""
    global _temp_root, _display
    atexit.register(_cleanup)
    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, _on_signal)
    _temp_root = tempfile.mkdtemp(prefix=prefix)
    _display = _start_server()
    os.environ["DISPLAY"] = _display  # for xdotool and import


def missing_tools(*tools):
    return [tool for tool in tools if shutil.which(tool) is None]


# --- X ---------------------------------------------------------------------------------


class WindowManager:
    """Openbox on the run's display for as long as the with-block lasts, so that focus goes
    where a desktop sends it; a run without openbox goes on without it (None)."""

    def __enter__(self):
        if shutil.which("openbox") is None:
            return None
        home = tempfile.mkdtemp(dir=_temp_root, prefix="openbox-")
        ready = os.path.join(home, "ready")
        env = {**os.environ, "DISPLAY": _display, "HOME": home, "XDG_CONFIG_HOME": home}
        # Openbox runs its start-up command once it manages the screen.
        self.proc = start_process(["openbox", "--sm-disable", "--startup", f"touch {ready}"],
                                  env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def probe():
            if self.proc.poll() is not None:
                raise Failure(f"openbox ended (exit code {self.proc.returncode}) at its start")
            return os.path.exists(ready), "not ready"
        wait_for("openbox managing the screen", probe)
        return self

    def __exit__(self, *_exc):
        proc = getattr(self, "proc", None)
        if proc and proc.poll() is None:
            proc.terminate()
            try:
                proc.wait(timeout=WAIT)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
        return False



def xdotool(*args, check=True):
    result = subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=WAIT)
    if check and result.returncode != 0:
        raise Failure(f"xdotool {' '.join(args)}: {result.stderr.strip()}")
    return result


def wait_for(what, probe):
    """Polls probe() for (done, seen) until done; what was last seen goes into the failure."""
    deadline = time.monotonic() + WAIT
    while True:
        done, seen = probe()
        if done:
            return seen
        if time.monotonic() > deadline:
            raise Failure(f"{what}: not seen within {WAIT:.0f} s; last seen: {seen!r}")
        time.sleep(STEP)


# --- files -----------------------------------------------------------------------------


def cp932_lines(lines):
    return "".join(line + "\r\n" for line in lines).encode("cp932")


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def write_bytes(path, data):
    with open(path, "wb") as f:
        f.write(data)


# --- the program -----------------------------------------------------------------------


class Case:
    """A working folder with its card folder, a settings store and the program's other
    per-user folders, all inside the run's temporary folder."""

    def __init__(self, name):
        self.root = os.path.join(_temp_root, name)
        self.work = os.path.join(self.root, "work")
        self.cards = os.path.join(self.work, "カードデータ")
        self.config = os.path.join(self.root, "config")
        self.store = os.path.join(self.config, "Mipora", "Mipora.conf")
        for folder in (self.cards, self.config, os.path.join(self.root, "data")):
            os.makedirs(folder)
        os.makedirs(os.path.join(self.root, "runtime"), mode=0o700)

    def card_file(self, name, lines):
        path = os.path.join(self.cards, name)
        write_bytes(path, cp932_lines(lines))
        return path

    def copy_card_file(self, source, name):
        path = os.path.join(self.cards, name)
        shutil.copyfile(source, path)
        return path

    def write_store(self, card_path):
        # What a saved run leaves in the store, so that Enter in the dialog opens this file.
        os.makedirs(os.path.dirname(self.store), exist_ok=True)
        write_bytes(self.store, f"[Disp]\nDataMax=1500\nFileName={card_path}\n".encode())

    def start(self, binary, *arguments, extra_env=None, file_size_limit=None):
        """Starts the program, under `prlimit --fsize` when a file size limit is given. As from
        a shell, the program gets the file size signal at its default: Python ignores it in
        the runner and gives it back to each child (`restore_signals`)."""
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_", "XDG_")) and k not in ("SESSION_MANAGER", "XAUTHORITY")}
        env.update({
            "DISPLAY": _display,
            "QT_QPA_PLATFORM": "xcb",
            "LC_ALL": "C.UTF-8",
            "XDG_CONFIG_HOME": self.config,
            "XDG_DATA_HOME": os.path.join(self.root, "data"),
            "XDG_RUNTIME_DIR": os.path.join(self.root, "runtime"),
        })
        env.update(extra_env or {})
        log_path = os.path.join(self.root, "program.log")
        logs.append(log_path)
        limit = [] if file_size_limit is None else ["prlimit", f"--fsize={file_size_limit}", "--"]
        with open(log_path, "wb") as log:
            proc = start_process([*limit, binary, *arguments], cwd=self.work, env=env,
                                 stdin=subprocess.DEVNULL,
                                 stdout=log, stderr=subprocess.STDOUT)
        return App(proc)


class App:
    """One running program and its windows."""

    def __init__(self, proc):
        self.proc = proc
        self.main = None

    def windows(self):
        """The program's visible top-level windows, id to title."""
        found = xdotool("search", "--onlyvisible", "--pid", str(self.proc.pid), check=False)
        titles = {}
        for window in found.stdout.split():
            name = xdotool("getwindowname", window, check=False)
            if name.returncode == 0:
                titles[window] = name.stdout.rstrip("\n")
        return titles

    def _wait_window(self, what, matches):
        def probe():
            self.check_running(f"waiting for {what}")
            shown = self.windows()
            ids = [w for w, t in shown.items() if matches(t)]
            return (True, ids[0]) if ids else (False, shown)
        return wait_for(what, probe)

    def wait_window(self, title):
        return self._wait_window(f"the window {title!r}", lambda t: t == title)

    def wait_other_window(self, what):
        """Waits for a window of the program besides the main window; returns its id."""
        def probe():
            self.check_running(f"waiting for {what}")
            shown = self.windows()
            others = [w for w in shown if w != self.main]
            return (True, others[0]) if others else (False, shown)
        return wait_for(what, probe)

    def expect_only_main_window(self, after):
        shown = self.windows()
        if list(shown) != [self.main]:
            raise Failure(f"windows shown after {after}: {sorted(shown.values())!r}")

    def wait_main_window(self, caption):
        self.main = self._wait_window("the main window", lambda t: t.endswith(CAPTION_END))
        self.wait_caption(caption, "the start")

    def check_running(self, doing):
        if self.proc.poll() is not None:
            raise Failure(f"the program ended (exit code {self.proc.returncode}) {doing}")

    def caption(self):
        return xdotool("getwindowname", self.main).stdout.rstrip("\n")

    def wait_caption(self, expected, after):
        def probe():
            self.check_running(f"after {after}")
            now = self.caption()
            return now == expected, now
        wait_for(f"caption {expected!r} after {after}", probe)

    def focus(self, window):
        # Without a window manager a window has the keyboard only when told so.
        xdotool("windowfocus", window)

        def probe():
            focused = xdotool("getwindowfocus").stdout.strip()
            return focused == window, focused
        wait_for(f"the keyboard focus on window {window}", probe)

    def key(self, window, *keys):
        self.focus(window)
        xdotool("key", *keys)

    def press(self, key, expected):
        """Presses a key in the main window and waits for the caption it must give."""
        if self.caption() == expected:
            raise Failure(f"key {key}: the expected caption is shown already: {expected!r}")
        self.key(self.main, key)
        self.wait_caption(expected, f"key {key}")

    def answer(self, title, key, text=None):
        """Answers the dialog of that title: types text into it, then presses key."""
        return self.answer_window(self.wait_window(title), key, text)

    def answer_window(self, window, key, text=None):
        self.focus(window)
        if text is not None:
            xdotool("type", "--delay", "30", text)
        xdotool("key", key)
        return window

    def open_menu_entry(self, *keys):
        """Clicks the first menu of the menu bar open, then goes on with keys."""
        self.focus(self.main)
        xdotool("mousemove", "--window", self.main, "12", "10")
        xdotool("click", "1")
        xdotool("key", *keys)

    def wait_exit(self, doing):
        try:
            return self.proc.wait(timeout=WAIT)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program did not end within {WAIT:.0f} s after {doing}")

    def geometry_twips(self):
        """Height, width, top and left of the main window, as the view settings file has
        them: with no window manager the outer frame is the window itself."""
        shell = xdotool("getwindowgeometry", "--shell", self.main).stdout
        values = dict(line.split("=", 1) for line in shell.split() if "=" in line)
        pixels = (values["HEIGHT"], values["WIDTH"], values["Y"], values["X"])
        return [int(p) * TWIPS_PER_PIXEL for p in pixels]

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait(timeout=WAIT)

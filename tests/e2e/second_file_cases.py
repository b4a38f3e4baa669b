"""One window and its card files: a card file dragged onto the window from another program
opens there, the old file's marks saved first; `mipora FILE` on a file open in a window brings
that window to the front instead of opening a second one."""

import os
import signal
import subprocess

from cards import CARDS, CASA, COMER, UNSET_ONLY, caption
from harness import Case, Failure, WindowManager, start_process, wait_for, xdotool
from marks_on_disk import IN_USE_TITLE, marks

NOUNS = ["<グループ>,名詞", "la casa,,家,ie", "el perro,,犬,inu"]
START = caption(COMER, 1, 3, "動詞", "未設定", UNSET_ONLY)
MARKED = caption(COMER, 1, 3, "動詞", "チェック１", UNSET_ONLY)


def start_drag_source(drag_source, *files):
    """The drag source's window, standing apart from the main window; returns the process and
    its window."""
    env = {**os.environ, "QT_QPA_PLATFORM": "xcb"}
    proc = start_process([drag_source, *files], env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def probe():
        if proc.poll() is not None:
            raise Failure(f"the drag source ended (exit code {proc.returncode})")
        found = xdotool("search", "--onlyvisible", "--pid", str(proc.pid), check=False)
        windows = found.stdout.split()
        return bool(windows), windows
    window = wait_for("the drag source's window", probe)[0]
    xdotool("windowmove", window, "1000", "600")

    # The window manager moves it in its own time: the drag starts once it stands there.
    def moved():
        shell = xdotool("getwindowgeometry", "--shell", window).stdout
        values = dict(line.split("=", 1) for line in shell.split() if "=" in line)
        place = (int(values["X"]), int(values["Y"]))
        return place[0] >= 1000 and place[1] >= 600, place
    wait_for("the drag source moved apart", moved)
    return proc, window


def drag(source, target, x, y):
    """Presses the button on the source, moves the pointer over the target in steps, as a hand
    moves it, and lets go there."""
    xdotool("mousemove", "--window", source, "60", "40")
    xdotool("mousedown", "1")
    for step in range(1, 6):
        xdotool("mousemove", "--window", target, str(x * step // 5), str(y * step // 5))
    xdotool("mousemove", "--window", target, str(x), str(y))
    xdotool("mouseup", "1")


def active_window():
    said = subprocess.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"], capture_output=True,
                          text=True, check=False).stdout
    value = said.rsplit(" ", 1)[-1].strip()
    return int(value, 16) if value.startswith("0x") else None


def case_drop_a_card_file(binary, shared):
    """Under openbox: a card file dragged from another program onto the list opens in the
    window; the marks of the file open before are in its view file, "FileName" names the new
    one. Dragged back onto the card display, the first file opens again with its marks."""
    drag_source = shared.get("drag_source")
    if not drag_source:
        raise Failure("no drag source program was given to the run")
    case = Case("drop")
    words = case.card_file("words.txt", CARDS)
    nouns = case.card_file("nouns.txt", NOUNS)
    with WindowManager():
        app = case.start(binary, words)
        source = None
        try:
            app.wait_main_window(START)
            app.press("a", MARKED)
            source, source_window = start_drag_source(drag_source, nouns)
            # Over the list, which takes no drop itself: the window does.
            drag(source_window, app.main, 60, 90)
            app.wait_caption(caption(CASA, 1, 2, "名詞", "未設定", UNSET_ONLY, title="nouns"),
                             "the drop")
            words_marks = marks(words[:-3] + "inf")
            if words_marks != ["<Chk>,0,0,1"]:
                raise Failure(f"the old file's marks after the drop: {words_marks!r}")
            with open(case.store, encoding="utf-8") as store:
                if f"FileName={nouns}" not in store.read().splitlines():
                    raise Failure("the dropped file is not the stored one")
            app.expect_only_main_window("the drop")
            # Back again, over the card display this time; the new file's mark is kept.
            casa_marked = caption(CASA, 1, 2, "名詞", "チェック１", UNSET_ONLY, title="nouns")
            app.press("a", casa_marked)
            source.kill()
            source.wait()
            source, source_window = start_drag_source(drag_source, words)
            drag(source_window, app.main, 250, 110)
            app.wait_caption(MARKED, "the drop back")
            nouns_marks = marks(nouns[:-3] + "inf")
            if nouns_marks != ["<Chk>,0,0,1"]:
                raise Failure(f"the marks of nouns after the drop back: {nouns_marks!r}")
        finally:
            if source:
                source.kill()
                source.wait()
            app.stop()


def case_second_start_raises_the_window(binary, shared):
    """Under openbox: with another window in front, `mipora FILE` on the file open in a window
    ends with exit status 0, shows no window of its own, and that window is the active one."""
    drag_source = shared.get("drag_source")
    if not drag_source:
        raise Failure("no drag source program was given to the run")
    case = Case("raise")
    words = case.card_file("words.txt", CARDS)
    with WindowManager():
        app = case.start(binary, words)
        other = None
        try:
            app.wait_main_window(START)
            # Another program's window takes the front and the keyboard.
            other, other_window = start_drag_source(drag_source, words)
            xdotool("windowactivate", other_window)
            wait_for("the other window active",
                     lambda: (active_window() == int(other_window), active_window()))
            later = case.start(binary, words)
            code = later.wait_exit("the later start")
            if code != 0:
                raise Failure(f"the later start ended with exit code {code}")
            wait_for("the first window active again",
                     lambda: (active_window() == int(app.main), active_window()))
            app.expect_only_main_window("the later start")
        finally:
            if other:
                other.kill()
                other.wait()
            app.stop()


def case_second_start_on_a_window_that_does_not_answer(binary, _shared):
    """`mipora FILE` on a file whose window does not answer (its program stopped) goes on as a
    start on a file open elsewhere does: the message, then a window of its own."""
    case = Case("raise-unanswered")
    words = case.card_file("words.txt", CARDS)
    first = case.start(binary, words)
    second = None
    try:
        first.wait_main_window(START)
        first.proc.send_signal(signal.SIGSTOP)
        second = case.start(binary, words)
        second.answer(IN_USE_TITLE, "Return")
        second.wait_main_window(START)
    finally:
        if first.proc.poll() is None:
            first.proc.send_signal(signal.SIGCONT)
        first.stop()
        if second:
            second.stop()


CASES = [
    ("under openbox, a card file dragged onto the window opens there, the old marks saved",
     case_drop_a_card_file),
    ("under openbox, mipora FILE on a file open in a window raises it and ends with 0",
     case_second_start_raises_the_window),
    ("mipora FILE on a file whose window does not answer: the message, then its own window",
     case_second_start_on_a_window_that_does_not_answer),
]

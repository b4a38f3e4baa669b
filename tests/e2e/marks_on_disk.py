"""Marks on disk whatever ends the program: Ctrl+C, kill -9 or a lost X connection a while
after the last mark, and two programs on one card file that both mark and both end with X."""

import os
import signal
import time

from harness import DIALOG_TITLE, Case, Failure, read_bytes, xdotool

CARDS = ["<グループ>,動詞", "comer,こめる,食べる,taberu", "beber,,飲む,nomu", "vivir,,住む,sumu"]
IN_USE_TITLE = "カードファイル使用中"


def caption(fields, row, state, other=None):
    shown = f"{fields[0]} {fields[1]}" + (f" {other[0]} {other[1]}" if other else "")
    return f"{shown}  ({row}/3) [動詞] [{state}] [未設定のみ] words\u3000ミポラ"


START = caption(("comer", "こめる"), 1, "未設定")


def start_on_words(case, binary):
    return case.start(binary, os.path.join("カードデータ", "words.txt"))


def mark_comer(app):
    app.press("a", caption(("comer", "こめる"), 1, "チェック１"))


def mark_beber(app, comer_state, times):
    """From the start: reveal comer (its mark as given), step to beber, then A as many times."""
    app.press("f", caption(("comer", "こめる"), 1, comer_state, ("食べる", "taberu")))
    app.press("f", caption(("beber", ""), 2, "未設定"))
    for state in ("チェック１", "チェック２", "未設定")[:times]:
        app.press("a", caption(("beber", ""), 2, state))


def marks(view):
    if not os.path.exists(view):
        return []
    return [line for line in read_bytes(view).decode("cp932").split("\r\n")
            if line.startswith("<Chk>")]


def case_ctrl_c(binary, _shared):
    """SIGINT, as Ctrl+C in the terminal sends it, saves as the close box does: exit 0."""
    case = Case("ctrl-c")
    view = case.card_file("words.txt", CARDS)[:-3] + "inf"
    app = start_on_words(case, binary)
    try:
        app.wait_main_window(START)
        mark_comer(app)
        app.proc.send_signal(signal.SIGINT)
        code = app.wait_exit("SIGINT")
        if code != 0:
            raise Failure(f"SIGINT ended the program with exit code {code}")
        if marks(view) != ["<Chk>,0,0,1"]:
            raise Failure(f"the marks after SIGINT: {marks(view)!r}")
    finally:
        app.stop()


def case_kill_after_marks(binary, _shared):
    """kill -9 ten seconds after the last mark: every mark is on disk without S or X."""
    case = Case("kill-after-marks")
    view = case.card_file("words.txt", CARDS)[:-3] + "inf"
    app = start_on_words(case, binary)
    try:
        app.wait_main_window(START)
        mark_comer(app)
        mark_beber(app, "チェック１", times=2)
        last_key = time.monotonic()
        time.sleep(max(0.0, last_key + 10 - time.monotonic()))
        app.proc.kill()
        app.proc.wait()
        if marks(view) != ["<Chk>,0,0,1", "<Chk>,1,0,2"]:
            raise Failure(f"the marks on disk after kill -9: {marks(view)!r}")
    finally:
        app.stop()


def case_connection_lost(binary, _shared):
    """The X connection broken (xdotool windowkill) three seconds after the last mark: the
    program ends with exit code 1 as the toolkit ends it, and the mark is on disk."""
    case = Case("connection-lost")
    view = case.card_file("words.txt", CARDS)[:-3] + "inf"
    # The toolkit ends the process with exit() when the connection breaks, with nothing torn
    # down: a leak check would report what the font and bus libraries still hold.
    options = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"]))
    app = case.start(binary, os.path.join("カードデータ", "words.txt"),
                     extra_env={"ASAN_OPTIONS": options})
    try:
        app.wait_main_window(START)
        mark_comer(app)
        time.sleep(3)
        xdotool("windowkill", app.main)
        code = app.wait_exit("windowkill")
        if code != 1:
            raise Failure(f"the lost connection ended the program with exit code {code}")
        if marks(view) != ["<Chk>,0,0,1"]:
            raise Failure(f"the marks on disk after the lost connection: {marks(view)!r}")
    finally:
        app.stop()


def case_two_programs(binary, _shared):
    """A second program on the card file, chosen in the open-file dialog, says that another
    has it open and goes on (`mipora FILE` would bring the first window up instead); both
    mark another card, both end with X, and the file holds both marks."""
    case = Case("two-programs")
    words = case.card_file("words.txt", CARDS)
    view = words[:-3] + "inf"
    case.write_store(words)
    first = start_on_words(case, binary)
    second = None
    try:
        first.wait_main_window(START)
        second = case.start(binary)
        second.answer(DIALOG_TITLE, "Return")
        second.answer(IN_USE_TITLE, "Return")
        second.wait_main_window(START)
        mark_comer(first)
        mark_beber(second, "未設定", times=1)
        for app, which in ((first, "first"), (second, "second")):
            app.key(app.main, "x")
            code = app.wait_exit(f"X in the {which} program")
            if code != 0:
                raise Failure(f"X ended the {which} program with exit code {code}")
        if marks(view) != ["<Chk>,0,0,1", "<Chk>,1,0,1"]:
            raise Failure(f"the marks after both X: {marks(view)!r}")
    finally:
        first.stop()
        if second:
            second.stop()


CASES = [
    ("Ctrl+C (SIGINT) saves the marks and ends with exit code 0", case_ctrl_c),
    ("kill -9 ten seconds after the last mark: the marks are on disk", case_kill_after_marks),
    ("the X connection lost three seconds after the last mark: the mark is on disk",
     case_connection_lost),
    ("two programs on one card file, the second from the dialog: told, both X keep both marks",
     case_two_programs),
]

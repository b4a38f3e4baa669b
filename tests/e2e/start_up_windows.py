"""Keys pressed right after the start whose command opens a modal window.

The window must come once: a key that the focused control passes on must not run its command
a second time once the window has closed. Run on the bare X server and under openbox.
"""

from collections import namedtuple

from harness import DIALOG_TITLE, Case, Failure, WindowManager

# The key; the title of the window it opens (None: any window besides the main window); the
# key that answers that window; the caption the main window shows then.
KeyOpeningWindow = namedtuple("KeyOpeningWindow", "key title answer caption")


def press_keys_opening_windows(binary, cards, start, keys, managed, step_change):
    """Starts the program once for each key, presses it at the start, answers its window and
    then presses T, whose change of the step filter in the caption (step_change: the text
    before and after) proves that no second modal window holds the main window."""
    with WindowManager() as window_manager:
        if managed and window_manager is None:
            print("      (openbox is not installed: run without a window manager)")
        for key in keys:
            case = Case(f"window-at-start-up-{key.key}-{'managed' if managed else 'bare'}")
            case.write_store(case.card_file("words.txt", cards))
            app = case.start(binary)
            try:
                app.answer(DIALOG_TITLE, "Return")
                app.wait_main_window(start)
                app.key(app.main, key.key)
                window = (app.wait_window(key.title) if key.title
                          else app.wait_other_window(f"the window of key {key.key}"))
                app.answer_window(window, key.answer)
                app.wait_caption(key.caption, f"the window of key {key.key}")
                try:
                    app.press("t", key.caption.replace(*step_change))
                except Failure as failure:
                    raise Failure(f"{failure}; windows: {sorted(app.windows().values())!r}")
                app.expect_only_main_window(f"key {key.key} and its window")
            finally:
                app.stop()

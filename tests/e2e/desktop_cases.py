"""The cases of the program on a desktop: the toolkit's own dialogs under GNOME's platform
theme, printing to a file, the font dialog in a Japanese locale, the menus from the keyboard
and a selector's open list, each under a window manager (openbox)."""

import os
import subprocess

from cards import CARDS, CASA, COMER, COMER_ANSWER, UNSET_ONLY, caption, view_lines
from harness import (DIALOG_TITLE, Case, Failure, WindowManager, missing_tools, read_bytes,
                     wait_for, xdotool)


def case_print_to_file(binary, _shared):
    """Z, then Return in the print dialog, with no printer: a PDF named after the card file
    in the documents folder; under GNOME's platform theme too, where Return presses the
    focused control."""
    for name, desktop in (("print", ""), ("print-gnome", "GNOME")):
        case = Case(name)
        case.write_store(case.card_file("words.txt", CARDS))
        home = os.path.join(case.root, "home")
        os.makedirs(os.path.join(home, "Documents"))
        app = case.start(binary, extra_env={"HOME": home, "XDG_CURRENT_DESKTOP": desktop})
        try:
            app.answer(DIALOG_TITLE, "Return")
            app.wait_main_window(caption(COMER, 1, 3, "動詞", "未設定", UNSET_ONLY))
            app.key(app.main, "z")
            app.answer("印刷", "Return")
            pdf = os.path.join(home, "Documents", "words.pdf")

            def probe():
                data = read_bytes(pdf) if os.path.exists(pdf) else b""
                return data.startswith(b"%PDF") and data.rstrip().endswith(b"%%EOF"), pdf
            wait_for(f"{desktop or 'no desktop'}: the PDF written", probe)
        finally:
            app.stop()


def text_of_window(window):
    """The text in a window, read off its image by OCR (Japanese and Latin letters)."""
    image = subprocess.run(["import", "-window", window, "-resize", "200%", "png:-"],
                           check=True, capture_output=True).stdout
    read = subprocess.run(["tesseract", "stdin", "stdout", "-l", "jpn"], input=image,
                          check=True, capture_output=True).stdout
    return read.decode(errors="replace").replace(" ", "")


def case_dialogs_under_gnome(binary, _shared):
    """Under GNOME's Qt platform theme, E, R and W show the toolkit's own dialogs, with
    Japanese buttons, rather than GTK's English ones; E and R name their colour."""
    missing = missing_tools("import", "tesseract")
    if missing:
        raise Failure(f"{' and '.join(missing)} missing: run scripts/setup test")
    case = Case("gnome-dialogs")
    case.write_store(case.card_file("words.txt", CARDS))
    app = case.start(binary, extra_env={"XDG_CURRENT_DESKTOP": "GNOME"})
    try:
        app.answer(DIALOG_TITLE, "Return")
        app.wait_main_window(caption(COMER, 1, 3, "動詞", "未設定", UNSET_ONLY))
        for key, title in (("e", "表示文字色を選択"), ("r", "表示背景色を選択"),
                           ("w", "フォントの選択")):
            app.key(app.main, key)
            dialog = app.wait_window(title)
            # Drawn once it is focused: the text is read off the screen.
            app.focus(dialog)
            text = text_of_window(dialog)
            if "キャンセル" not in text or "Cancel" in text:
                raise Failure(f"{key}: the dialog reads {text!r}")
            app.answer_window(dialog, "Escape")
            wait_for(f"the dialog of {key} closed by Escape",
                     lambda: (list(app.windows()) == [app.main], app.windows()))
    finally:
        app.stop()


def japanese_locale(case):
    """A Japanese locale made for the case (LOCPATH), so that no machine needs one."""
    folder = os.path.join(case.root, "locale")
    os.makedirs(folder)
    subprocess.run(["localedef", "-i", "ja_JP", "-f", "UTF-8",
                    os.path.join(folder, "ja_JP.UTF-8")], check=True, capture_output=True)
    return {"LOCPATH": folder, "LANG": "ja_JP.UTF-8", "LC_ALL": "ja_JP.UTF-8"}


def case_font_size_in_a_japanese_locale(binary, _shared):
    """In ja_JP.UTF-8, where the font list spells the IPA fonts in Japanese: W, the size
    alone changed, OK, S: the view file keeps the font's name "ＭＳ Ｐゴシック"."""
    case = Case("font-ja")
    words = case.card_file("words.txt", CARDS)
    case.write_store(words)
    app = case.start(binary, extra_env=japanese_locale(case))
    try:
        app.answer(DIALOG_TITLE, "Return")
        app.wait_main_window(caption(COMER, 1, 3, "動詞", "未設定", UNSET_ONLY))
        app.key(app.main, "w")
        dialog = app.wait_window("フォントの選択")
        # Alt+S goes to the size ("サイズ(S)"), whose text is selected on the way.
        app.answer_window(dialog, "alt+s")
        xdotool("type", "20")
        xdotool("key", "Return")
        wait_for("the font dialog closed",
                 lambda: (list(app.windows()) == [app.main], app.windows()))
        app.key(app.main, "s")
        view = words[:-3] + "inf"
        wanted = ["<テキスト文字フォント名>,ＭＳ Ｐゴシック", "<テキスト文字フォントサイズ>,20"]

        def probe():
            lines = view_lines(view) if os.path.exists(view) else []
            font = [line for line in lines if line.startswith("<テキスト文字フォント")]
            return all(line in lines for line in wanted), font
        wait_for("the view file with the font kept and the new size", probe)
    finally:
        app.stop()


def case_menus_from_the_keyboard(binary, _shared):
    """A lone Alt, then the arrows and Return, run an entry of the first menu; F10 does the
    same, reaching the version window too; Esc twice gives the keys back to the window. In
    C.UTF-8 and in ja_JP.UTF-8."""
    for locale in ("C.UTF-8", "ja_JP.UTF-8"):
        case = Case(f"menu-keys-{locale}")
        case.write_store(case.card_file("words.txt", CARDS))
        env = japanese_locale(case) if locale.startswith("ja") else {}
        app = case.start(binary, extra_env=env)
        try:
            app.answer(DIALOG_TITLE, "Return")
            prompt = caption(COMER, 1, 3, "動詞", "未設定", UNSET_ONLY)
            full = caption(COMER, 1, 3, "動詞", "未設定", UNSET_ONLY, COMER_ANSWER)
            app.wait_main_window(prompt)
            # The first entry of "メニュー", "表示＆前", reveals the card.
            app.key(app.main, "alt")
            xdotool("key", "Down", "Return")
            app.wait_caption(full, f"{locale}: Alt, Down, Return")
            # Its second, "表示のみ", goes back to the prompt.
            app.key(app.main, "F10", "Down", "Down", "Return")
            app.wait_caption(prompt, f"{locale}: F10, Down, Down, Return")
            # Round to "ヘルプ", its second entry.
            app.key(app.main, "F10", "Left", "Down", "Return")
            app.answer("ミポラのﾊﾞｰｼﾞｮﾝ情報", "Return")
            app.key(app.main, "F10", "Escape", "Escape")
            app.press("d", full)
        finally:
            app.stop()


def under_openbox(case):
    """The case as a user meets it on a desktop: under a window manager (openbox)."""
    def run(binary, shared):
        with WindowManager():
            case(binary, shared)
    return run


def case_open_selector_list(binary, _shared):
    """Under openbox: the group selector's list opened with the mouse takes Down and Return as
    any drop-down does; G in the open list closes it and steps the group once."""
    case = Case("open-list")
    case.write_store(case.card_file("words.txt", CARDS))
    with WindowManager() as window_manager:
        if window_manager is None:
            print("      (openbox is not installed: run without a window manager)")
        app = case.start(binary)
        try:
            app.answer(DIALOG_TITLE, "Return")
            start = caption(COMER, 1, 3, "動詞", "未設定", UNSET_ONLY)
            app.wait_main_window(start)

            def open_list():
                # The group selector stands at the left, just below the menu bar.
                app.focus(app.main)
                xdotool("mousemove", "--window", app.main, "40", "32")
                xdotool("click", "1")
                return app.wait_other_window("the group selector's open list")

            open_list()
            xdotool("key", "Down")
            # Still open, nothing chosen yet: the caption stays.
            if app.caption() != start or len(app.windows()) != 2:
                raise Failure(f"Down closed the list or chose: {app.caption()!r}")
            xdotool("key", "Return")
            app.wait_caption(caption(CASA, 1, 2, "名詞", "未設定", UNSET_ONLY), "Down, Return")
            wait_for("the list closed after Return", lambda: (len(app.windows()) == 1, app.windows()))

            open_list()
            xdotool("key", "g")
            app.wait_caption(caption(COMER, 1, 5, "未設定のみ", "未設定", UNSET_ONLY), "G in the list")
            wait_for("the list closed after G", lambda: (len(app.windows()) == 1, app.windows()))
            app.press("t", caption(COMER, 1, 5, "未設定のみ", "未設定", "チェック１のみ"))
        finally:
            app.stop()

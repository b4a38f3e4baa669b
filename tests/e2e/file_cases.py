"""The cases of the files a learner has: giant fields in the title, a file size limit at the
save, UTF-8 word lists in other scripts and card file names in code page 932 bytes."""

import os

from cards import (CARDS, COMER, COMER_ANSWER, UNSET_ONLY, caption, expect_file, view_lines,
                   view_settings)
from harness import (DIALOG_TITLE, Case, Failure, cp932_lines, read_bytes, wait_for,
                     write_bytes)


def case_fields_in_the_title(binary, _shared):
    """A field of 7,000,000 characters goes to the title cut short, and the program lives
    on and saves; "[*]" and a NUL in a field reach the title as they stand."""
    case = Case("title")
    giant = case.card_file("giant.txt", ["<グループ>,大", "あ" * 7_000_000 + ",b,c,d"])
    case.write_store(giant)
    app = case.start(binary)
    try:
        app.answer(DIALOG_TITLE, "Return")
        app.main = app._wait_window("the main window", lambda t: t.startswith("ああ"))
        app.wait_caption("あ" * 4000 + "…", "the start")
        app.key(app.main, "a")
        app.key(app.main, "x")
        code = app.wait_exit("X")
        if code != 0:
            raise Failure(f"X ended the program with exit code {code}")
        if "<Chk>,0,0,1" not in view_lines(giant[:-3] + "inf"):
            raise Failure("the mark set with A was not saved")
    finally:
        app.stop()

    case = Case("title-literal")
    case.write_store(case.card_file("words.txt", ["<グループ>,記号", "[*]a\0b,c"]))
    app = case.start(binary)
    try:
        app.answer(DIALOG_TITLE, "Return")
        app.wait_main_window(caption(("[*]a b", "c"), 1, 1, "記号", "未設定", UNSET_ONLY))
    finally:
        app.stop()


def case_file_size_limit(binary, _shared):
    """Under a file size limit of 500 bytes, A and S: the save error is told and the program
    runs on, the old view file byte for byte as it was; X tells it again and asks, and No
    keeps the window."""
    case = Case("file-size-limit")
    words = case.card_file("words.txt", CARDS)
    view = words[:-3] + "inf"
    old = view_settings((4000, 10000, 500, 500), "", 0, 0, 0, 0, [0] * 7, [(2, 0, 2)])
    write_bytes(view, old)
    app = case.start(binary, words, file_size_limit=500)
    try:
        app.wait_main_window(caption(COMER, 1, 3, "動詞", "未設定", UNSET_ONLY))
        app.press("a", caption(COMER, 1, 3, "動詞", "チェック１", UNSET_ONLY))
        told = set()

        def answer_save_error(after):
            """Answers the next "保存エラー" box, one not answered before, with Return."""
            def probe():
                app.check_running(f"after {after}")
                shown = app.windows()
                new = [w for w, t in shown.items() if t == "保存エラー" and w not in told]
                return (True, new[0]) if new else (False, shown)
            box = wait_for(f"a save error box after {after}", probe)
            told.add(box)
            app.answer_window(box, "Return")

        app.key(app.main, "s")
        answer_save_error("S")
        app.press("d", caption(COMER, 1, 3, "動詞", "チェック１", UNSET_ONLY, COMER_ANSWER))
        expect_file(view, old, "after S")
        # X: the failure, then the question; Return is its default, No.
        app.key(app.main, "x")
        answer_save_error("X")
        answer_save_error("the message of X")
        app.press("d", caption(COMER, 1, 3, "動詞", "チェック１", UNSET_ONLY))
        expect_file(view, old, "after X")
    finally:
        app.stop()


def case_word_lists_in_other_scripts(binary, _shared):
    """UTF-8 word lists without Japanese and without a byte-order mark read as UTF-8, in
    Cyrillic and Greek too; half-width katakana in code page 932 stays katakana."""
    lists = [
        ("russian.txt", "собака,,dog\n".encode(), ("собака", ""), "russian"),
        ("greek.txt", "σκύλος,,dog\n".encode(), ("σκύλος", ""), "greek"),
        ("neko.txt", "ﾈｺ,,cat\r\n".encode("cp932"), ("ﾈｺ", ""), "neko"),
    ]
    for name, data, shown, title in lists:
        case = Case(f"script-{title}")
        path = os.path.join(case.cards, name)
        write_bytes(path, data)
        app = case.start(binary, path)
        try:
            app.wait_main_window(caption(shown, 1, 1, "グループ名なし", "未設定", UNSET_ONLY,
                                         title=title))
        finally:
            app.stop()


def case_card_file_named_in_code_page_932(binary, _shared):
    """`mipora FILE` with a name in code page 932 bytes, no UTF-8 (a Windows archive unpacked
    without its code page): the file opens, with the marks of the view file beside it named
    from the same bytes, and X saves them there; the caption reads the name as code page 932."""
    case = Case("named-cp932")
    folder = os.fsencode(case.cards)
    name = "テスト".encode("cp932")
    write_bytes(folder + b"/" + name + b".txt", cp932_lines(CARDS))
    write_bytes(folder + b"/" + name + b".inf", cp932_lines(["<Chk>,0,0,1"]))
    app = case.start(binary, folder + b"/" + name + b".txt")
    try:
        app.wait_main_window(caption(COMER, 1, 3, "動詞", "チェック１", UNSET_ONLY,
                                     title="テスト"))
        app.press("a", caption(COMER, 1, 3, "動詞", "チェック２", UNSET_ONLY, title="テスト"))
        app.key(app.main, "x")
        code = app.wait_exit("X")
        if code != 0:
            raise Failure(f"X ended the program with exit code {code}")
        if "<Chk>,0,0,2" not in read_bytes(folder + b"/" + name + b".inf").decode("cp932"):
            raise Failure("the mark set with A was not saved in the view file of the same bytes")
    finally:
        app.stop()

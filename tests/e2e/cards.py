"""What the end-to-end cases share: the card file most of them use, the captions it gives,
the view settings file the program writes for it, and the checks of written files."""

import os

from harness import Failure, cp932_lines, read_bytes, wait_for

ERROR_TITLE = "データ入力エラー"


def first_difference(actual, expected):
    a = actual.decode("cp932", "replace").split("\r\n")
    e = expected.decode("cp932", "replace").split("\r\n")
    for number, (got, want) in enumerate(zip(a, e), start=1):
        if got != want:
            return f"line {number}: {got!r}, expected {want!r}"
    return f"{len(a)} lines, expected {len(e)} (or another line end)"


# --- what the cases look at ------------------------------------------------------------


CARDS = [
    "# 検証用のカード",
    "<グループ>,動詞",
    "comer,こめる,食べる,taberu,よく使う",
    "beber,,飲む,nomu",
    "vivir,,住む,sumu",
    "<グループ>,名詞",
    "la casa,,家,ie",
    "el perro,,犬,inu",
]


COMER = ("comer", "こめる")


COMER_ANSWER = ("食べる", "taberu")


BEBER = ("beber", "")


BEBER_ANSWER = ("飲む", "nomu")


VIVIR = ("vivir", "")


VIVIR_ANSWER = ("住む", "sumu")


CASA = ("la casa", "")


CASA_ANSWER = ("家", "ie")


def caption(shown, row, rows, group, state, step, other=None, title="words"):
    """The window title: the shown side's fields (and the other side's while the full card
    is shown), the row, the group entry, the shown side's mark, the step filter, the file."""
    fields = f"{shown[0]} {shown[1]}"
    if other:
        fields += f" {other[0]} {other[1]}"
    return f"{fields}  ({row}/{rows}) [{group}] [{state}] [{step}] {title}\u3000ミポラ"


def view_settings(geometry, search_key, column, sort, group_index, step_index, rows, checks):
    """The bytes of a view settings file of the default look."""
    height, width, top, left = geometry
    lines = [
        "#", "#  ミポラの動作設定情報", "#", "",
        "#", "#  メイン画面テキストの設定", "#",
        f"<ウィンドウの高さ>,{height}",
        f"<ウィンドウの幅>,{width}",
        f"<ウィンドウの位置（上）>,{top}",
        f"<ウィンドウの位置（左）>,{left}",
        "<テキスト背景色>,16777215",
        "<テキスト文字色>,0",
        "<テキスト文字フォント太字>,False",
        "<テキスト文字フォント斜体>,False",
        "<テキスト文字フォント名>,ＭＳ Ｐゴシック",
        "<テキスト文字フォントサイズ>,12",
        "", "#", "#  メイン画面リストの設定", "#",
        "<リスト背景色（標準）>,16777215",
        "<リスト背景色（チェック１）>,65535",
        "<リスト背景色（チェック２）>,65280",
        "<リスト文字フォント太字>,False",
        "<リスト文字フォント斜体>,False",
        "<リスト文字フォント名>,ＭＳ Ｐゴシック",
        "<リスト文字フォントサイズ>,11",
        "", "#", "#  その他設定", "#",
        f"<検索キー>,{search_key}",
        "<ウィンドウ状態>,0",
        f"<リスト選択列>,{column}",
        f"<リストソート状態>,{sort}",
        f"<コンボ１インデックス>,{group_index}",
        f"<コンボ２インデックス>,{step_index}",
        "", "#", "#  リスト選択行情報", "#",
    ]
    lines += [f"<Row>,{entry},{row}" for entry, row in enumerate(rows)]
    lines += ["", "#", "#  チェック情報", "#"]
    lines += [f"<Chk>,{card},{side},{state}" for card, side, state in checks]
    return cp932_lines(lines)


def wait_file(path, expected, when):
    """Waits for a file that a key writes; it is replaced whole, never seen half-written."""
    def probe():
        if not os.path.exists(path):
            return False, "no file"
        actual = read_bytes(path)
        return actual == expected, first_difference(actual, expected)
    wait_for(f"{os.path.basename(path)} {when}", probe)


def expect_file(path, expected, when):
    if not os.path.exists(path):
        raise Failure(f"{when}: {os.path.basename(path)} was not written")
    actual = read_bytes(path)
    if actual != expected:
        raise Failure(f"{when}: {os.path.basename(path)} differs: "
                      f"{first_difference(actual, expected)}")


UNSET_ONLY = "未設定のみ"

def view_lines(path):
    return read_bytes(path).decode("cp932").split("\r\n")

/*
 * Builds two fixed texts with CR LF line ends: the full help text and a short contact block.
 * helpText hands one list of lines to eight section functions in turn, each of which appends a
 * heading and its body, and joins the list at the end. The section numbers are typed into the
 * headings, so the order of the calls must agree with them. Both texts take their contact lines
 * from the same constants, so an edit there changes both.
 */
#include "help/help_text.h"

#include <QStringList>

#include <initializer_list>

namespace {
// Line ends come in only when a list is joined; the strings put in the lists carry none.
const QString crlf = QStringLiteral("\r\n");

// The contact lines; the help text's last section repeats them with its own indents.
const QString homePageLabel = QStringLiteral("ホームページ");
const QString firstHomePage = QStringLiteral("https://mipora.example.org/");
const QString secondHomePage = QStringLiteral("https://mipora.example.org/cards/");
const QString mailLabel = QStringLiteral("インターネットメール");
const QString mailAddress = QStringLiteral("mipora@example.org");
const QString copyrightLine = QStringLiteral("Copyright (C) ミポラ開発チーム");

// The text's indents are full-width spaces: one for a body line or an item, two for an
// item's explanation, three for the explanation of the data-file examples.
QString indented(int depth, const char16_t *text) {
    // The constructor repeats the space `depth` times, so a depth of 2 puts two full-width spaces
    // before the text. fromUtf16 gets no length here and reads up to the terminating zero, which a
    // literal has.
    return QString(depth, QChar(u'　')) + QString::fromUtf16(text);
}
// For the contact constants, which are already QStrings; u"" literals go to the overload above.
QString indented(int depth, const QString &text) { return QString(depth, QChar(u'　')) + text; }

// A heading with the empty line below it.
void heading(QStringList &lines, const char16_t *text) {
    // An empty string in the list becomes an empty line once the list is joined.
    lines << QString::fromUtf16(text) << QString();
}

// One item of the operating section: the item line, its explanations and an empty line.
void operation(QStringList &lines, const char16_t *item,
               std::initializer_list<const char16_t *> explanations) {
    // The closing empty line belongs to each item, so operations, which ends with an item, adds
    // none after its last one.
    lines << indented(1, item);
    for (const char16_t *line : explanations)
        lines << indented(2, line);
    lines << QString();
}

void overview(QStringList &lines) {
    heading(lines, u"１　概要");
    // Literals of different lengths can share this list because each decays to a pointer.
    for (const char16_t *line :
         {u"ウィンドウ版の暗記カードソフトです。",
          u"テキストファイルで作成したデータを読み込んで動作します。",
          u"表示文字のフォントや色、ウィンドウの大きさや位置を自由に変更可能です。",
          u"データ毎に覚えたかどうかのチェック情報を設定できます。",
          u"Linux のデスクトップで動作します。"})
        lines << indented(1, line);
    lines << QString();
}

void operations(QStringList &lines) {
    heading(lines, u"２　操作説明");
    operation(lines, u"・リスト表示グループ[選択ボックス]",
              {u"リストに表示するグループを選択します。",
               u"検索を選択時には、検索キーを入力します。",
               u"検索キーに何も入力しないと全件検索されます。"});
    // The key letters are only text here: nothing in this function binds them, so a changed
    // shortcut has to be edited by hand.
    operation(lines, u"・表示＆前[ボタン]、表示＆前[メニューボタン]（Vキー入力）",
              {u"データ表示と前データへの移動を行います。"});
    operation(lines, u"・表示のみ[ボタン]、表示のみ[メニューボタン]（Dキー入力）",
              {u"同じデータの表示を繰り返します。"});
    operation(lines, u"・表示＆次[ボタン]、表示＆次[メニューボタン]（Fキー入力）",
              {u"データ表示と次データへの移動を行います。"});
    operation(lines, u"・チェック[ボタン]、チェック[メニューボタン]（Aキー入力）",
              {u"リスト表示選択行の背景色を色替え表示します。"});
    // The four choices repeat markedOnlyEntryNames and allFilterEntryName as typed text, so a
    // renamed entry must be changed here as well.
    operation(lines, u"・前＆次表示データ[選択ボックス]（Tキー入力）",
              {u"前または次で表示していくデータを設定します。",
               u"（未設定のみ、チェック１のみ、チェック２のみ、全て）"});
    operation(lines, u"・リスト表示順変更[メニューボタン]",
              {u"リスト表示順を変更します。",
               u"（読み込み順ソート、左リスト順ソート、右リスト順ソート）"});
    operation(lines, u"・最小化[メニューボタン]（Qキー入力）", {u"画面を最小化します。"});
    operation(lines, u"・終了[メニューボタン]（Xキー入力）", {u"アプリケーションを終了します。"});
    operation(lines, u"・表示文字フォント[メニューボタン]（Wキー入力）",
              {u"表示文字フォントを設定します。"});
    operation(lines, u"・表示文字色[メニューボタン]（Eキー入力）", {u"表示文字色を設定します。"});
    operation(lines, u"・表示背景色[メニューボタン]（Rキー入力）", {u"表示背景色を設定します。"});
    operation(lines, u"・リスト文字フォント[メニューボタン]",
              {u"リスト文字フォントを設定します。"});
    operation(lines, u"・リスト未設定背景色[メニューボタン]",
              {u"リスト未設定背景色を設定します。"});
    operation(lines, u"・リストチェック１背景色[メニューボタン]",
              {u"リストチェック１背景色を設定します。"});
    operation(lines, u"・リストチェック２背景色[メニューボタン]",
              {u"リストチェック２背景色を設定します。"});
}

void dataFiles(QStringList &lines) {
    heading(lines, u"３　データファイルについて");
    // These lines restate the card reader's rules as typed text, so a change there must be
    // repeated here. グループ名なし is noGroupName; two questions, two answers and five notes make the
    // nine fields of keptFields; １５００ is defaultDataMax.
    lines << indented(1, u"データファイルのサンプルが「カードデータ」ディレクトリにあります。")
          << indented(1, u"インストールしたミポラは、最初の起動でサンプルを")
          << indented(2, u"~/.local/share/mipora/カードデータ")
          << indented(1, u"にコピーします。ファイル選択の左の欄から開けます。")
          << indented(1, u"サンプルデータファイルを参考にテキストファイルのデータを作成します。")
          << indented(1, u"データファイルの特徴")
          << indented(1, u"・改行のみの行はデータとコメント行として表示されません。")
          << indented(1, u"・行の先頭が # ではじまる行はコメント行として表示されません。")
          << indented(1, u"・行の先頭が <グループ>, "
                         u"となっている場合は、リスト表示グループのデータとなります。")
          << indented(2, u"リスト表示グループが設定されていない場合、リストに「グループ名なし」と表"
                         u"示されます。")
          << indented(1, u"・データはカンマ区切りの１行が１データとなります。")
          << indented(2, u"例１） 質問１,質問２,答え１,答え２,備考１,備考２,備考３,備考４,備考５")
          << indented(2, u"例２） 質問１,,答え１,,備考１") << indented(2, u"例３） 質問１,,答え１")
          << indented(3, u"先頭の文字列「質問１」と次の文字列「質問２」がはじめに表示されます。")
          << indented(3, u"表示ボタンを押すと、全ての文字列が表示されます。")
          << indented(3, u"カンマで区切られた最初の文字列２つが質問です。")
          << indented(3, u"次の文字列２つが答えです。")
          << indented(3, u"次の文字列５つまでが備考です。備考の６つ目以降は表示されません。")
          << indented(
                 1, u"・１ファイルの最大データ数は１５００です。それ以上のデータは表示されません。")
          << indented(2, u"１５００以上のデータがある場合は、別のファイルに作成してください。")
          << indented(1, u"");
}

// No note on group names that start with digits: the list and the selectors show such
// names from the left edge like any other.
void others(QStringList &lines) {
    heading(lines, u"４　その他");
    // The last entry, as in dataFiles, is an indent with no text: it looks like an empty line but
    // holds one full-width space.
    lines
        << indented(1, u"・プログラムを複数起動することができます。")
        << indented(
               1, u"・一度ファイルを読み込むと、終了時に表示情報を記録したファイルが作成されます。")
        << indented(2, u"ファイル名が同じで、拡張子が inf のファイル名です。")
        << indented(
               2,
               u"動作がおかしい場合、infファイルを削除してください。初期表示で画面が表示されます。")
        << indented(1, u"");
}

void passingOn(QStringList &lines) {
    heading(lines, u"５　転載について");
    // Adjacent literals are joined by the language, so each call to indented gives one line of
    // text however it is wrapped here. A real line break needs another call.
    lines << indented(1, u"このソフトは MIT ライセンスです。無償で自由に使用・複製・改変・"
                         u"転載・配布していただいてかまいません。")
          << indented(1, u"転載・配布の際は、著作権表示とこの許諾の文（LICENSE "
                         u"ファイル）を添えてください。")
          << QString();
}

void copyright(QStringList &lines) {
    heading(lines, u"６　著作権など");
    lines << indented(1, u"このソフトの著作権は、ミポラ開発チームが保有しています。")
          << indented(1,
                      u"このソフトは無保証です。動作や内容について、いかなる保証もいたしません。")
          << indented(1,
                      u"このソフトの使用によって生じたいかなる損害についても、責任を負いません。")
          << indented(1, u"不具合の修正や質問へのお答えをお約束するものではありません。")
          << indented(1, u"ご使用は、利用者ご自身の責任でお願いします。") << QString();
}

void contact(QStringList &lines) {
    heading(lines, u"７　連絡先");
    // Labels stand one space in and the addresses under them two. The indents are added here
    // because contactText uses the same constants without any.
    lines << indented(1, homePageLabel) << indented(2, firstHomePage) << indented(2, secondHomePage)
          << indented(1, mailLabel) << indented(2, mailAddress) << QString()
          << indented(1, copyrightLine) << QString();
}

void versions(QStringList &lines) {
    heading(lines, u"８　バージョン情報");
    // As the last section it adds no empty line; helpText supplies the final line end. A further
    // entry would be one more line here.
    lines << indented(1, u"2005/12/01  1.0.0 新規作成");
}
} // namespace

QString helpText() {
    QStringList lines{QStringLiteral("ミポラ"), QString()};
    overview(lines);
    operations(lines);
    dataFiles(lines);
    others(lines);
    passingOn(lines);
    copyright(lines);
    contact(lines);
    versions(lines);
    // join puts CR LF only between lines, so the last line gets its own: two lines a and b give a,
    // CR LF, b, CR LF.
    return lines.join(crlf) + crlf;
}

QString contactText() {
    return QStringList{homePageLabel, firstHomePage, secondHomePage, mailLabel,
                       mailAddress,   QString(),     copyrightLine}
        .join(crlf);
}

/*
 * Checks the help text, the help and version windows that show it, and the application icon. The
 * text tests cut helpText() into lines and sections with the helpers at the top and compare
 * indents, headings and endings. The window tests hand a QPointer to ShowHelp or ShowVersion,
 * which fill it or reuse the window it points to. Sizes are expected in twips and measured in
 * pixels, so they are compared through nearTwips. After a window is closed, discardClosedWindows
 * has to run before the pointer or the window count is checked.
 */
#include "support/test_environment.h"
#include "support/window_session.h"

#include "help/frm_about.h"
#include "help/frm_help1.h"
#include "help/help_text.h"
#include "help/show_help.h"
#include "platform/app_icon.h"
#include "platform/units.h"
#include "version.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include <cmath>

namespace {
// One step of indent in the help text; two sections also end with a line made of just this
// character.
const QString fullWidthSpace = QStringLiteral("　");

// Splitting "a\r\nb\r\n" gives "a", "b" and an empty string, and the last of these is dropped.
// This relies on the text ending with a line end, which helpTextLinesEndWithCrLf checks.
QStringList helpLines() {
    QStringList lines = helpText().split(QStringLiteral("\r\n"));
    lines.removeLast(); // the text ends with a line end
    return lines;
}

// Counts the full-width spaces at the start of the line only. A line made of nothing else gives
// its own length, and an empty line gives 0.
int indentOf(const QString &line) {
    int depth = 0;
    while (depth < line.size() && line.at(depth) == QChar(u'　'))
        ++depth;
    return depth;
}

// A heading is a full-width digit from 1 to 8 at the very start, a full-width space and then more
// text. Body lines begin with the space, so a digit further in does not make them headings.
bool isHeading(const QString &line) {
    static const QRegularExpression heading(QStringLiteral("^[１-８]　\\S"));
    return heading.match(line).hasMatch();
}

// The body of each section: the lines after its heading and the empty line below it.
QList<QStringList> sectionBodies() {
    const QStringList lines = helpLines();
    QList<int> starts;
    for (int i = 0; i < lines.size(); ++i)
        if (isHeading(lines.at(i)))
            starts << i;
    QList<QStringList> bodies;
    for (int s = 0; s < starts.size(); ++s) {
        // A section reaches to the next heading, the last one to the end of the text.
        const int end = s + 1 < starts.size() ? starts.at(s + 1) : lines.size();
        bodies << lines.mid(starts.at(s) + 2, end - starts.at(s) - 2);
    }
    return bodies;
}

// Counts hidden windows too, and closed ones that still wait for their deletion.
template <typename Window> int openWindows() {
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qobject_cast<Window *>(widget))
            ++count;
    return count;
}

// A window with WA_DeleteOnClose is deleted through deleteLater(), which only posts an event.
// Sending these events here, for all receivers, deletes the window at once and sets its QPointer
// to null.
void discardClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Depends on the screen the test runs on: at 96 dots per inch and 1440 twips per inch a pixel is
// 15 twips.
double twipsPerPixel() {
    return twipsPerInch / QGuiApplication::primaryScreen()->logicalDotsPerInch();
}

double inTwips(int pixels) { return pixels * twipsPerPixel(); }

// Allows one pixel of difference, because positions are whole pixels. At 15 twips per pixel, 50
// twips become 3 pixels or 45 twips, which is 5 off and still accepted.
bool nearTwips(int pixels, int twips) {
    return std::abs(inTwips(pixels) - twips) <= twipsPerPixel();
}
} // namespace

class HelpWindowsTest : public QObject {
    Q_OBJECT

    QPointer<frmHelp1> help;
    // As a QPointer it turns null when the window deletes itself, so it can be tested and deleted
    // again without dangling.
    QPointer<frmAbout> about;

private slots:
    // Runs after each test and each data row, so the next one starts without a window. Deleting a
    // null pointer does nothing, which covers tests that opened no window or closed it themselves.
    void cleanup() {
        delete help;
        delete about;
    }

    void helpTextStartsWithTheNameAndHasEightHeadings() {
        const QStringList lines = helpLines();
        QCOMPARE(lines.at(0), QStringLiteral("ミポラ"));
        QCOMPARE(lines.at(1), QString());
        QStringList headings;
        for (int i = 0; i < lines.size(); ++i) {
            if (!isHeading(lines.at(i)))
                continue;
            headings << lines.at(i);
            // value() gives an empty string past the end, so a heading on the last line would not
            // crash here.
            QCOMPARE(lines.value(i + 1), QString());
        }
        QCOMPARE(
            headings,
            QStringList({QStringLiteral("１　概要"), QStringLiteral("２　操作説明"),
                         QStringLiteral("３　データファイルについて"), QStringLiteral("４　その他"),
                         QStringLiteral("５　転載について"), QStringLiteral("６　著作権など"),
                         QStringLiteral("７　連絡先"), QStringLiteral("８　バージョン情報")}));
        QCOMPARE(lines.at(2), headings.first());
    }

    void helpTextLinesEndWithCrLf() {
        const QString text = helpText();
        QVERIFY(text.endsWith(QStringLiteral("新規作成\r\n")));
        // Equal counts mean that no CR or LF stands alone. In "a\n\r\n" there are two LF but one
        // pair, and the next check would fail.
        QCOMPARE(text.count(QChar(u'\r')), text.count(QStringLiteral("\r\n")));
        QCOMPARE(text.count(QChar(u'\n')), text.count(QStringLiteral("\r\n")));
    }

    // Body text sits one to three steps in, and an item with a bullet exactly one. Lines holding a
    // single full-width space pass as depth 1.
    void everyBodyLineIsIndented() {
        for (const QStringList &body : sectionBodies()) {
            for (const QString &line : body) {
                if (line.isEmpty())
                    continue;
                QVERIFY2(line.startsWith(fullWidthSpace), qPrintable(line));
                const int depth = indentOf(line);
                QVERIFY2(depth >= 1 && depth <= 3, qPrintable(line));
                if (line.mid(depth).startsWith(u'・'))
                    QVERIFY2(depth == 1, qPrintable(line));
            }
        }
    }

    void operatingSectionHasSixteenItemsEachFollowedByAnEmptyLine() {
        const QStringList body = sectionBodies().at(1);
        // The loop below opens a new item at every empty line, so this must hold for the item
        // removed afterwards to be the empty one.
        QVERIFY(body.last().isEmpty());
        // Starts with one empty item, so that items.last() exists for the first line. Sixteen
        // items with an empty line after each give 17 entries, and 16 remain after the removal.
        // Two empty lines in a row would leave an item without lines, which the size check
        // rejects.
        QList<QStringList> items{{}};
        for (const QString &line : body) {
            if (line.isEmpty())
                items << QStringList();
            else
                items.last() << line;
        }
        items.removeLast(); // after the last empty line
        QCOMPARE(items.size(), 16);
        for (const QStringList &item : items) {
            QVERIFY(item.size() >= 2);
            QVERIFY2(item.first().startsWith(QStringLiteral("　・")), qPrintable(item.first()));
            // The first line names the item; those after it explain it and stand one step deeper.
            for (const QString &explanation : item.mid(1))
                QVERIFY2(indentOf(explanation) == 2, qPrintable(explanation));
        }
    }

    void operatingSectionNamesHalfWidthKeyLetters() {
        // The brackets are full-width and the group takes any single character. A full-width
        // letter would therefore be captured too and then fail the comparison with the half-width
        // ones.
        static const QRegularExpression key(QStringLiteral("（(.)キー入力）"));
        const QStringList body = sectionBodies().at(1);
        QString letters;
        for (const QString &line : body) {
            const QRegularExpressionMatch match = key.match(line);
            if (match.hasMatch())
                letters += match.captured(1);
        }
        // Compares the order as well as the letters, so moving an item in the help changes this
        // string. Items without a key add nothing.
        QCOMPARE(letters, QStringLiteral("VDFATQXWER"));
    }

    // The copied samples sit in a hidden folder, which the help names.
    void theSamplesFolderIsNamed() {
        // at(2) is the third section, the one about data files. The line must match as a whole,
        // with its two steps of indent.
        QVERIFY(sectionBodies().at(2).contains(
            QStringLiteral("　　~/.local/share/mipora/カードデータ")));
    }

    void dataFileExamplesAreExplainedWithThreeSpaces() {
        const QStringList body = sectionBodies().at(2);
        QStringList examples;
        QStringList explanations;
        for (const QString &line : body) {
            if (line.startsWith(QStringLiteral("　　例")))
                examples << line;
            if (indentOf(line) == 3)
                explanations << line;
        }
        QCOMPARE(
            examples,
            QStringList(
                {QStringLiteral(
                     "　　例１） 質問１,質問２,答え１,答え２,備考１,備考２,備考３,備考４,備考５"),
                 QStringLiteral("　　例２） 質問１,,答え１,,備考１"),
                 QStringLiteral("　　例３） 質問１,,答え１")}));
        // Checked before first() is used below, which needs a list that is not empty.
        QCOMPARE(explanations.size(), 5);
        const int firstExplanation = body.indexOf(explanations.first());
        // The five explanations must follow the last example directly and stand together, with no
        // other line between them.
        QCOMPARE(body.at(firstExplanation - 1), examples.last());
        QCOMPARE(body.mid(firstExplanation, 5), explanations);
    }

    void sectionEndings() {
        const QList<QStringList> bodies = sectionBodies();
        QCOMPARE(bodies.size(), 8);
        // These sections end with exactly one empty line: the last line is empty and the one
        // before it is not.
        for (int section : {0, 4, 5, 6}) {
            QVERIFY(bodies.at(section).last().isEmpty());
            QVERIFY(!bodies.at(section).value(bodies.at(section).size() - 2).isEmpty());
        }
        // These two end with a line that looks empty but holds one full-width space.
        for (int section : {2, 3})
            QCOMPARE(bodies.at(section).last(), fullWidthSpace);
        // The + 1 is the closing line of the section, counted apart from its text.
        QCOMPARE(bodies.at(0).size(), 5 + 1);
        QCOMPARE(bodies.at(3).size(), 4 + 1);
        QCOMPARE(bodies.at(4).size(), 2 + 1);
        QCOMPARE(bodies.at(5).size(), 5 + 1);
        // The last section has one line and no closing line, because the text ends there.
        QCOMPARE(bodies.at(7), QStringList({QStringLiteral("　2005/12/01  1.0.0 新規作成")}));
    }

    void contactSectionRepeatsTheContactText() {
        const QStringList contact = contactText().split(QStringLiteral("\r\n"));
        // One depth for each line of the contact text: the third line, for example, gets two
        // spaces. The 0 belongs to the empty sixth line, which must stay empty.
        const QList<int> indents{1, 2, 2, 1, 2, 0, 1};
        QStringList expected;
        for (int i = 0; i < contact.size(); ++i)
            expected << QString(indents.value(i), QChar(u'　')) + contact.at(i);
        // The section has a closing empty line that the contact text itself does not have.
        expected << QString();
        QCOMPARE(sectionBodies().at(6), expected);
    }

    // Each row names a line and the one expected right below it, so a line lost, added or moved
    // between the two is noticed. An empty second value stands for the end of a paragraph.
    void helpTextLines_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("next");
        QTest::addRow("overview")
            << QStringLiteral("　ウィンドウ版の暗記カードソフトです。")
            << QStringLiteral("　テキストファイルで作成したデータを読み込んで動作します。");
        QTest::addRow("platform") << QStringLiteral("　Linux のデスクトップで動作します。")
                                  << QString();
        QTest::addRow("group selector")
            << QStringLiteral("　・リスト表示グループ[選択ボックス]")
            << QStringLiteral("　　リストに表示するグループを選択します。");
        QTest::addRow("step filter")
            << QStringLiteral("　・前＆次表示データ[選択ボックス]（Tキー入力）")
            << QStringLiteral("　　前または次で表示していくデータを設定します。");
        QTest::addRow("sort orders")
            << QStringLiteral("　　（読み込み順ソート、左リスト順ソート、右リスト順ソート）")
            << QString();
        QTest::addRow("last item") << QStringLiteral("　・リストチェック２背景色[メニューボタン]")
                                   << QStringLiteral("　　リストチェック２背景色を設定します。");
        QTest::addRow("group line")
            << QStringLiteral("　・行の先頭が <グループ>, "
                              "となっている場合は、リスト表示グループのデータとなります。")
            << QStringLiteral("　　リスト表示グループが設定されていない場合、リストに「グループ名な"
                              "し」と表示されます。");
        QTest::addRow("capacity")
            << QStringLiteral(
                   "　・１ファイルの最大データ数は１５００です。それ以上のデータは表示されません。")
            << QStringLiteral(
                   "　　１５００以上のデータがある場合は、別のファイルに作成してください。");
        QTest::addRow("view file")
            << QStringLiteral("　　ファイル名が同じで、拡張子が inf のファイル名です。")
            << QStringLiteral("　　動作がおかしい場合、infファイルを削除してください。初期表示で画"
                              "面が表示されます。");
        QTest::addRow("after the view file")
            << QStringLiteral("　　動作がおかしい場合、infファイルを削除してください。初期表示で画"
                              "面が表示されます。")
            << fullWidthSpace;
    }

    void helpTextLines() {
        QFETCH(QString, line);
        QFETCH(QString, next);
        const QStringList lines = helpLines();
        // Finds the first line that matches in full, indent included, and gives -1 if there is
        // none. The check below must come first, since -1 + 1 would compare the title line
        // instead.
        const int at = lines.indexOf(line);
        QVERIFY2(at >= 0, qPrintable(line));
        QCOMPARE(lines.value(at + 1), next);
    }

    void contactTextHasSevenLinesWithoutAFinalLineEnd() {
        const QString text = contactText();
        // A final line end would add an eighth, empty entry to the split below.
        QVERIFY(!text.endsWith(QStringLiteral("\r\n")));
        QCOMPARE(text.split(QStringLiteral("\r\n")),
                 QStringList(
                     {QStringLiteral("ホームページ"), QStringLiteral("https://mipora.example.org/"),
                      QStringLiteral("https://mipora.example.org/cards/"),
                      QStringLiteral("インターネットメール"), QStringLiteral("mipora@example.org"),
                      QString(), QStringLiteral("Copyright (C) ミポラ開発チーム")}));
    }

    void helpWindowOpensWithItsLook() {
        ShowHelp(help);
        QVERIFY(help);
        QCOMPARE(help->objectName(), QStringLiteral("frmHelp1"));
        QCOMPARE(help->windowTitle(), QStringLiteral("操作説明等"));
        QVERIFY(help->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(help->windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(help->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(!help->windowIcon().isNull());
        // width() and height() leave out the window frame, unlike the outer sizes in the resize
        // tests.
        QVERIFY(nearTwips(help->width(), 8385));
        QVERIFY(nearTwips(help->height(), 5100));
        const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
        // The centre of a rectangle is rounded to whole pixels, so a small distance is allowed.
        QVERIFY((help->geometry().center() - screenCentre).manhattanLength() <= 2);

        QPlainTextEdit *text = help->findChild<QPlainTextEdit *>(QStringLiteral("Text1"));
        QCOMPARE(text, help->Text1);
        QVERIFY(text->isReadOnly());
        // Making the box read-only leaves selection by mouse alone, so selection by keyboard has
        // to be turned on separately.
        QVERIFY(text->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        QCOMPARE(text->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(text->font().family(), QStringLiteral("ＭＳ ゴシック"));
        QCOMPARE(text->font().pointSize(), 9);
        QVERIFY(nearTwips(text->x(), 50) && nearTwips(text->y(), 50));
    }

    // All values are twips. The box is 200 narrower and 540 lower than the outer window: 3000 x
    // 2000 gives 2800 x 1460. A height of 520 would give -20, so 0 is expected. Smaller windows
    // get a fixed 500 instead, as the rows with a height of 450 and a width of 500 show, while a
    // width of 600 follows the rule again with 400.
    void helpTextBoxFollowsTheWindow_data() {
        QTest::addColumn<int>("outerWidth");
        QTest::addColumn<int>("outerHeight");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addRow("3000 x 2000") << 3000 << 2000 << 2800 << 1460;
        QTest::addRow("large") << 12000 << 9000 << 11800 << 8460;
        QTest::addRow("below 500 high") << 3000 << 450 << 2800 << 500;
        QTest::addRow("520 high gives no height") << 3000 << 520 << 2800 << 0;
        QTest::addRow("below 550 wide") << 500 << 2000 << 500 << 1460;
        QTest::addRow("600 wide") << 600 << 2000 << 400 << 1460;
    }

    void helpTextBoxFollowsTheWindow() {
        QFETCH(int, outerWidth);
        QFETCH(int, outerHeight);
        QFETCH(int, width);
        QFETCH(int, height);
        ShowHelp(help);
        setOuterSize(*help, outerWidth, outerHeight);
        // The box is measured only after the resize has been delivered to the window.
        QCoreApplication::processEvents();
        // Makes sure that the window really got the size asked for; otherwise the box would be
        // measured against the wrong one.
        QVERIFY(nearTwips(help->frameGeometry().width(), outerWidth));
        QVERIFY(nearTwips(help->frameGeometry().height(), outerHeight));
        const QRect box = help->Text1->geometry();
        QVERIFY2(nearTwips(box.x(), 50) && nearTwips(box.y(), 50), "place");
        QVERIFY2(nearTwips(box.width(), width), qPrintable(QString::number(inTwips(box.width()))));
        QVERIFY2(nearTwips(box.height(), height),
                 qPrintable(QString::number(inTwips(box.height()))));
    }

    void minimisedHelpWindowKeepsItsTextBox() {
        ShowHelp(help);
        setOuterSize(*help, 6000, 4000);
        QCoreApplication::processEvents();
        const QRect before = help->Text1->geometry();
        help->showMinimized();
        QCoreApplication::processEvents();
        // Resizing while minimised must leave the box alone, even though the size differs from the
        // one before.
        setOuterSize(*help, 3000, 2000);
        QCoreApplication::processEvents();
        QCOMPARE(help->Text1->geometry(), before);

        help->showNormal();
        QCoreApplication::processEvents();
        // The expected width comes from the frame the window now has, because the size it is
        // restored to is up to the window system. The check after it makes sure that the box did
        // move on from its old place.
        QVERIFY(
            nearTwips(help->Text1->width(), help->frameGeometry().width() * twipsPerPixel() - 200));
        QVERIFY(help->Text1->geometry() != before);
    }

    void showHelpTwiceKeepsOneWindowWithTheTextOnce() {
        ShowHelp(help);
        const QPointer<frmHelp1> first = help;
        // Other text is put in first, so the last check shows that the second call loads the help
        // afresh and replaces what was there, not just that it leaves the box alone.
        help->Text1->setPlainText(QStringLiteral("something else"));
        ShowHelp(help);
        QCOMPARE(help, first);
        QCOMPARE(openWindows<frmHelp1>(), 1);
        QVERIFY(help->isVisible());
        // toPlainText() separates lines with LF alone, so the CR LF of the help text is converted
        // before comparing.
        QCOMPARE(help->Text1->toPlainText(),
                 helpText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }

    void showHelpBringsBackAMinimisedWindow() {
        ShowHelp(help);
        help->showMinimized();
        ShowHelp(help);
        QVERIFY(!help->isMinimized());
        QVERIFY(help->isVisible());
    }

    void closedHelpWindowIsBuiltAgain() {
        ShowHelp(help);
        // close() returns true only if the window accepted it; the deletion still waits for the
        // next line.
        QVERIFY(help->close());
        discardClosedWindows();
        QVERIFY(help.isNull());
        QCOMPARE(openWindows<frmHelp1>(), 0);
        ShowHelp(help);
        QVERIFY(help);
        QVERIFY(help->isVisible());
        QCOMPARE(openWindows<frmHelp1>(), 1);
        QVERIFY(help->Text1->toPlainText().startsWith(QStringLiteral("ミポラ\n\n１　概要\n")));
    }

    void versionWindowShowsTitleVersionAndContact() {
        ShowVersion(about);
        QVERIFY(about);
        QCOMPARE(about->objectName(), QStringLiteral("frmAbout"));
        QCOMPARE(about->windowTitle(), QStringLiteral("ミポラのﾊﾞｰｼﾞｮﾝ情報"));
        QCOMPARE(about->findChild<QLabel *>(QStringLiteral("lblTitle"))->text(),
                 QStringLiteral("ミポラ"));
        QCOMPARE(about->findChild<QLabel *>(QStringLiteral("lblVersion"))->text(),
                 QStringLiteral("ﾊﾞｰｼﾞｮﾝ ") + QString::fromLatin1(miporaVersion));
        QCOMPARE(about->lblTitle->palette().color(QPalette::WindowText), QColor(Qt::black));
        QVERIFY(!about->findChild<QLabel *>(QStringLiteral("picIcon"))->pixmap().isNull());
        auto *text = about->findChild<QPlainTextEdit *>(QStringLiteral("Text1"));
        QVERIFY(text->isReadOnly());
        QCOMPARE(text->frameShape(), QFrame::NoFrame);
        QCOMPARE(text->toPlainText(),
                 contactText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        auto *ok = about->findChild<QPushButton *>(QStringLiteral("cmdOK"));
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QVERIFY(ok->isDefault());
        // The button exists and is the default one but is not shown. The closing test can still
        // use it, because click() does not need a visible button.
        QVERIFY(ok->isHidden());
        QVERIFY(about->isVisible());
        QVERIFY(!about->isModal());
    }

    void versionWindowHasAFixedSize() {
        ShowVersion(about);
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(about->minimumSize(), about->maximumSize());
        QVERIFY(nearTwips(about->width(), 6405));
        QVERIFY(nearTwips(about->height(), 2505));
        QVERIFY(!(about->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(about->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(about->testAttribute(Qt::WA_DeleteOnClose));
        const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
        QVERIFY((about->geometry().center() - screenCentre).manhattanLength() <= 2);
    }

    void helpWindowKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("closes");
        QTest::addRow("Esc") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << true;
        // Esc counts only without a modifier.
        QTest::addRow("Shift+Esc")
            << int(Qt::Key_Escape) << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
        QTest::addRow("a letter") << int(Qt::Key_F) << Qt::KeyboardModifiers() << false;
        QTest::addRow("Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << false;
    }

    // Esc closes the help window from its text box, where the focus stands; other keys leave
    // it open with its text.
    void helpWindowKeys() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, closes);
        ShowHelp(help);
        // The focus check below needs an active window, since focusWidget() is null without one.
        QVERIFY(showActive(*help));
        help->Text1->setFocus();
        QCOMPARE(QApplication::focusWidget(), help->Text1);
        // Sent to the window and not to the text box, so that the key finds the box through the
        // focus, as a typed one does.
        QTest::keyClick(help->windowHandle(), Qt::Key(key), modifiers);
        discardClosedWindows();
        QCOMPARE(help.isNull(), closes);
        QCOMPARE(openWindows<frmHelp1>(), closes ? 0 : 1);
        if (!closes)
            QCOMPARE(help->Text1->toPlainText(),
                     helpText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }

    void versionWindowCloses_data() {
        QTest::addColumn<int>("key");
        // 0 is no key here; it tells the test to click the button.
        QTest::addRow("OK button") << 0;
        QTest::addRow("Enter") << int(Qt::Key_Return);
        QTest::addRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::addRow("Esc") << int(Qt::Key_Escape);
    }

    void versionWindowCloses() {
        QFETCH(int, key);
        ShowVersion(about);
        if (key == 0)
            about->cmdOK->click();
        else
            QTest::keyClick(about->Text1, Qt::Key(key));
        discardClosedWindows();
        QVERIFY(about.isNull());
        QCOMPARE(openWindows<frmAbout>(), 0);
    }

    void showVersionTwiceKeepsOneWindow() {
        ShowVersion(about);
        const QPointer<frmAbout> first = about;
        ShowVersion(about);
        QCOMPARE(about, first);
        QCOMPARE(openWindows<frmAbout>(), 1);
        // A second call that appended the text would give 2 here.
        QCOMPARE(about->Text1->toPlainText().count(QStringLiteral("ホームページ")), 1);
    }

    void iconIsDrawnAtEverySize() {
        const QIcon icon = appIcon();
        for (int size : {16, 32, 48, 64, 128, 256})
            QVERIFY(icon.availableSizes().contains(QSize(size, size)));
        const QImage image = icon.pixmap(64, 64).toImage();
        // Pixel (0, 63) is the bottom left corner of the 64 x 64 image.
        QCOMPARE(image.pixelColor(0, 63).alpha(), 0); // the cards leave the corners free
        bool yellow = false;
        bool green = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // Looks for at least one pixel of exactly this colour; blended pixels along the
                // edges do not count.
                yellow = yellow || image.pixelColor(x, y) == QColor(255, 255, 0);
                green = green || image.pixelColor(x, y) == QColor(0, 255, 0);
            }
        QVERIFY(yellow && green);
    }
};

MIPORA_TEST_MAIN(HelpWindowsTest)
#include "test_help_windows.moc"

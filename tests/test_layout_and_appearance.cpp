/*
 * Drives the card window through its real menu entries and resizes, and checks layout in twips,
 * colour and font choices, dark theme drawing and printing. The layout arithmetic is first tested
 * alone through layoutFor, then on a live window, where results are compared to within a pixel.
 * Tests that need a window open their own Session on one shared card file; its scripted dialogs
 * must be given an answer before the action that opens the dialog. A list cell painted by hand
 * with 12345 acts as a tracer: it survives unless the list is rebuilt.
 */
#include "support/dark_palette.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/window_controls.h"
#include "support/window_session.h"

#include "platform/settings_store.h"
#include "platform/units.h"
#include "window/card_grid.h"
#include "window/frm_card.h"
#include "window/layout_rule.h"
#include "window/selector.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTextEdit>

#include <array>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// In twips, like the window sizes in the tables below. With 2000, the expected list spans 50 to
// 2000 (width 1950) and the display starts at 2050.
constexpr int listPanelWidth = 2000;
// Colour values keep blue in the third byte and red in the lowest, so pure blue is 255 * 65536 =
// 16711680, not the 255 that QRgb order would give.
constexpr std::int32_t blue = 65536 * 255;

// Records 0 to 3, one group; what the display holds for record 0 asked from its question.
const QString promptOfComer = u"\ncomer\nコメール"_s;
// The prompt followed by a blank line and the record's other two fields. Both strings start with a
// line break, and the comparisons are exact, so the leading break matters.
const QString fullCardOfComer = u"\ncomer\nコメール\n\n食べる\nたべる"_s;

// Position and size are converted one by one, so each is rounded on its own; compare the result
// through withinAPixel rather than for equality.
QRect toPixels(const QRect &twips) {
    return {twipsToPixels(twips.x()), twipsToPixels(twips.y()), twipsToPixels(twips.width()),
            twipsToPixels(twips.height())};
}

// Each edge within a pixel: the window's size is only known to the pixel.
bool withinAPixel(const QRect &actual, const QRect &expected) {
    // Compares position and size, not the right and bottom edges: with x and width both one pixel
    // off, the right edge may differ by two and still pass.
    return std::abs(actual.x() - expected.x()) <= 1 && std::abs(actual.y() - expected.y()) <= 1 &&
           std::abs(actual.width() - expected.width()) <= 1 &&
           std::abs(actual.height() - expected.height()) <= 1;
}

// A control's place in twips, for failure messages.
QString describe(const QWidget *control) {
    const QRect r = control->geometry();
    return u"%1 at %2,%3 %4 x %5 twips"_s.arg(control->objectName())
        .arg(pixelsToTwips(r.x()))
        .arg(pixelsToTwips(r.y()))
        .arg(pixelsToTwips(r.width()))
        .arg(pixelsToTwips(r.height()));
}

// The colour that the menu entry's dialog sets.
QColor colourOfTarget(const frmCard &window, const QString &entry) {
    // The two display colours live only in the text box's palette, while the three list colours
    // are read from the deck as integers. An entry that matches none of the names falls through to
    // the check 2 colour, so a new row in colourDialog_data needs its own branch here.
    if (entry == u"mnuColorMoji")
        return control<QTextEdit>(window, "Text1")->palette().color(QPalette::Text);
    if (entry == u"mnuColorBack")
        return control<QTextEdit>(window, "Text1")->palette().color(QPalette::Base);
    if (entry == u"mnuCheck0Color")
        return colourFromValue(window.session().deck().unsetColour);
    if (entry == u"mnuCheck1Color")
        return colourFromValue(window.session().deck().check1Colour);
    return colourFromValue(window.session().deck().check2Colour);
}

// Every cell's colour, row by row.
QList<std::int32_t> cellColours(const CardGrid *fg) {
    // Two columns per row put cell (row, column) at index 2 * row + column: record 1 is at indices
    // 2 and 3, and the tracer cell (2, 0) is at index 4.
    QList<std::int32_t> colours;
    for (int row = 0; row < fg->rowCount(); ++row)
        colours << fg->cellColour(row, 0) << fg->cellColour(row, 1);
    return colours;
}

// Pages of a PDF file: the "/Type /Page" objects, not the "/Type /Pages" tree.
int pdfPageCount(const QByteArray &pdf) {
    // The negative lookahead rejects a letter after "/Page", so "/Type /Pages" does not match,
    // while "/Type /Page" followed by a line break or a slash does.
    static const QRegularExpression page(u"/Type\\s*/Page(?![A-Za-z])"_s);
    int count = 0;
    // Latin-1 turns each byte into exactly one character, so binary streams in the file cannot
    // upset the decoding. The iterator moves on only through next() in the loop's last clause.
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next())
        ++count;
    return count;
}

// Counts the paint events of the window's widgets while it lives.
class PaintCounter final : public QObject {
public:
    // Filtering on the application object sees events for every widget, including children created
    // later. Counting starts at zero here, so build the counter just before the action to be
    // measured.
    explicit PaintCounter(frmCard &window) : window(window) {
        QApplication::instance()->installEventFilter(this);
    }
    ~PaintCounter() override { QApplication::instance()->removeEventFilter(this); }

    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        auto *widget = qobject_cast<QWidget *>(watched);
        // widget->window() is the top-level ancestor, so paints of the window itself and of its
        // child controls count, while those of a separate dialog do not.
        if (event->type() == QEvent::Paint && widget && widget->window() == &window)
            ++count;
        // Returning false lets the event go on to its widget; returning true would stop the
        // painting that is being counted.
        return false;
    }

private:
    frmCard &window;
};

} // namespace

// Qt Test runs the private slots as tests and feeds each one from the slot of the same name ending
// in _data, if there is one. The folder is a member so that the card file outlives every test and
// is deleted with this object.
class LayoutAndAppearanceTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    // Set once in initTestCase. Tests open this file directly, and the printing test that needs
    // another file name works on a copy.
    QString cardPath;

private slots:
    void initTestCase() {
        QVERIFY(folder.isValid());
        // The first line opens the group and the four after it become records 0 to 3, in that
        // order. The tests rely on it: record 0 is the one displayed at the start, and record n is
        // in list row n.
        cardPath =
            writeFile(folder, u"deck.txt"_s,
                      cp932Lines({u"<グループ>,verbos"_s, u"comer,コメール,食べる,たべる"_s,
                                  u"beber,ベベール,飲む,のむ"_s, u"vivir,ビビール,住む,すむ"_s,
                                  u"leer,レエール,読む,よむ"_s}));
    }

    // Qt Test calls this before each test and each data row, so settings stored by one cannot
    // change how the next window starts.
    void init() { clearSettingsStore(); }

    // --- the layout rule ---

    void layoutRule_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("widenTo"); // 0: the width is kept
        QTest::addColumn<QRect>("display");
        QTest::addColumn<QRect>("list");
        // The plain case: display width 10000 - 2200 = 7800 and height 4000 - 1180 = 2820. The
        // list gets the same height, and its width does not depend on the window.
        QTest::addRow("start-up size 10000 x 4000")
            << 10000 << 4000 << 0 << QRect(2050, 400, 7800, 2820) << QRect(50, 400, 1950, 2820);
        // The display is computed from the widened width: 3000 - 2200 = 800, not 2900 - 2200 =
        // 700.
        QTest::addRow("2900 wide, 3000 high: widened to 3000")
            << 2900 << 3000 << 3000 << QRect(2050, 400, 800, 1820) << QRect(50, 400, 1950, 1820);
        QTest::addRow("2999 wide is widened")
            << 2999 << 3000 << 3000 << QRect(2050, 400, 800, 1820) << QRect(50, 400, 1950, 1820);
        QTest::addRow("3000 wide is kept")
            << 3000 << 3000 << 0 << QRect(2050, 400, 800, 1820) << QRect(50, 400, 1950, 1820);
        // At 450 high the window is not widened, so the display keeps 2900 - 2200 = 700. The
        // height would be negative (450 - 1180) and becomes 500.
        QTest::addRow("450 high, 2900 wide keeps its width")
            << 2900 << 450 << 0 << QRect(2050, 400, 700, 500) << QRect(50, 400, 1950, 500);
        // 500 and 501 high pin the limit: widening applies only above 500. Here 1000 - 2200 is
        // negative, so the display width becomes 500.
        QTest::addRow("500 high keeps any width")
            << 1000 << 500 << 0 << QRect(2050, 400, 500, 500) << QRect(50, 400, 1950, 500);
        QTest::addRow("501 high is widened")
            << 1000 << 501 << 3000 << QRect(2050, 400, 800, 500) << QRect(50, 400, 1950, 500);
        QTest::addRow("450 x 2400: display 500 wide")
            << 2400 << 450 << 0 << QRect(2050, 400, 500, 500) << QRect(50, 400, 1950, 500);
        // The width of 500 is a replacement, not a lower bound: 2400 - 2200 = 200 becomes 500, yet
        // 2500 - 2200 = 300 stays 300 and 2699 gives 499. A plain maximum with 500 would fail this
        // row and the next.
        QTest::addRow("450 x 2500: display 300 wide")
            << 2500 << 450 << 0 << QRect(2050, 400, 300, 500) << QRect(50, 400, 1950, 500);
        QTest::addRow("450 x 2699: display 499 wide")
            << 2699 << 450 << 0 << QRect(2050, 400, 499, 500) << QRect(50, 400, 1950, 500);
        // 1699 - 1180 = 519 would fit, but 500 is expected; one twip more gives 1700 - 1180 = 520.
        // The height therefore jumps from 500 to 520 and never takes the values between.
        QTest::addRow("height 1699: display 500 high")
            << 10000 << 1699 << 0 << QRect(2050, 400, 7800, 500) << QRect(50, 400, 1950, 500);
        QTest::addRow("height 1700: display 520 high")
            << 10000 << 1700 << 0 << QRect(2050, 400, 7800, 520) << QRect(50, 400, 1950, 520);
    }

    void layoutRule() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, widenTo);
        QFETCH(QRect, display);
        QFETCH(QRect, list);
        const WindowLayout layout = layoutFor(width, height, listPanelWidth);
        // widenTo is optional, and an empty one is compared as the table's 0.
        QCOMPARE(layout.widenTo.value_or(0), widenTo);
        QCOMPARE(layout.display, display);
        QCOMPARE(layout.list, list);
    }

    void resizingTheWindowLaysItOut_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("widthAfter");
        QTest::addColumn<QRect>("display");
        QTest::addColumn<QRect>("list");
        QTest::addRow("10000 x 4000")
            << 10000 << 4000 << 10000 << QRect(2050, 400, 7800, 2820) << QRect(50, 400, 1950, 2820);
        // Unlike the pure rule, the window must act on widenTo here: its real frame ends up 3000
        // wide, and the display is laid out for that width.
        QTest::addRow("2900 x 3000 is widened")
            << 2900 << 3000 << 3000 << QRect(2050, 400, 800, 1820) << QRect(50, 400, 1950, 1820);
        QTest::addRow("8000 x 2000")
            << 8000 << 2000 << 8000 << QRect(2050, 400, 5800, 820) << QRect(50, 400, 1950, 820);
    }

    void resizingTheWindowLaysItOut() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, widthAfter);
        QFETCH(QRect, display);
        QFETCH(QRect, list);
        Session session(cardPath);
        frmCard &w = session.window;
        QVERIFY(showActive(w));
        // Taken before the resize, so that the final check covers both the resize and the second
        // layout.
        const QRect topRow = control<Selector>(w, "Combo2")->geometry();

        // The size is that of the whole frame, in twips. The events are then processed so that the
        // resize has reached the window before anything is measured.
        setOuterSize(w, width, height);
        QCoreApplication::processEvents();
        QVERIFY2(std::abs(w.frameGeometry().width() - twipsToPixels(widthAfter)) <= 1,
                 qPrintable(QString::number(pixelsToTwips(w.frameGeometry().width()))));
        QVERIFY2(withinAPixel(control<QTextEdit>(w, "Text1")->geometry(), toPixels(display)),
                 qPrintable(describe(control<QTextEdit>(w, "Text1"))));
        QVERIFY2(withinAPixel(control<CardGrid>(w, "fg")->geometry(), toPixels(list)),
                 qPrintable(describe(control<CardGrid>(w, "fg"))));
        // Laying out again changes nothing, and the top row never moves.
        w.LayoutWindow();
        QVERIFY(withinAPixel(control<QTextEdit>(w, "Text1")->geometry(), toPixels(display)));
        QVERIFY(withinAPixel(control<CardGrid>(w, "fg")->geometry(), toPixels(list)));
        QCOMPARE(control<Selector>(w, "Combo2")->geometry(), topRow);
    }

    void minimisedWindowIsNotLaidOutAndIsAgainWhenRestored() {
        Session session(cardPath);
        frmCard &w = session.window;
        QVERIFY(showActive(w));
        setOuterSize(w, 10000, 4000);
        QCoreApplication::processEvents();

        w.showMinimized();
        QCoreApplication::processEvents();
        QVERIFY(w.isMinimized());
        // In pixels, and unlike any place the layout would give, so a control still at the marker
        // proves that it was not laid out.
        const QRect marker(1, 2, 30, 40);
        control<QTextEdit>(w, "Text1")->setGeometry(marker);
        control<CardGrid>(w, "fg")->setGeometry(marker);
        // The new size is set while minimised and the layout is also called directly; neither may
        // move the controls. This size is the one that must count after the restore.
        setOuterSize(w, 8000, 2000);
        w.LayoutWindow();
        QCOMPARE(control<QTextEdit>(w, "Text1")->geometry(), marker);
        QCOMPARE(control<CardGrid>(w, "fg")->geometry(), marker);

        w.showNormal();
        QCoreApplication::processEvents();
        QVERIFY(!w.isMinimized());
        // Laid out for 8000 x 2000, the size set while minimised: 8000 - 2200 = 5800 and 2000 -
        // 1180 = 820. The earlier 10000 x 4000 would give 7800 x 2820.
        QVERIFY2(withinAPixel(control<QTextEdit>(w, "Text1")->geometry(),
                              toPixels(QRect(2050, 400, 5800, 820))),
                 qPrintable(describe(control<QTextEdit>(w, "Text1"))));
        QVERIFY(withinAPixel(control<CardGrid>(w, "fg")->geometry(),
                             toPixels(QRect(50, 400, 1950, 820))));
    }

    // A view settings file can have the window start minimised: its first layout is then
    // the one on restore.
    void windowShownMinimisedIsLaidOutWhenRestored() {
        Session session(cardPath);
        frmCard &w = session.window;
        w.showMinimized();
        QCoreApplication::processEvents();
        w.showNormal();
        QCoreApplication::processEvents();
        // The frame is known only once shown: take the outer size that the window has now.
        const QRect outer = w.frameGeometry();
        // The expected places come from the rule itself, since the start-up size is not fixed
        // here. layoutRule checks the rule's own numbers.
        const WindowLayout layout =
            layoutFor(pixelsToTwips(outer.width()), pixelsToTwips(outer.height()), listPanelWidth);
        QVERIFY2(withinAPixel(control<QTextEdit>(w, "Text1")->geometry(), toPixels(layout.display)),
                 qPrintable(describe(control<QTextEdit>(w, "Text1"))));
        QVERIFY2(withinAPixel(control<CardGrid>(w, "fg")->geometry(), toPixels(layout.list)),
                 qPrintable(describe(control<CardGrid>(w, "fg"))));
    }

    // --- colour dialogs ---

    void colourDialog_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("rebuildsList");
        QTest::addColumn<QString>("title"); // which colour is set, so that no two look alike
        QTest::addRow("表示文字色") << u"mnuColorMoji"_s << false << u"表示文字色を選択"_s;
        QTest::addRow("表示背景色") << u"mnuColorBack"_s << false << u"表示背景色を選択"_s;
        QTest::addRow("リスト未設定背景色")
            << u"mnuCheck0Color"_s << true << u"リスト未設定背景色を選択"_s;
        QTest::addRow("リストチェック１背景色")
            << u"mnuCheck1Color"_s << true << u"リストチェック１背景色を選択"_s;
        QTest::addRow("リストチェック２背景色")
            << u"mnuCheck2Color"_s << true << u"リストチェック２背景色を選択"_s;
    }

    // A confirmed colour reaches its target; the list ones rebuild the list, which toggles
    // the display as a second display action does.
    void colourDialog() {
        QFETCH(QString, entry);
        QFETCH(bool, rebuildsList);
        QFETCH(QString, title);
        Session session(cardPath);
        frmCard &w = session.window;
        // Gives row 1 one cell of each check colour, so a rebuild has to use all three list
        // colours.
        w.session().deck().cards[1].checkState = {Check1, Check2};
        w.RefreshList();
        control<CardGrid>(w, "fg")->setCurrentCell(0, 0);
        // Puts the display back to the prompt alone after the refresh, so that a later change to
        // the full card can only come from the menu action.
        w.session().state().questionShown = false;
        w.ShowCard();
        QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(), promptOfComer);
        // A cell coloured by hand shows whether the list was built again.
        control<CardGrid>(w, "fg")->setCellColour(2, 0, 12345);
        const QColor before = colourOfTarget(w, entry);
        // Three different channel values, so a red and blue swap on the way to or from the integer
        // form would show.
        const QColor chosen(10, 20, 30);

        session.dialogs.expectColour(chosen);
        triggerAction(w, entry);
        // The dialog must open on the colour in use, read before the action because a confirmed
        // choice replaces it.
        QCOMPARE(session.dialogs.lastColourPreset, std::optional<QColor>(before));
        QCOMPARE(session.dialogs.transcript().last(), u"colour|%1|%2"_s.arg(title, before.name()));
        QCOMPARE(colourOfTarget(w, entry), chosen);
        if (rebuildsList) {
            QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(), fullCardOfComer);
            const std::int32_t unset = w.session().deck().unsetColour;
            // The tracer at index 4 is back to the unset colour, which proves the rebuild. Indices
            // 2 and 3 are record 1's two checks. The colours are read after the change, so the one
            // just chosen is expected in its new value.
            QCOMPARE(
                cellColours(control<CardGrid>(w, "fg")),
                QList<std::int32_t>({unset, unset, w.session().deck().check1Colour,
                                     w.session().deck().check2Colour, unset, unset, unset, unset}));
        } else {
            QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(), promptOfComer);
            QCOMPARE(control<CardGrid>(w, "fg")->cellColour(2, 0), 12345);
        }
        QVERIFY(session.dialogs.unexpectedDialogs().isEmpty());
    }

    // Same rows as the confirmed case; the columns not fetched here are simply ignored.
    void colourDialogCancelledChangesNothing_data() { colourDialog_data(); }

    void colourDialogCancelledChangesNothing() {
        QFETCH(QString, entry);
        Session session(cardPath);
        frmCard &w = session.window;
        control<CardGrid>(w, "fg")->setCellColour(2, 0, 12345);
        // This snapshot includes the tracer, so even a rebuild with unchanged colours would make
        // the later comparison fail.
        const QList<std::int32_t> cells = cellColours(control<CardGrid>(w, "fg"));
        const QString shown = control<QTextEdit>(w, "Text1")->toPlainText();
        const QString caption = w.windowTitle();
        const QPalette palette = control<QTextEdit>(w, "Text1")->palette();
        const std::array colours{w.session().deck().unsetColour, w.session().deck().check1Colour,
                                 w.session().deck().check2Colour};

        // An empty optional makes the scripted dialog answer as cancelled.
        session.dialogs.expectColour(std::nullopt);
        triggerAction(w, entry);
        // Without this the test would also pass if the entry opened no dialog at all, as nothing
        // would have changed.
        QVERIFY(session.dialogs.allAnswered());
        QCOMPARE(control<QTextEdit>(w, "Text1")->palette().color(QPalette::Text),
                 palette.color(QPalette::Text));
        QCOMPARE(control<QTextEdit>(w, "Text1")->palette().color(QPalette::Base),
                 palette.color(QPalette::Base));
        QCOMPARE(w.session().deck().unsetColour, colours[0]);
        QCOMPARE(w.session().deck().check1Colour, colours[1]);
        QCOMPARE(w.session().deck().check2Colour, colours[2]);
        QCOMPARE(cellColours(control<CardGrid>(w, "fg")), cells);
        QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(), shown);
        QCOMPARE(w.windowTitle(), caption);
    }

    void listColourConfirmedUnchangedStillRebuilds() {
        Session session(cardPath);
        frmCard &w = session.window;
        QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(), promptOfComer);
        // Confirms the colour already set. The colours cannot show a rebuild then, but the display
        // does: each one toggles it, from prompt to full card and back to prompt.
        session.dialogs.expectColour(colourFromValue(w.session().deck().unsetColour));
        triggerAction(w, u"mnuCheck0Color"_s);
        QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(), fullCardOfComer);
        session.dialogs.expectColour(colourFromValue(w.session().deck().unsetColour));
        triggerAction(w, u"mnuCheck0Color"_s);
        QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(), promptOfComer);
    }

    void newCheck1ColourColoursTheCellsAndTheNextCheck() {
        Session session(cardPath);
        frmCard &w = session.window;
        // Record 1's first cell and record 3's second are checked, at indices 2 and 3 * 2 + 1 = 7
        // of the expected list.
        w.session().deck().cards[1].checkState = {Check1, Unset};
        w.session().deck().cards[3].checkState = {Unset, Check1};
        w.RefreshList();

        session.dialogs.expectColour(QColor(0, 0, 255));
        triggerAction(w, u"mnuCheck1Color"_s);
        QCOMPARE(w.session().deck().check1Colour, blue);
        const std::int32_t unset = w.session().deck().unsetColour;
        QCOMPARE(cellColours(control<CardGrid>(w, "fg")),
                 QList<std::int32_t>({unset, unset, blue, unset, unset, unset, unset, blue}));

        // Row 2 starts unchecked, so the first step takes it to check 1 and must use the new blue,
        // both on the cell and in the record's state.
        control<CardGrid>(w, "fg")->setCurrentCell(2, 0);
        w.CycleCheckMark();
        QCOMPARE(control<CardGrid>(w, "fg")->cellColour(2, 0), blue);
        QCOMPARE(w.session().deck().cards[2].checkState[0], Check1);
        // From blue the check goes on to check 2, as from any check 1 colour.
        w.CycleCheckMark();
        QCOMPARE(control<CardGrid>(w, "fg")->cellColour(2, 0), w.session().deck().check2Colour);
    }

    // --- themes ---

    // A dark theme's text is light: the cells the list colours are drawn with dark text on
    // their light backgrounds, and the display keeps the colours the view holds.
    void aDarkThemeLeavesTheListReadableAndTheDisplayAsItWas() {
        const QPalette theme = QApplication::palette();
        QApplication::setPalette(darkPalette());
        // Runs on a failed check too, since the test macros return early. It is declared after the
        // saved palette it refers to and before the session, so the window is gone when the theme
        // is put back.
        const auto restoreTheme = qScopeGuard([&theme] { QApplication::setPalette(theme); });
        Session session(cardPath);
        frmCard &w = session.window;
        w.session().deck().cards[1].checkState = {Check1, Check2};
        w.RefreshList();
        QVERIFY(showActive(w));
        QCOMPARE(control<QTextEdit>(w, "Text1")->palette().color(QPalette::Base),
                 QColor(Qt::white));
        QCOMPARE(control<QTextEdit>(w, "Text1")->palette().color(QPalette::Text),
                 QColor(Qt::black));

        const QAbstractItemModel *cells = control<CardGrid>(w, "fg")->QTableView::model();
        for (int row = 0; row < control<CardGrid>(w, "fg")->rowCount(); ++row)
            for (int column : {0, 1})
                QCOMPARE(cells->index(row, column).data(Qt::ForegroundRole).value<QColor>(),
                         QColor(Qt::black));
        // The text of a cell that is not current, as drawn: its darkest pixel is dark.
        const QImage drawn = control<CardGrid>(w, "fg")->viewport()->grab().toImage();
        // visualRect is in viewport coordinates, as is the grabbed image at a device pixel ratio
        // of 1. The two-pixel inset keeps dark border or grid lines from passing for text.
        const QRect cell =
            control<CardGrid>(w, "fg")->visualRect(cells->index(2, 0)).adjusted(2, 2, -2, -2);
        // Starts at white, so an empty rectangle or a cell without visible text leaves it at 255
        // and fails the check.
        int darkest = 255;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                darkest = std::min(darkest, qGray(drawn.pixel(x, y)));
        QVERIFY2(darkest < 100, qPrintable(QString::number(darkest)));
    }

    // --- font dialogs ---

    void fontDialog_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("rebuildsList");
        QTest::addRow("表示文字フォント") << u"mnuFont"_s << false;
        QTest::addRow("リスト文字フォント") << u"mnuListFontSet"_s << true;
    }

    // Only bold, italic, size and name are taken from the choice.
    void fontDialog() {
        QFETCH(QString, entry);
        QFETCH(bool, rebuildsList);
        Session session(cardPath);
        frmCard &w = session.window;
        // The cast gives both branches of the conditional a common type; QTextEdit and CardGrid
        // pointers do not convert to each other.
        QWidget *target = entry == u"mnuFont"
                              ? static_cast<QWidget *>(control<QTextEdit>(w, "Text1"))
                              : control<CardGrid>(w, "fg");
        QFont current = target->font();
        // Bold with a fractional size differs from the choice made below, so the preset check
        // shows that the dialog got the control's own font and that 13.5 was not rounded.
        current.setBold(true);
        current.setPointSizeF(13.5);
        target->setFont(current);
        control<CardGrid>(w, "fg")->setCellColour(2, 0, 12345);
        QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(), promptOfComer);

        QFont chosen(u"IPAPGothic"_s, 20);
        chosen.setBold(false);
        chosen.setItalic(true);
        // Underline and strike-out are set in the choice only to prove that they are dropped when
        // the font is applied.
        chosen.setUnderline(true);
        chosen.setStrikeOut(true);
        session.dialogs.expectFont(chosen);
        triggerAction(w, entry);

        // Must come before the dereference below: the preset stays empty if no font dialog was
        // opened.
        QVERIFY(session.dialogs.lastFontPreset);
        const QFont &preset = *session.dialogs.lastFontPreset;
        QCOMPARE(preset.family(), current.family());
        QCOMPARE(preset.pointSizeF(), 13.5);
        QCOMPARE(preset.bold(), true);
        QCOMPARE(preset.italic(), false);

        const QFont applied = target->font();
        QCOMPARE(applied.family(), u"IPAPGothic"_s);
        QCOMPARE(applied.pointSizeF(), 20.0);
        QCOMPARE(applied.bold(), false);
        QCOMPARE(applied.italic(), true);
        QCOMPARE(applied.underline(), false);
        QCOMPARE(applied.strikeOut(), false);
        // A new list font rebuilds the list, so the tracer goes and the display toggles. A new
        // display font touches neither.
        if (rebuildsList) {
            QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(), fullCardOfComer);
            QCOMPARE(control<CardGrid>(w, "fg")->cellColour(2, 0), w.session().deck().unsetColour);
        } else {
            QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(), promptOfComer);
            QCOMPARE(control<CardGrid>(w, "fg")->cellColour(2, 0), 12345);
        }
        QVERIFY(session.dialogs.unexpectedDialogs().isEmpty());
    }

    void fontDialogCancelledChangesNothing_data() { fontDialog_data(); }

    void fontDialogCancelledChangesNothing() {
        QFETCH(QString, entry);
        Session session(cardPath);
        frmCard &w = session.window;
        const QFont displayFont = control<QTextEdit>(w, "Text1")->font();
        const QFont listFont = control<CardGrid>(w, "fg")->font();
        control<CardGrid>(w, "fg")->setCellColour(2, 0, 12345);

        // As with the colours, the cancelled answer has to be used up for the unchanged state to
        // mean anything.
        session.dialogs.expectFont(std::nullopt);
        triggerAction(w, entry);
        QVERIFY(session.dialogs.allAnswered());
        QCOMPARE(control<QTextEdit>(w, "Text1")->font(), displayFont);
        QCOMPARE(control<CardGrid>(w, "fg")->font(), listFont);
        QCOMPARE(control<CardGrid>(w, "fg")->cellColour(2, 0), 12345);
        QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(), promptOfComer);
    }

    // --- printing ---

    // A width and height of 0 keep the start-up size; 30000 x 20000 twips is more than a page.
    void printsOnePageToThePrinterChosen_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addRow("start-up size") << 0 << 0;
        QTest::addRow("wide window") << 30000 << 20000;
    }

    void printsOnePageToThePrinterChosen() {
        QFETCH(int, width);
        QFETCH(int, height);
        Session session(cardPath);
        frmCard &w = session.window;
        QVERIFY(showActive(w));
        if (width > 0) {
            setOuterSize(w, width, height);
            QCoreApplication::processEvents();
        }
        QTemporaryDir output;
        const QString pdf = output.filePath(u"window.pdf"_s);
        session.dialogs.expectPrinter(pdf);
        // Created after the resize has been processed, to keep its repaints out of the count. A
        // count above zero then shows that printing rendered the window's widgets.
        PaintCounter painted(w);
        w.PrintWindow();
        QVERIFY(session.dialogs.allAnswered());
        QVERIFY(painted.count > 0);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // One page even for the 30000 x 20000 window, so a large window must not spill onto a
        // second page.
        QCOMPARE(pdfPageCount(bytes), 1);
    }

    // With no printer the dialog can only print to a file: it is proposed under the card
    // file's name in the documents folder, else at home, never in the working folder.
    void withNoPrinterAFileIsProposedInTheDocumentsFolder_data() {
        QTest::addColumn<QString>("documents"); // the folder under HOME made for documents
        QTest::addColumn<QString>("userDirs");  // the user-dirs.dirs line naming it, if any
        QTest::addColumn<QString>("proposed");  // under HOME
        QTest::addRow("Documents") << u"Documents"_s << QString() << u"Documents/英単語.pdf"_s;
        QTest::addRow("no documents folder") << QString() << QString() << u"英単語.pdf"_s;
        QTest::addRow("named by user-dirs.dirs")
            << u"文書"_s << u"XDG_DOCUMENTS_DIR=\"$HOME/文書\""_s << u"文書/英単語.pdf"_s;
        // The folder is named but not created, so the proposal falls back to the home folder.
        QTest::addRow("user-dirs.dirs names a missing folder")
            << QString() << u"XDG_DOCUMENTS_DIR=\"$HOME/文書\""_s << u"英単語.pdf"_s;
    }

    void withNoPrinterAFileIsProposedInTheDocumentsFolder() {
        QFETCH(QString, documents);
        QFETCH(QString, userDirs);
        QFETCH(QString, proposed);
        // An available printer would change what the dialog offers, so the case can only be tested
        // on a machine without one.
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("this machine has a printer");
        QTemporaryDir home;
        if (!documents.isEmpty())
            QVERIFY(QDir(home.path()).mkdir(documents));
        // Depends on XDG_CONFIG_HOME being set: with an empty value QDir means the current
        // directory, and the file would be written there.
        const QString userDirsFile =
            QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(u"user-dirs.dirs"_s);
        QFile userDirsWriter(userDirsFile);
        if (!userDirs.isEmpty()) {
            QVERIFY(userDirsWriter.open(QIODevice::WriteOnly));
            userDirsWriter.write((userDirs + u'\n').toUtf8());
            userDirsWriter.close();
        }
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", home.path().toUtf8());
        // Puts HOME back and removes the user-dirs file even when a check fails, since both would
        // affect later rows. Removing a file that was never written does no harm.
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", oldHome);
            QFile::remove(userDirsFile);
        });
        // The proposal takes its base name from this file, 英単語.txt giving 英単語.pdf, so the shared
        // deck is copied under that name.
        const QString card = QDir(home.path()).filePath(u"英単語.txt"_s);
        QVERIFY(QFile::copy(cardPath, card));
        {
            Session session(card);
            // Cancelled, because only the proposed file name matters here; nothing is printed.
            session.dialogs.expectPrinter(std::nullopt);
            session.window.PrintWindow();
            QCOMPARE(session.dialogs.lastPrinterFile, QDir(home.path()).filePath(proposed));
        }
    }

    // Printing renders the window; a cancelled dialog must not get that far.
    void cancelledPrinterPrintsNothing() {
        Session session(cardPath);
        frmCard &w = session.window;
        QVERIFY(showActive(w));
        // Lets the paints caused by showing the window finish before counting starts; a late one
        // would break the expected count of zero.
        QCoreApplication::processEvents();
        PaintCounter painted(w);
        session.dialogs.expectPrinter(std::nullopt);
        w.PrintWindow();
        QVERIFY(session.dialogs.allAnswered());
        QCOMPARE(painted.count, 0);
        QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(), promptOfComer);
    }
};

// The .moc include has to follow, because the Q_OBJECT class is defined in this source file and
// not in a header.
MIPORA_TEST_MAIN(LayoutAndAppearanceTest)
#include "test_layout_and_appearance.moc"

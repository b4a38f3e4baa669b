/*
 * Drives the real main window with a long random run of keys and checks that display, caption,
 * colours and marks stay in step, then that the marks survive a save and a reload. Each check key
 * is verified at once against the mark it should give; the costlier look at the whole window comes
 * after every thousand keys and at the end. The marks are then compared twice: with the saved view
 * file, and with a second session opened on the same cards.
 */
#include "support/card_marks.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/window_controls.h"
#include "support/window_session.h"

#include "platform/settings_store.h"
#include "platform/text_file.h"
#include "settings/view_settings_format.h"
#include "window/card_grid.h"
#include "window/card_text.h"
#include "window/frm_card.h"
#include "window/selector.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTest>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace {

// Key-downs sent in one run; the sanitizer build sets fewer (MIPORA_LOAD_KEYS).
int keyCount() {
    // A value that is missing, not a number, zero or negative falls back to the full run.
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("MIPORA_LOAD_KEYS", &ok);
    return ok && count > 0 ? count : 100000;
}

// Reads the marks straight from the file's lines, without the window's own loading. A later line
// for the same card and side replaces an earlier one, and a file that cannot be read gives no
// marks.
Marks marksInFile(const QString &path, std::int32_t dataMax) {
    Marks marks;
    const std::optional<QByteArray> bytes = readFileBytes(path);
    if (!bytes)
        return marks;
    const QString text = decodeText(*bytes);
    for (QStringView line : splitLines(text)) {
        const ViewLine parsed = parseViewLine(line, dataMax);
        if (parsed.kind == ViewLine::Kind::Value && parsed.key == ViewKey::Check)
            marks[{parsed.card, parsed.side}] = parsed.state;
    }
    return marks;
}

int markOf(const frmCard &w, int record, int side) {
    return w.session().deck().markOf(record, side);
}

// The mark is the array index, so it must be 0, 1 or 2, in the order unset, check 1, check 2.
std::int32_t colourOfMark(const CardDeck &deck, int mark) {
    const std::int32_t colours[] = {deck.unsetColour, deck.check1Colour, deck.check2Colour};
    return colours[mark];
}

// What the current cell implies: the display shows its card's prompt or full card, the
// caption names that card, its side's mark and the selections, and every listed cell has
// the colour of its card's mark.
QString inconsistency(const frmCard &w) {
    const int row = control<CardGrid>(w, "fg")->currentRow();
    const int column = control<CardGrid>(w, "fg")->currentColumn();
    if (row < 0 || row >= control<CardGrid>(w, "fg")->rowCount() || column < 0 || column > 1)
        return u"cursor off the cards"_s;
    const CardRecord &card = w.session().deck().card(control<CardGrid>(w, "fg")->recordOfRow(row));
    const int side = sideOfColumn(column);
    const QString shown = control<QTextEdit>(w, "Text1")->toPlainText();
    const bool full = shown == cardDisplayLines(card, side, true).join(u'\n');
    if (!full && shown != cardDisplayLines(card, side, false).join(u'\n'))
        return u"the display shows another card"_s;
    // questionShown stands for the prompt alone, so it must be the opposite of full; two equal
    // values are the contradiction.
    if (w.session().state().questionShown == full)
        return u"the display and questionShown disagree"_s;
    const int mark = card.markOf(side);
    const CaptionContext context{.row = row,
                                 .rowCount = control<CardGrid>(w, "fg")->rowCount(),
                                 .groupEntry = control<Selector>(w, "Combo1")->text(),
                                 .stateName = w.session().deck().checkStateName(mark),
                                 .stepFilter = control<Selector>(w, "Combo2")->text(),
                                 .fileTitle = w.session().deck().fileTitle};
    // The expected caption is built from what the controls show now, so a caption left over from
    // an earlier card, mark or selection is caught.
    if (w.windowTitle() != captionText(&card, side, full, context))
        return u"caption "_s + w.windowTitle();
    for (int r = 0; r < control<CardGrid>(w, "fg")->rowCount(); ++r)
        for (int c : {0, 1})
            if (control<CardGrid>(w, "fg")->cellColour(r, c) !=
                colourOfMark(w.session().deck(),
                             markOf(w, control<CardGrid>(w, "fg")->recordOfRow(r), c)))
                return u"row %1 column %2 has the colour of another mark"_s.arg(r).arg(c);
    return {};
}

} // namespace

class LoadTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;

private slots:
    void init() { clearSettingsStore(); }

    // A long session of the step and check keys, as a user holding and tapping them would
    // send, through the real key path of a shown window.
    void manyStepAndCheckKeysKeepTheWindowConsistentAndTheMarksSaved() {
        // 300 cards in one group and a single card in the other, so the lists stepped through
        // differ widely in length.
        QStringList lines{u"<グループ>,大きい群"_s};
        for (int c = 0; c < 300; ++c)
            lines << u"palabra%1,パラブラ%1,言葉%1,ことば%1,備考%1"_s.arg(c);
        lines << u"<グループ>,小さい群"_s << u"uno,ウノ,一,いち"_s;
        const QString cards = writeFile(folder, u"load.txt"_s, cp932Lines(lines));
        const int keys = keyCount();

        Marks marks;
        {
            // The block ends this session before the next one opens the same card file.
            Session session(cards);
            frmCard &w = session.window;
            QVERIFY(showActive(w));
            control<CardGrid>(w, "fg")->setFocus();
            QCOMPARE(QApplication::focusWidget(), control<CardGrid>(w, "fg"));

            // A fixed seed gives the same keys in every run, so a failure reported after some
            // number of keys can be repeated.
            QRandomGenerator random(20240607);
            int checks = 0;
            for (int i = 0; i < keys; ++i) {
                // Of the draws 0 to 99, F gets 45, V 25, A 25 and T 5.
                const quint32 draw = random.bounded(100u);
                const Qt::Key key = draw < 45   ? Qt::Key_F
                                    : draw < 70 ? Qt::Key_V
                                    : draw < 95 ? Qt::Key_A
                                                : Qt::Key_T;
                if (key == Qt::Key_A) {
                    // The check key cycles the mark of the side under the cursor.
                    const int record = w.getRow();
                    const int side = sideOfColumn(control<CardGrid>(w, "fg")->currentColumn());
                    const int expected = (markOf(w, record, side) + 1) % 3;
                    QTest::keyClick(control<CardGrid>(w, "fg"), key);
                    QCOMPARE(markOf(w, record, side), expected);
                    ++checks;
                } else {
                    QTest::keyClick(control<CardGrid>(w, "fg"), key);
                }
                if (i % 1000 == 999) {
                    // Let the window paint as it would between a user's key-downs.
                    QCoreApplication::processEvents();
                    QCOMPARE(QApplication::focusWidget(), control<CardGrid>(w, "fg"));
                    const QString fault = inconsistency(w);
                    QVERIFY2(fault.isEmpty(), qPrintable(u"after %1 keys: "_s.arg(i + 1) + fault));
                }
            }
            // About a quarter of the keys should be checks, some 25000 of 100000; the bound of a
            // fifth shows that marking was really exercised.
            QVERIFY(checks > keys / 5);
            // Covers the keys sent since the last full thousand.
            const QString fault = inconsistency(w);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));

            marks = marksOf(w.session().deck());
            // Without a mark the two comparisons that follow could pass on empty maps.
            QVERIFY(!marks.empty());
            QTest::keyClick(control<CardGrid>(w, "fg"), Qt::Key_S);
            // Read while the session is still open, so nothing done at its end can account for the
            // file's marks.
            QCOMPARE(marksInFile(viewSettingsPath(cards), w.session().deck().dataMax), marks);
            QVERIFY(session.dialogs.unexpectedDialogs().isEmpty());
        }
        Session next(cards);
        QCOMPARE(marksOf(next.window.session().deck()), marks);
    }
};

MIPORA_TEST_MAIN(LoadTest)
#include "test_load.moc"

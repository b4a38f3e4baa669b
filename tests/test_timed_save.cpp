#include "support/view_file_fixtures.h"
#include "support/window_controls.h"

#include <QTimer>

// A change of mark is on disk soon after, without S or X: what ends the program without a
// close loses nothing the user marked more than a moment before.
namespace {

QStringList saveFailures(const ScriptedDialogs &dialogs) {
    return dialogs.transcript().filter(u"message|保存エラー|"_s);
}

} // namespace

class TimedSaveTest : public ViewFileTest {
    Q_OBJECT

    // Runs the save that a change of mark waits for, at once.
    static void runPendingSave(frmCard &window) {
        auto *timer = window.findChild<QTimer *>(u"marksSave"_s);
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    }

    static void checkOn(frmCard &window, int row, int column) {
        control<CardGrid>(window, "fg")->setCurrentCell(row, column);
        window.CycleCheckMark();
    }

private slots:
    void init() { prepare(); }
    void cleanup() { folder.reset(); }

    void aChangeOfMarkIsSavedSoonAfter() {
        Session session(cardPath);
        frmCard &window = session.window;
        checkOn(window, 1, 0);
        checkOn(window, 2, 1);
        checkOn(window, 2, 1);
        // Not at each press: the save waits until the presses stop.
        QVERIFY(!QFileInfo::exists(viewPath));
        QTRY_COMPARE_WITH_TIMEOUT(markLines(viewPath),
                                  QStringList({u"<Chk>,1,0,1"_s, u"<Chk>,2,1,2"_s}), 5000);
        // The view file alone: nothing of the settings store changes with a mark.
        QVERIFY(!storedValue(u"FileName"_s).isValid());
        QVERIFY(session.dialogs.transcript().filter(u"message|"_s).isEmpty());
    }

    // A save that fails is told once, not again at every mark, until a save succeeds.
    void aFailedSaveIsToldOnceUntilOneSucceeds() {
        QVERIFY(QDir(folder->path()).mkdir(u"deck.inf"_s));
        Session session(cardPath);
        frmCard &window = session.window;
        session.dialogs.expectMessage();
        for (int row : {0, 1, 2}) {
            checkOn(window, row, 0);
            runPendingSave(window);
        }
        QCOMPARE(saveFailures(session.dialogs).size(), 1);
        QVERIFY(saveFailures(session.dialogs).first().contains(viewPath));

        QVERIFY(QDir(folder->path()).rmdir(u"deck.inf"_s));
        checkOn(window, 3, 0);
        runPendingSave(window);
        QCOMPARE(markLines(viewPath), QStringList({u"<Chk>,0,0,1"_s, u"<Chk>,1,0,1"_s,
                                                   u"<Chk>,2,0,1"_s, u"<Chk>,3,0,1"_s}));
        QCOMPARE(saveFailures(session.dialogs).size(), 1);

        QVERIFY(QFile::remove(viewPath));
        QVERIFY(QDir(folder->path()).mkdir(u"deck.inf"_s));
        session.dialogs.expectMessage();
        checkOn(window, 3, 1);
        runPendingSave(window);
        QCOMPARE(saveFailures(session.dialogs).size(), 2);
    }

    // S saves every mark at once: nothing is left waiting.
    void aSaveKeyTakesThePendingSave() {
        Session session(cardPath);
        frmCard &window = session.window;
        checkOn(window, 0, 1);
        window.SaveViewSettings();
        QCOMPARE(markLines(viewPath), QStringList(u"<Chk>,0,1,1"_s));
        QVERIFY(!window.findChild<QTimer *>(u"marksSave"_s)->isActive());
    }
};

MIPORA_TEST_MAIN(TimedSaveTest)
#include "test_timed_save.moc"

#include "support/view_file_fixtures.h"
#include "support/window_controls.h"

#include <QWindow>

namespace {
// A window system that answers no request about the window's state, as X without a window
// manager, or a compositor that does not minimise: its reports never reach the program.
class SilentWindowSystem final : public QObject {
public:
    explicit SilentWindowSystem(QWindow *window) : QObject(window) {
        window->installEventFilter(this);
    }
    bool silent = true;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        return silent && event->type() == QEvent::WindowStateChange && event->spontaneous();
    }
};

QString stateLine(int state) { return u"<ウィンドウ状態>,%1"_s.arg(state); }

// The outer geometry of the window in twips, in the order the file holds it.
QStringList geometryLinesOf(const QWidget &window) {
    const QRect frame = window.frameGeometry();
    return geometryLines(pixelsToTwips(frame.height()), pixelsToTwips(frame.width()),
                         pixelsToTwips(frame.y()), pixelsToTwips(frame.x()));
}
} // namespace

// The state a save writes is the one the window system reports, not the one asked for.
class SavedWindowStateTest : public ViewFileTest {
    Q_OBJECT

private slots:
    void init() { prepare(); }
    void cleanup() { folder.reset(); }

    // Q where nothing minimises: the window stays as it is, is laid out on a resize, and a
    // save writes it as the normal window it is.
    void unansweredMinimiseLeavesTheWindowNormal() {
        writeView(viewFile(geometryLines(4000, 9000, 450, 300)));
        Session session(cardPath);
        frmCard &w = session.window;
        QVERIFY(showActive(w));
        new SilentWindowSystem(w.windowHandle());
        pressKey(w, Qt::Key_Q);
        QCoreApplication::processEvents();
        QVERIFY(!w.isMinimized());

        const QRect marker(1, 2, 30, 40);
        control<QTextEdit>(w, "Text1")->setGeometry(marker);
        setOuterSize(w, 8000, 3000);
        QCoreApplication::processEvents();
        QVERIFY(control<QTextEdit>(w, "Text1")->geometry() != marker);

        pressKey(w, Qt::Key_S);
        const QStringList lines = fileLines(viewPath);
        QVERIFY(lines.contains(stateLine(0)));
        QCOMPARE(lines.mid(7, 4), geometryLinesOf(w));
    }

    // Q where the window manager minimises: minimised, with the geometry read.
    void answeredMinimiseIsSavedMinimised() {
        writeView(viewFile(geometryLines(4000, 9000, 450, 300)));
        Session session(cardPath);
        frmCard &w = session.window;
        QVERIFY(showActive(w));
        pressKey(w, Qt::Key_Q);
        QTRY_VERIFY(w.isMinimized());
        w.SaveViewSettings();
        const QStringList lines = fileLines(viewPath);
        QVERIFY(lines.contains(stateLine(1)));
        QCOMPARE(lines.mid(7, 4), geometryLines(throughPixels(4000), throughPixels(9000),
                                                throughPixels(450), throughPixels(300)));
    }

    // A compositor's usual maximise is full screen: saved as maximised, with the normal
    // geometry, so that the next start maximises the window.
    void fullScreenIsSavedMaximised() {
        writeView(viewFile(geometryLines(4000, 9000, 450, 300)));
        Session session(cardPath);
        frmCard &w = session.window;
        QVERIFY(showActive(w));
        w.showFullScreen();
        // The window system's report of it.
        QCoreApplication::processEvents();
        QVERIFY(w.isFullScreen());
        w.SaveViewSettings();
        const QStringList lines = fileLines(viewPath);
        QVERIFY(lines.contains(stateLine(2)));
        QCOMPARE(lines.mid(7, 4), geometryLines(throughPixels(4000), throughPixels(9000),
                                                throughPixels(450), throughPixels(300)));
    }

    // The file asks for maximised and the window system shows the window normal: the next
    // save keeps maximised with the geometry read. Once shown maximised and made normal
    // again, the window is saved as the normal window it is.
    void maximisedStateNotRestoredIsKept_data() {
        QTest::addColumn<bool>("shownMaximised");
        QTest::addColumn<int>("state");
        QTest::addRow("never shown maximised") << false << 2;
        QTest::addRow("shown maximised, then normal") << true << 0;
    }
    void maximisedStateNotRestoredIsKept() {
        QFETCH(bool, shownMaximised);
        QFETCH(int, state);
        writeView(viewFile(geometryLines(4000, 9000, 450, 300) + QStringList{stateLine(2)}));
        Session session(cardPath);
        frmCard &w = session.window;
        auto *windowSystem = new SilentWindowSystem(w.windowHandle());
        windowSystem->silent = !shownMaximised;
        QVERIFY(showActive(w));
        QCoreApplication::processEvents();
        // The window system shows the window normal, as a compositor's configure would.
        windowSystem->silent = false;
        w.windowHandle()->setWindowStates(Qt::WindowNoState);
        QTRY_VERIFY(!w.isMaximized());

        w.SaveViewSettings();
        const QStringList lines = fileLines(viewPath);
        QVERIFY(lines.contains(stateLine(state)));
        QCOMPARE(lines.mid(7, 4), state == 2
                                      ? geometryLines(throughPixels(4000), throughPixels(9000),
                                                      throughPixels(450), throughPixels(300))
                                      : geometryLinesOf(w));
    }
};

MIPORA_TEST_MAIN(SavedWindowStateTest)
#include "test_saved_window_state.moc"

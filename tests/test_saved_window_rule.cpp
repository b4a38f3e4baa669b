/*
 * Checks savedWindow, the rule that picks the state and geometry to save, without opening a
 * window. Two table-driven tests feed it what was read and what was reported, and compare the
 * result with each row's expectation. The first covers which state wins and which geometry goes
 * with it; the second covers a window whose place is not known. Both use the same two constant
 * geometries, so changing one changes what the rows expect.
 */
#include "window/saved_window_rule.h"

#include <QTest>

#include <limits>

Q_DECLARE_METATYPE(std::optional<WindowShowState>)

namespace {
constexpr WindowShowState normal = WindowShowState::normal;
constexpr WindowShowState minimised = WindowShowState::minimised;
constexpr WindowShowState maximised = WindowShowState::maximised;
// Typed like the column, because a row accepts only values of its column's exact type; a bare
// std::nullopt would be refused.
const std::optional<WindowShowState> none;

// All eight numbers in the two geometries differ, so a field taken from the wrong geometry or put
// in the wrong position changes the compared list.
const SavedGeometry outerNow{.height = 3000, .width = 7000, .top = 1200, .left = 2400};
const SavedGeometry normalRead{.height = 4000, .width = 9000, .top = 450, .left = 300};

QList<int> listOf(const SavedGeometry &g) { return {g.height, g.width, g.top, g.left}; }
} // namespace

// The state and geometry a save writes, from what the file gave and the window system said.
class SavedWindowRuleTest : public QObject {
    Q_OBJECT

private slots:
    void stateAndGeometry_data() {
        QTest::addColumn<WindowShowState>("stateRead");
        QTest::addColumn<std::optional<WindowShowState>>("reported");
        QTest::addColumn<bool>("maximisedReported");
        QTest::addColumn<WindowShowState>("state");
        QTest::addColumn<bool>("normalGeometry");
        const auto reports = [](WindowShowState state) { return std::optional(state); };
        QTest::addRow("nothing reported: normal as read")
            << normal << none << false << normal << false;
        // No window manager, or one that ignores the request: the state stays as read.
        QTest::addRow("nothing reported: maximised as read")
            << maximised << none << false << maximised << true;
        QTest::addRow("nothing reported: minimised as read")
            << minimised << none << false << minimised << true;
        QTest::addRow("reported normal") << normal << reports(normal) << false << normal << false;
        QTest::addRow("reported minimised")
            << normal << reports(minimised) << false << minimised << true;
        QTest::addRow("reported maximised or full screen")
            << normal << reports(maximised) << true << maximised << true;
        // The latest report wins over both the state read and the earlier maximised report.
        QTest::addRow("minimised after maximised")
            << maximised << reports(minimised) << true << minimised << true;
        // The compositor shows the window normal although the file asked for maximised.
        QTest::addRow("read maximised, never shown so")
            << maximised << reports(normal) << false << maximised << true;
        // Differs from the row above only in maximisedReported: once maximised has been reported,
        // a normal report counts as a real change, so the outer 3000, 7000, 1200, 2400 is saved in
        // place of 4000, 9000, 450, 300.
        QTest::addRow("read maximised, made normal after")
            << maximised << reports(normal) << true << normal << false;
        // A minimised state read gives way to a normal report, unlike the maximised one two rows
        // up.
        QTest::addRow("read minimised, shown normal")
            << minimised << reports(normal) << false << normal << false;
    }
    void stateAndGeometry() {
        QFETCH(WindowShowState, stateRead);
        QFETCH(std::optional<WindowShowState>, reported);
        QFETCH(bool, maximisedReported);
        QFETCH(WindowShowState, state);
        QFETCH(bool, normalGeometry);
        // The 7 and 8 occur in neither geometry, so a place wrongly taken from topRead or leftRead
        // would show.
        const SavedWindow saved = savedWindow({.stateRead = stateRead,
                                               .reportedState = reported,
                                               .maximisedReported = maximisedReported,
                                               .outer = outerNow,
                                               .normal = normalRead,
                                               .topRead = 7,
                                               .leftRead = 8});
        QCOMPARE(saved.state, state);
        QCOMPARE(listOf(saved.geometry), listOf(normalGeometry ? normalRead : outerNow));
    }

    // Where the window system cannot tell a place, the place read is written back, whatever
    // the window reports of itself; the size is the window's as elsewhere.
    void unknownPlaceIsWrittenAsRead_data() {
        QTest::addColumn<std::optional<WindowShowState>>("reported");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("left");
        QTest::addColumn<QList<int>>("geometry");
        constexpr int intMax = std::numeric_limits<std::int32_t>::max();
        QTest::addRow("normal") << std::optional(normal) << 450 << 300
                                << QList<int>{3000, 7000, 450, 300};
        // The size comes from normalRead, but -20 and 30000 differ from its 450 and 300, which
        // proves that the place comes from topRead and leftRead.
        QTest::addRow("full screen")
            << std::optional(maximised) << -20 << 30000 << QList<int>{4000, 9000, -20, 30000};
        // The largest int must come through unchanged, so the rule may not add to the place, for
        // instance to find the window's far edge.
        QTest::addRow("beyond every screen, as typed")
            << std::optional(normal) << intMax << intMax << QList<int>{3000, 7000, intMax, intMax};
    }
    void unknownPlaceIsWrittenAsRead() {
        QFETCH(std::optional<WindowShowState>, reported);
        QFETCH(int, top);
        QFETCH(int, left);
        QFETCH(QList<int>, geometry);
        const SavedWindow saved = savedWindow({.reportedState = reported,
                                               .maximisedReported = reported == maximised,
                                               .outer = outerNow,
                                               .normal = normalRead,
                                               .positionKnown = false,
                                               .topRead = top,
                                               .leftRead = left});
        QCOMPARE(listOf(saved.geometry), geometry);
    }
};

QTEST_APPLESS_MAIN(SavedWindowRuleTest)
#include "test_saved_window_rule.moc"

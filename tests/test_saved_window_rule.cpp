#include "window/saved_window_rule.h"

#include <QTest>

#include <limits>

Q_DECLARE_METATYPE(std::optional<int>)

namespace {
const SavedGeometry outerNow{.height = 3000, .width = 7000, .top = 1200, .left = 2400};
const SavedGeometry normalRead{.height = 4000, .width = 9000, .top = 450, .left = 300};

QList<int> listOf(const SavedGeometry &g) { return {g.height, g.width, g.top, g.left}; }
} // namespace

// The state and geometry a save writes, from what the file gave and the window system said.
class SavedWindowRuleTest : public QObject {
    Q_OBJECT

private slots:
    void stateAndGeometry_data() {
        QTest::addColumn<int>("stateRead");
        QTest::addColumn<std::optional<int>>("reported");
        QTest::addColumn<bool>("maximisedReported");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("normalGeometry");
        const std::optional<int> none;
        QTest::addRow("nothing reported: normal as read") << 0 << none << false << 0 << false;
        // No window manager, or one that ignores the request: the state stays as read.
        QTest::addRow("nothing reported: maximised as read") << 2 << none << false << 2 << true;
        QTest::addRow("nothing reported: minimised as read") << 1 << none << false << 1 << true;
        QTest::addRow("reported normal") << 0 << std::optional(0) << false << 0 << false;
        QTest::addRow("reported minimised") << 0 << std::optional(1) << false << 1 << true;
        QTest::addRow("reported maximised or full screen")
            << 0 << std::optional(2) << true << 2 << true;
        QTest::addRow("minimised after maximised") << 2 << std::optional(1) << true << 1 << true;
        // The compositor shows the window normal although the file asked for maximised.
        QTest::addRow("read maximised, never shown so")
            << 2 << std::optional(0) << false << 2 << true;
        QTest::addRow("read maximised, made normal after")
            << 2 << std::optional(0) << true << 0 << false;
        QTest::addRow("read minimised, shown normal")
            << 1 << std::optional(0) << false << 0 << false;
    }
    void stateAndGeometry() {
        QFETCH(int, stateRead);
        QFETCH(std::optional<int>, reported);
        QFETCH(bool, maximisedReported);
        QFETCH(int, state);
        QFETCH(bool, normalGeometry);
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
        QTest::addColumn<std::optional<int>>("reported");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("left");
        QTest::addColumn<QList<int>>("geometry");
        constexpr int intMax = std::numeric_limits<std::int32_t>::max();
        QTest::addRow("normal") << std::optional(0) << 450 << 300
                                << QList<int>{3000, 7000, 450, 300};
        QTest::addRow("full screen")
            << std::optional(2) << -20 << 30000 << QList<int>{4000, 9000, -20, 30000};
        QTest::addRow("beyond every screen, as typed")
            << std::optional(0) << intMax << intMax << QList<int>{3000, 7000, intMax, intMax};
    }
    void unknownPlaceIsWrittenAsRead() {
        QFETCH(std::optional<int>, reported);
        QFETCH(int, top);
        QFETCH(int, left);
        QFETCH(QList<int>, geometry);
        const SavedWindow saved = savedWindow({.reportedState = reported,
                                               .maximisedReported = reported == 2,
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

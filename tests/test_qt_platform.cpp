/*
 * Checks two decisions taken before a QApplication exists: whether Qt should be told to use
 * another platform, and whether a Wayland platform plugin is installed. The first is a table of
 * environment values with the expected answer, where an empty optional leaves the choice to Qt.
 * The second copies Qt's own plugins into a temporary folder under misleading names and searches
 * it. The two are tested apart, since the table passes the plugin's presence as a callable instead
 * of searching for it.
 */
#include "platform/qt_platform.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTest>

// QTest stores column values as QVariant, so this type has to be declared as a metatype before
// addColumn and QFETCH use it.
Q_DECLARE_METATYPE(std::optional<QByteArray>)

using namespace Qt::StringLiterals;

// The platform asked of Qt before the application starts.
class QtPlatformTest : public QObject {
    Q_OBJECT

private slots:
    // "xcb" is expected when three things meet: nothing was asked, the session or the display name
    // points to Wayland, and the plugin is missing. The other rows each break one of these and
    // expect an empty optional.
    void platformInstead_data() {
        QTest::addColumn<QByteArray>("asked");
        QTest::addColumn<QByteArray>("sessionType");
        QTest::addColumn<QByteArray>("waylandDisplay");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<std::optional<QByteArray>>("platform");
        const std::optional<QByteArray> qtChooses;
        const std::optional<QByteArray> x(QByteArray("xcb"));
        QTest::addRow("Wayland session without the plugin") << ""_ba
                                                            << "wayland"_ba
                                                            << ""_ba << false << x;
        // The display name alone is enough, even though the session type says x11.
        QTest::addRow("Wayland display without the plugin") << ""_ba
                                                            << "x11"_ba
                                                            << "wayland-0"_ba << false << x;
        QTest::addRow("Wayland session with the plugin") << ""_ba
                                                         << "wayland"_ba
                                                         << "wayland-0"_ba << true << qtChooses;
        QTest::addRow("X session") << ""_ba
                                   << "x11"_ba
                                   << ""_ba << false << qtChooses;
        QTest::addRow("no session named") << ""_ba
                                          << ""_ba
                                          << ""_ba << false << qtChooses;
        // A platform that was asked for is left alone, even here, where the session is Wayland and
        // the plugin is missing.
        QTest::addRow("a platform asked by name") << "wayland"_ba
                                                  << "wayland"_ba
                                                  << ""_ba << false << qtChooses;
        QTest::addRow("a fallback list asked") << "wayland;xcb"_ba
                                               << "wayland"_ba
                                               << ""_ba << false << qtChooses;
    }
    void platformInstead() {
        QFETCH(QByteArray, asked);
        QFETCH(QByteArray, sessionType);
        QFETCH(QByteArray, waylandDisplay);
        QFETCH(bool, installed);
        QFETCH(std::optional<QByteArray>, platform);
        // The leading :: is needed because this slot has the same name as the function under test
        // and would hide it.
        QCOMPARE(::platformInstead(asked, sessionType, waylandDisplay,
                                   [installed] { return installed; }),
                 platform);
    }

    // Only a Wayland platform plugin counts, found by what it names itself, in a folder of
    // platforms or in the platforms folder of a plugin folder.
    void waylandPlatformIsFoundByItsMetadata() {
        const QDir installedPlatforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                                      u"/platforms"_s);
        const QString wayland = installedPlatforms.filePath(u"libqwayland-generic.so"_s);
        const QString x = installedPlatforms.filePath(u"libqxcb.so"_s);
        // The copies below need both real plugins, so a system without them skips the test instead
        // of failing it.
        if (!QFile::exists(wayland) || !QFile::exists(x))
            QSKIP("Qt's X and Wayland platform plugins are not installed");
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(u"platforms"_s));
        const QString platforms = folder.filePath(u"platforms"_s);
        // An X plugin under a Wayland file name must not count.
        QVERIFY(QFile::copy(x, platforms + u"/libqwayland-named-but-x.so"_s));
        QFile text(platforms + u"/notes.txt"_s);
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write("wayland") == 7);
        text.close();
        QVERIFY(!hasWaylandPlatform({platforms}, {folder.path()}));
        QVERIFY(!hasWaylandPlatform({}, {}));

        // Now the reverse: the real Wayland plugin under a name that does not mention Wayland must
        // be found.
        QVERIFY(QFile::copy(wayland, platforms + u"/libqx.so"_s));
        QVERIFY(hasWaylandPlatform({platforms}, {}));
        QVERIFY(hasWaylandPlatform({}, {folder.path()}));
        // With the lists swapped nothing is found: the first list is not searched in subfolders,
        // and the second looks for a platforms folder inside the one it is given.
        QVERIFY(!hasWaylandPlatform({folder.path()}, {platforms}));
    }
};

QTEST_APPLESS_MAIN(QtPlatformTest)
#include "test_qt_platform.moc"

#include "support/view_file_fixtures.h"
#include "support/window_controls.h"

#include "platform/file_size_signal.h"

#include <QStringEncoder>

// Writing the view settings file: on the way out, the first run, the round trip, and the copy
// kept of a file that could not be restored.
class ViewSaveTest : public ViewFileTest {
    Q_OBJECT

private slots:
    void init() { prepare(); }
    void cleanup() { folder.reset(); }

    // These run first: a forked child cannot use the painting threads its parent started,
    // so no window of this process has been shown yet when they fork.

    // --- writing the file ---

    void writeIntoAMissingFolderFailsAndCreatesNothing() {
        const QString missing = folder->filePath(u"gone/deck.inf"_s);
        QVERIFY(!writeViewSettingsFile(missing, QByteArray("#")));
        QVERIFY(!QFileInfo::exists(folder->filePath(u"gone"_s)));
    }

    // A write that runs out of room keeps the previous file byte for byte.
    void failedWriteKeepsThePreviousFile() {
        const QByteArray original = cp932Lines(viewFile({u"<Chk>,1,0,1"_s}));
        writeFile(*folder, u"deck.inf"_s, original);
        const QByteArray bytes = cp932Lines(QStringList(200, u"<Row>,0,0"_s));
        ScriptedDialogs dialogs;
        const ChildOutcome outcome = runInChild(dialogs, [this, &bytes] {
            ignoreFileSizeSignal();
            limitFileSize(1000);
            std::_Exit(writeViewSettingsFile(viewPath, bytes) ? 1 : 2);
        });
        QVERIFY(outcome.exited);
        QCOMPARE(outcome.exitCode, 2);
        QCOMPARE(bytesOf(viewPath), original);
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({u"deck.inf"_s, u"deck.txt"_s}));
    }

    // --- saving on the way out, seen on a real process ---

    void exitKeyWritesAndEnds() {
        const ChildOutcome outcome = inChildWindow(Shown::Yes, [](frmCard &window) {
            control<CardGrid>(window, "fg")->setFocus();
            pressKey(window, Qt::Key_A);
            pressKey(window, Qt::Key_X);
            // Not reached: the exit ends the process.
            window.session().deck().cards[5].checkState = {Check2, Check2};
            window.SaveViewSettings();
        });
        QVERIFY(outcome.exited);
        QVERIFY(!outcome.returned);
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(markLines(viewPath), QStringList({u"<Chk>,0,0,1"_s}));
        // The settings store values go first.
        QCOMPARE(SettingsStore().value(u"FileName"_s, QString()), cardPath);
    }

    void saveKeyWritesAndTheWindowStays() {
        const ChildOutcome outcome = inChildWindow(Shown::Yes, [this](frmCard &window) {
            control<CardGrid>(window, "fg")->setFocus();
            pressKey(window, Qt::Key_A);
            pressKey(window, Qt::Key_S);
            QCoreApplication::processEvents();
            if (!window.isVisible() || !QFile::exists(viewPath))
                std::_Exit(4);
            // A change after the save stays out of the file.
            window.session().deck().cards[5].checkState = {Check2, Check2};
        });
        QVERIFY(outcome.returned);
        QCOMPARE(markLines(viewPath), QStringList({u"<Chk>,0,0,1"_s}));
    }

    void closeRequestWritesAndEnds() {
        const ChildOutcome outcome = inChildWindow(Shown::Yes, [](frmCard &window) {
            standOn(window, adverbsEntry, 4, 1);
            window.close();
        });
        QVERIFY(outcome.exited);
        QVERIFY(!outcome.returned);
        QCOMPARE(outcome.exitCode, 0);
        const QStringList lines = fileLines(viewPath);
        QVERIFY(lines.contains(u"<コンボ１インデックス>,3"_s));
        QVERIFY(lines.contains(u"<リスト選択列>,1"_s));
        QVERIFY(lines.contains(u"<Row>,3,4"_s));
    }

    // A save that cannot write leaves the old file, is told, and X asks before ending: Yes
    // ends all the same, No keeps the window.
    void failedSaveOnExitKeepsTheFileAndAsks_data() {
        QTest::addColumn<bool>("endAnyway");
        QTest::addRow("end without saving") << true;
        QTest::addRow("keep the window") << false;
    }
    void failedSaveOnExitKeepsTheFileAndAsks() {
        QFETCH(bool, endAnyway);
        writeView(viewFile({u"<コンボ１インデックス>,2"_s, u"<Chk>,1,0,1"_s}));
        const QByteArray original = bytesOf(viewPath);
        const ChildOutcome outcome = inChildWindow(
            Shown::No,
            [](frmCard &window) {
                window.session().deck().cards[7].checkState = {Check2, Check2};
                ignoreFileSizeSignal();
                limitFileSize(512);
                window.HandleWindowKey(Qt::Key_X);
            },
            [endAnyway](ScriptedDialogs &dialogs) {
                dialogs.expectMessage();
                dialogs.expectQuestion(endAnyway);
            });
        QVERIFY(outcome.exited);
        QCOMPARE(outcome.returned, !endAnyway);
        if (endAnyway)
            QCOMPARE(outcome.exitCode, 0);
        // The message names the file on a line of its own, then the reason; the question is
        // the last dialog.
        const qsizetype told = outcome.dialogs.indexOf(
            u"message|保存エラー|表示情報ファイルを保存できませんでした。"_s);
        QVERIFY(told > 0);
        QCOMPARE(outcome.dialogs.value(told + 1), viewPath);
        QCOMPARE(outcome.dialogs.last(),
                 u"question|保存エラー|表示情報を保存できませんでした。保存せずに終了しますか？"_s);
        QCOMPARE(bytesOf(viewPath), original);
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({u"deck.inf"_s, u"deck.txt"_s}));
    }

    // --- the first run and the shape of a written file ---

    void firstRunOpensOnDefaultsAndSavesEveryRowZero() {
        Session session(cardPath);
        frmCard &w = session.window;
        QCOMPARE(w.frameGeometry(), QRect(twipsToPixels(500), twipsToPixels(500),
                                          twipsToPixels(10000), twipsToPixels(4000)));
        QCOMPARE(control<Selector>(w, "Combo1")->index(), 0);
        QCOMPARE(control<Selector>(w, "Combo2")->index(), 0);
        QCOMPARE(control<CardGrid>(w, "fg")->rowCount(), 4);
        QCOMPARE(control<CardGrid>(w, "fg")->cellText(0, 0), u"comer"_s);
        QCOMPARE(control<CardGrid>(w, "fg")->cellText(1, 0), u"beber"_s);
        QCOMPARE(control<CardGrid>(w, "fg")->currentRow(), 0);
        QCOMPARE(control<CardGrid>(w, "fg")->currentColumn(), 0);
        QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(), promptOf(0, 0));
        QVERIFY(w.session().state().questionShown);
        QVERIFY(w.session().state().startupDone);
        QCOMPARE(w.session().state().listMode, ListMode::normal);
        QCOMPARE(marksOf(w), QStringList());
        QCOMPARE(restoreGeometryOf(w), QList<int>({0, 0, 0, 0}));

        w.HandleWindowKey(Qt::Key_S);
        const QStringList lines = fileLines(viewPath);
        QStringList rows;
        for (int entry = 0; entry < groupEntries.size(); ++entry)
            rows << u"<Row>,%1,0"_s.arg(entry);
        QCOMPARE(linesStartingWith(lines, u"<Row>"_s), rows);
        QCOMPARE(linesStartingWith(lines, u"<Chk>"_s), QStringList());
        QCOMPARE(lines.mid(lines.size() - 3), QStringList({u"#"_s, u"#  チェック情報"_s, u"#"_s}));
        QCOMPARE(lines.mid(7, 4), geometryLines(throughPixels(4000), throughPixels(10000),
                                                throughPixels(500), throughPixels(500)));
        QVERIFY(!QFile::exists(backupPath));
    }

    // --- round trip ---

    void viewComesBackInASecondWindow() {
        writeView(viewFile(geometryLines(6000, 9000, 450, 300)));
        QStringList written;
        std::vector<int> rows;
        QStringList marks;
        {
            Session first(cardPath);
            frmCard &w = first.window;
            QFont font = control<QTextEdit>(w, "Text1")->font();
            font.setPointSizeF(10.5);
            control<QTextEdit>(w, "Text1")->setFont(font);
            w.session().deck().cards[1].checkState = {Check1, Check2};
            w.session().deck().cards[9].checkState = {Unset, Check1};
            w.session().deck().cards[20].checkState = {Check2, Unset};
            standOn(w, 0, 2, 0);
            standOn(w, allCardsEntry, 12, 0);
            standOn(w, adverbsEntry, 5, 1);
            w.session().state().searchKey = u"la"_s;
            w.showMaximized();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QVERIFY(w.frameGeometry().height() != twipsToPixels(6000));
            w.SaveViewSettings();
            written = fileLines(viewPath);
            rows = w.session().state().savedRow;
            marks = marksOf(w);
        }
        // Maximised: the geometry the window had when its file was read.
        QCOMPARE(written.mid(7, 4), geometryLines(throughPixels(6000), throughPixels(9000),
                                                  throughPixels(450), throughPixels(300)));
        QVERIFY(written.contains(u"<テキスト文字フォントサイズ>,10.5"_s));
        QVERIFY(written.contains(u"<ウィンドウ状態>,2"_s));
        QCOMPARE(
            linesStartingWith(written, u"<Chk>"_s),
            QStringList({u"<Chk>,1,0,1"_s, u"<Chk>,1,1,2"_s, u"<Chk>,9,1,1"_s, u"<Chk>,20,0,2"_s}));

        Session second(cardPath);
        frmCard &w = second.window;
        QVERIFY(w.isMaximized());
        QCOMPARE(restoreGeometryOf(w), QList<int>({throughPixels(6000), throughPixels(9000),
                                                   throughPixels(450), throughPixels(300)}));
        QCOMPARE(marksOf(w), marks);
        QCOMPARE(w.session().state().savedRow, rows);
        QCOMPARE(w.session().state().savedRow[0], 2);
        QCOMPARE(w.session().state().savedRow[allCardsEntry], 12);
        QCOMPARE(control<Selector>(w, "Combo1")->index(), adverbsEntry);
        QCOMPARE(control<CardGrid>(w, "fg")->currentRow(), 5);
        QCOMPARE(control<CardGrid>(w, "fg")->currentColumn(), 1);
        QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(), promptOf(13, 1));
        QCOMPARE(control<QTextEdit>(w, "Text1")->font().pointSizeF(), 10.0);
        QCOMPARE(w.session().state().searchKey, u"la"_s);

        // Saved again, the file is the same but for the size the font could take.
        w.SaveViewSettings();
        QStringList expected = written;
        expected.replace(expected.indexOf(u"<テキスト文字フォントサイズ>,10.5"_s),
                         u"<テキスト文字フォントサイズ>,10"_s);
        const QStringList again = fileLines(viewPath);
        QCOMPARE(again.size(), expected.size());
        QCOMPARE(again.mid(11), expected.mid(11));
        QCOMPARE(again.mid(7, 4), expected.mid(7, 4));
    }

    // A shown window's outer frame includes what the window manager puts around it: a saved
    // size must come back as the same outer size.
    void shownWindowKeepsItsOuterSize() {
        writeView(viewFile(geometryLines(6000, 9000, 450, 300)));
        Session session(cardPath);
        QVERIFY(showActive(session.window));
        session.window.SaveViewSettings();
        QCOMPARE(fileLines(viewPath).mid(7, 4),
                 geometryLines(throughPixels(6000), throughPixels(9000), throughPixels(450),
                               throughPixels(300)));
    }

    // --- keeping a file that could not be restored ---

    void unrestorableFileIsKeptBeforeTheFirstSave_data() {
        QTest::addColumn<QString>("line");
        QTest::addRow("read fails") << u"<Row>,2000,0"_s;
        QTest::addRow("restore fails") << u"<コンボ２インデックス>,4"_s;
    }
    void unrestorableFileIsKeptBeforeTheFirstSave() {
        QFETCH(QString, line);
        // The mark beyond the deck's cards goes with the fallback's marks too.
        writeView(viewFile({u"<コンボ１インデックス>,3"_s, u"<Row>,3,7"_s, u"<Chk>,1,0,1"_s,
                            u"<Chk>,30,0,1"_s, line}));
        const QByteArray original = bytesOf(viewPath);
        writeFile(*folder, u"deck.inf.bak"_s, "an older copy");
        Session session(cardPath);
        frmCard &w = session.window;
        QCOMPARE(control<Selector>(w, "Combo1")->index(), 0);

        w.HandleWindowKey(Qt::Key_S);
        QCOMPARE(bytesOf(backupPath), original);
        QCOMPARE(markLines(viewPath), QStringList());

        // Later saves of the run replace the file only.
        w.session().deck().cards[2].checkState = {Check1, Unset};
        w.HandleWindowKey(Qt::Key_S);
        QCOMPARE(bytesOf(backupPath), original);
        QCOMPARE(markLines(viewPath), QStringList({u"<Chk>,2,0,1"_s}));
    }

    // Text without a line that takes effect is no view settings file the program can use:
    // it counts as a failed read and is kept. An empty file holds nothing to keep.
    void fileWithoutALineThatTakesEffectIsKept_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("kept");
        QTest::addRow("comments only") << cp932Lines(viewFile({})) << true;
        QTest::addRow("other text") << QByteArray("Hello,world\r\n") << true;
        QTest::addRow("key lines that are all skipped")
            << cp932Lines(viewFile({u"<Chk>,1,0"_s, u"<ウィンドウの高さ>4000"_s})) << true;
        QTest::addRow("UTF-16")
            << QByteArray(QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom)
                              .encode(viewFile({u"<Chk>,1,0,1"_s}).join(u"\r\n"_s)))
            << true;
        QTest::addRow("empty") << QByteArray() << false;
        QTest::addRow("byte-order mark alone") << QByteArray("\xEF\xBB\xBF") << false;
    }
    void fileWithoutALineThatTakesEffectIsKept() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, kept);
        writeFile(*folder, u"deck.inf"_s, bytes);
        Session session(cardPath);
        session.window.HandleWindowKey(Qt::Key_S);
        QCOMPARE(QFile::exists(backupPath), kept);
        if (kept)
            QCOMPARE(bytesOf(backupPath), bytes);
        QVERIFY(fileLines(viewPath).contains(u"<Row>,0,0"_s));
    }

    // A file an editor converted (LF line ends, UTF-8 without a mark) restores, so no copy
    // is kept, and the save writes its marks back in the program's own form.
    void convertedFileKeepsItsMarksThroughASave_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addRow("code page 932, LF") << u"view_adverbs_row7_lf.inf"_s;
        QTest::addRow("UTF-8 without a mark, LF") << u"view_adverbs_row7_utf8_lf.inf"_s;
    }
    void convertedFileKeepsItsMarksThroughASave() {
        QFETCH(QString, fixture);
        writeFile(*folder, u"deck.inf"_s, bytesOf(testDataPath(fixture)));
        Session session(cardPath);
        session.window.HandleWindowKey(Qt::Key_S);
        QVERIFY(!QFile::exists(backupPath));
        const QByteArray bytes = bytesOf(viewPath);
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
        QVERIFY(bytes.endsWith("<Chk>,8,0,2\r\n<Chk>,15,1,1\r\n"));
        QVERIFY(fileLines(viewPath).contains(u"<コンボ１インデックス>,3"_s));
    }

    // --- marks for cards the run did not load ---

    // They go back into the file after the deck's own, in order of card and side; of two lines
    // for the same side the later holds, and a state that is no mark clears it.
    void marksBeyondTheLoadedCardsAreWrittenBack_data() {
        QTest::addColumn<QString>("dataMax");
        QTest::addColumn<QStringList>("marks");
        QTest::addColumn<QStringList>("written");
        QTest::addRow("card file shrank")
            << u"1500"_s << QStringList{u"<Chk>,30,0,1"_s, u"<Chk>,1,1,2"_s,  u"<Chk>,1500,1,1"_s,
                                        u"<Chk>,30,0,2"_s, u"<Chk>,25,1,2"_s, u"<Chk>,25,1,0"_s,
                                        u"<Chk>,40,0,3"_s, u"<Chk>,26,1,1"_s, u"<Chk>,26,0,2"_s}
            << QStringList{u"<Chk>,1,1,2"_s,  u"<Chk>,3,0,1"_s,  u"<Chk>,26,0,2"_s,
                           u"<Chk>,26,1,1"_s, u"<Chk>,30,0,2"_s, u"<Chk>,1500,1,1"_s};
        QTest::addRow("capacity lowered")
            << u"20"_s << QStringList{u"<Chk>,20,1,2"_s, u"<Chk>,8,0,1"_s}
            << QStringList{u"<Chk>,3,0,1"_s, u"<Chk>,8,0,1"_s, u"<Chk>,20,1,2"_s};
    }
    void marksBeyondTheLoadedCardsAreWrittenBack() {
        QFETCH(QString, dataMax);
        QFETCH(QStringList, marks);
        QFETCH(QStringList, written);
        QVERIFY(SettingsStore().setValues({{u"DataMax"_s, dataMax}}));
        writeView(viewFile(marks));
        Session session(cardPath);
        QCOMPARE(session.window.session().deck().lastRecordIndex(),
                 std::min(dataMax.toInt(), 24) - 1);
        session.window.session().deck().cards[3].checkState[0] = Check1;
        session.window.HandleWindowKey(Qt::Key_S);
        QCOMPARE(markLines(viewPath), written);
        QVERIFY(!QFile::exists(backupPath));
    }

    // One run on a shorter card file erases no mark: those of the cards it lacked come back
    // with the cards.
    void marksOfMissingCardsComeBackWithTheirCards() {
        writeView(viewFile({u"<Chk>,2,0,1"_s, u"<Chk>,30,1,2"_s}));
        {
            Session shorter(cardPath);
            QCOMPARE(marksOf(shorter.window), QStringList({u"2 0 1"_s}));
            shorter.window.session().deck().cards[2].checkState = {Unset, Unset};
            shorter.window.SaveViewSettings();
        }
        QStringList moreCards;
        for (int card = 24; card < 32; ++card)
            moreCards << u"palabra%1,,言葉%1,"_s.arg(card);
        writeFile(*folder, u"deck.txt"_s, cardFileBytes() + "\r\n" + cp932Lines(moreCards));
        Session longer(cardPath);
        QCOMPARE(longer.window.session().deck().lastRecordIndex(), 31);
        QCOMPARE(marksOf(longer.window), QStringList({u"30 1 2"_s}));
    }

    void restoredOrMissingFileIsNotKept_data() {
        QTest::addColumn<bool>("fileExists");
        QTest::addRow("missing") << false;
        QTest::addRow("restored") << true;
    }
    void restoredOrMissingFileIsNotKept() {
        QFETCH(bool, fileExists);
        if (fileExists)
            writeView(viewFile({u"<Chk>,1,0,1"_s}));
        Session session(cardPath);
        session.window.HandleWindowKey(Qt::Key_S);
        QVERIFY(QFile::exists(viewPath));
        QVERIFY(!QFile::exists(backupPath));
    }
};

MIPORA_TEST_MAIN(ViewSaveTest)
#include "test_view_save.moc"

/*
 * Takes a start from the open-file dialog, or a name given in its place, to a loaded deck and a
 * saved store, with the dialogs answered from a script. A test queues the answers, prepares the
 * store on disk, runs the start-up steps and then compares the transcript, the deck and the store.
 * Starts that return run in the test's own process, through chosenAndLoaded or frmCard::Load.
 * Starts that are expected to end the process run in a child, whose outcome brings back the exit
 * code and the dialog lines.
 */
#include "support/card_file_messages.h"
#include "support/child_process.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/window_controls.h"

#include "deck/card_deck.h"
#include "deck/load_card_data.h"
#include "platform/settings_store.h"
#include "startup/card_folder.h"
#include "startup/startup.h"
#include "window/card_grid.h"
#include "window/frm_card.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>

#include <algorithm>
#include <optional>

namespace {

// One open-file dialog as the transcript records it, with the settings of the card file dialog.
QString openFileLine(const QString &preFilled) {
    // The fields are joined by bars in a fixed order, so an empty pre-filled name shows as two
    // bars side by side after the title.
    return QStringList{QStringLiteral("openFile"), QStringLiteral("ミポラ　ファイル選択"),
                       preFilled, QStringLiteral("カードデータ"),
                       QStringLiteral("テキスト ファイル (*.txt)")}
        .join(u'|');
}

// Numbers the cards from 0, so the last of n cards is palabra(n-1) and tells a test how far the
// file was read. cardFile(3) ends with "palabra2,,単語2".
QByteArray cardFile(int cards) {
    QStringList lines;
    for (int i = 0; i < cards; ++i)
        lines << QStringLiteral("palabra%1,,単語%1").arg(i);
    return cp932Lines(lines);
}

// Sets a store value as an earlier run or an edit outside the system left it; nothing: absent.
void storeValue(const QString &key, const std::optional<QString> &value) {
    QSettings settings(QStringLiteral("Mipora"), QStringLiteral("Mipora"));
    // An empty string is stored as a present key with no text; only nullopt removes the key. The
    // tests treat the two as different cases.
    if (value)
        settings.setValue(QStringLiteral("Disp/") + key, *value);
    else
        settings.remove(QStringLiteral("Disp/") + key);
    // Writes the change to disk now, before a test reads the file's bytes or starts a run on it.
    settings.sync();
}

// Gives nullopt when the file cannot be opened, as when it is absent, and an empty array when it
// has no content. Comparing two results thus also notices a file that was created in between.
std::optional<QByteArray> storeBytes() {
    QFile file(settingsStorePath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// Answers as the scripted dialogs do, and counts the main windows that exist while the
// open-file dialog is up.
class WatchingDialogs final : public Dialogs {
public:
    // Keeps a reference, so the scripted dialogs have to outlive this object.
    explicit WatchingDialogs(ScriptedDialogs &answers) : answers(answers) {}

    // Stays empty until openFile runs, so comparing it with 0 also fails if the dialog never came
    // up.
    std::optional<int> windowsAtOpenFile;

    std::optional<QString> openFile(const OpenFileRequest &request) override {
        const QWidgetList widgets = QApplication::allWidgets();
        // allWidgets includes hidden widgets, so a main window that was built but not yet shown is
        // counted too. The cast gives null for widgets of other classes, which counts as false.
        windowsAtOpenFile =
            static_cast<int>(std::count_if(widgets.cbegin(), widgets.cend(),
                                           [](QWidget *w) { return qobject_cast<frmCard *>(w); }));
        return answers.openFile(request);
    }
    void message(const QString &text, const QString &title) override {
        answers.message(text, title);
    }
    bool question(const QString &text, const QString &title) override {
        return answers.question(text, title);
    }
    QString input(const QString &prompt, const QString &title, const QString &initial) override {
        return answers.input(prompt, title, initial);
    }
    std::optional<QColor> colour(const QColor &preset, const QString &title) override {
        return answers.colour(preset, title);
    }
    std::optional<QFont> font(const QFont &preset) override { return answers.font(preset); }
    bool printer(QPrinter &printer) override { return answers.printer(printer); }

private:
    ScriptedDialogs &answers;
};

// The deck a start-up loads from the file chosen in the dialog: the two steps frmCard::Load
// takes before and while it builds the window.
CardDeck chosenAndLoaded(SettingsStore &store, Dialogs &dialogs) {
    // value() has no fallback for a start without a deck, so callers queue a file that can be
    // chosen. The nullopt means that no file was named beforehand.
    CardDeck deck = ChooseCardFile(store, dialogs, std::nullopt).value();
    // The result is dropped on purpose: the cards go into the same deck, and the tests judge the
    // load by them.
    static_cast<void>(LoadCardData(deck));
    return deck;
}

} // namespace

// The temporary folder is shared by all the tests and their data functions, which create files
// that a test reads later. File names therefore differ from test to test.
class StartUpTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;

private slots:
    // Runs before each data row as well, so a store saved by one row is not offered to the next.
    void init() {
        QFile::remove(settingsStorePath());
        clearSettingsStore();
    }

    // The installed program's samples are copied into a hidden folder: the side bar leads
    // there, and home.
    void theDialogsSideBarLeadsToTheSamplesAndHome() {
        ScriptedDialogs dialogs;
        // The answer merely lets the call finish; the test looks at the request the dialog
        // received.
        dialogs.expectOpenFile(writeFile(folder, QStringLiteral("side.txt"), cardFile(1)));
        SettingsStore store;

        static_cast<void>(ChooseCardFile(store, dialogs, std::nullopt));

        // Leaves the test when no request was recorded, which protects the dereference below.
        QVERIFY(dialogs.lastOpenFile);
        QCOMPARE(dialogs.lastOpenFile->sideBarFolders,
                 QStringList({QDir::homePath(),
                              QDir(userDataFolder()).filePath(QStringLiteral("カードデータ"))}));
    }

    void firstRunAsksWithAnEmptyNameAndLoadsTheFile() {
        const QString path = writeFile(folder, QStringLiteral("first.txt"), cardFile(3));
        // Taken before the store object exists, so the comparison at the end covers opening the
        // store, loading the deck and building the window.
        const std::optional<QByteArray> storeBefore = storeBytes();
        ScriptedDialogs dialogs;
        dialogs.expectOpenFile(path);
        SettingsStore store;

        const CardDeck deck = chosenAndLoaded(store, dialogs);

        // One line in the whole transcript: the dialog came once, with no name filled in, and no
        // message followed.
        QCOMPARE(dialogs.transcript(), QStringList{openFileLine(QString())});
        QVERIFY(dialogs.allAnswered());
        QCOMPARE(deck.dataFileName, path);
        QCOMPARE(deck.dataMax, 1500);
        QCOMPARE(deck.cards.size(), size_t{3});
        QCOMPARE(deck.cards[2].question1(), QStringLiteral("palabra2"));
        // The window made from the deck starts with the start-up's values.
        const frmCard window(deck, dialogs, store);
        QCOMPARE(window.session().state().listPanelWidth, std::int16_t{2000});
        QCOMPARE(window.session().state().questionShown, false);
        // Only a save writes the store.
        QCOMPARE(storeBytes(), storeBefore);
    }

    void dataMaxLimitsTheCardsAndIsSavedBack_data() {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("cardsInFile");
        QTest::addColumn<int>("dataMax");
        QTest::addColumn<int>("cardsRead");

        // With 1600 cards in the file, the cut at the default of 1500 becomes visible.
        QTest::addRow("absent") << false << QString() << 1600 << 1500 << 1500;
        QTest::addRow("200") << true << QStringLiteral("200") << 250 << 200 << 200;
        // The capacity stays 3 although the file has 2 cards; it is not lowered to the number
        // read, and 3 is what gets saved.
        QTest::addRow("larger than the file") << true << QStringLiteral("3") << 2 << 3 << 2;
        // Zero is kept as a valid capacity and saved as 0, yet one card is read.
        QTest::addRow("0 reads one card") << true << QStringLiteral("0") << 5 << 0 << 1;
        QTest::addRow("not a number") << true << QStringLiteral("abc") << 1600 << 1500 << 1500;
        QTest::addRow("empty") << true << QString() << 1600 << 1500 << 1500;
        // Taking the leading digits would stop at 12 of the 20 cards. In the next row, reading
        // 0x10 as 16 would stop at 16. Both have to fall back to 1500 and read all 20.
        QTest::addRow("digits then letters") << true << QStringLiteral("12abc") << 20 << 1500 << 20;
        QTest::addRow("hexadecimal") << true << QStringLiteral("0x10") << 20 << 1500 << 20;
        QTest::addRow("negative") << true << QStringLiteral("-5") << 20 << 1500 << 20;
        // One more than the largest signed 32-bit value, 2147483647.
        QTest::addRow("beyond 32 bits") << true << QStringLiteral("2147483648") << 20 << 1500 << 20;
    }

    void dataMaxLimitsTheCardsAndIsSavedBack() {
        QFETCH(bool, present);
        QFETCH(QString, stored);
        QFETCH(int, cardsInFile);
        QFETCH(int, dataMax);
        QFETCH(int, cardsRead);
        storeValue(QStringLiteral("DataMax"), present ? std::optional(stored) : std::nullopt);
        const QString path = writeFile(folder, QStringLiteral("many.txt"), cardFile(cardsInFile));
        ScriptedDialogs dialogs;
        dialogs.expectOpenFile(path);
        SettingsStore store;

        const CardDeck deck = chosenAndLoaded(store, dialogs);

        QCOMPARE(deck.dataMax, dataMax);
        QCOMPARE(static_cast<int>(deck.cards.size()), cardsRead);
        // Shows that the first cards of the file were kept and not just the right number of them:
        // with a capacity of 200 the last one is palabra199.
        QCOMPARE(deck.cards.back().question1(), QStringLiteral("palabra%1").arg(cardsRead - 1));
        QVERIFY(SaveAppSettings(deck, store));
        // What is saved is the capacity in use, not the old text: "abc" in the store becomes 1500.
        QCOMPARE(storedValue(QStringLiteral("DataMax")).toString(), QString::number(dataMax));
    }

    void aSavedRunIsPreFilledAtTheNextStart_data() {
        QTest::addColumn<QString>("name");
        QTest::addRow("folder of its own") << QStringLiteral("elsewhere/verbs.txt");
        QTest::addRow("Japanese names") << QStringLiteral("単語帳/動詞　一覧.txt");
        // Commas, quotes, equals signs and semicolons can have a meaning of their own in a
        // settings file, so the name has to survive being written and read back.
        QTest::addRow("comma and quotes") << QStringLiteral("set, \"two\"/a=b; c.txt");
    }

    void aSavedRunIsPreFilledAtTheNextStart() {
        QFETCH(QString, name);
        // The row's name contains a subfolder, which has to exist before the file can be created
        // in it.
        QVERIFY(QDir(folder.path()).mkpath(QFileInfo(folder.filePath(name)).path()));
        const QString saved = writeFile(folder, name, cardFile(2));
        const QString other = writeFile(folder, QStringLiteral("other.txt"), cardFile(2));

        {
            // The inner scope is the first run. Its store object is gone before the second run
            // creates its own.
            ScriptedDialogs dialogs;
            dialogs.expectOpenFile(saved);
            SettingsStore store;
            const CardDeck deck = chosenAndLoaded(store, dialogs);
            QVERIFY(SaveAppSettings(deck, store));
        }
        QCOMPARE(storedValue(QStringLiteral("FileName")).toString(), saved);
        QCOMPARE(storedValue(QStringLiteral("DataMax")).toString(), QStringLiteral("1500"));

        // The next run is offered the saved file and may choose another one.
        ScriptedDialogs dialogs;
        dialogs.expectOpenFile(other);
        SettingsStore store;
        const CardDeck deck = chosenAndLoaded(store, dialogs);
        // The saved file is what the dialog offers, while the scripted answer is another one; the
        // deck must follow the answer.
        QCOMPARE(dialogs.transcript(), QStringList{openFileLine(saved)});
        QCOMPARE(deck.dataFileName, other);
    }

    // A run that ends during start-up shows no window and leaves the store as it was.
    void aFailedStartEndsWithoutWritingTheStore_data() {
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("storeFilled");

        const QString missing = folder.filePath(QStringLiteral("missing.txt"));
        const QString aFolder = folder.filePath(QStringLiteral("folder.txt"));
        // A folder whose name ends in .txt: the path exists, but it cannot be read as a file.
        QDir(folder.path()).mkpath(aFolder);
        // A comment, an empty line and a group heading, but no card.
        const QString noCards = writeFile(folder, QStringLiteral("comments.txt"),
                                          cp932Lines({QStringLiteral("# コメントだけ"), QString(),
                                                      QStringLiteral("<グループ>,動詞")}));
        // This file does contain a card, but it stands under a group without a name, and the start
        // is expected to end as if there were no data.
        const QString nameless =
            writeFile(folder, QStringLiteral("nameless.txt"),
                      cp932Lines({QStringLiteral("<グループ>,"), QStringLiteral("gato,,猫")}));
        struct Case {
            const char *name;
            bool cancelled;
            QString answer;
            QString message;
        };
        // An empty message marks a start that ends quietly. The test derives three things from it:
        // whether a message is queued, the exit code and the expected transcript.
        const Case cases[] = {
            {"cancelled", true, QString(), QString()},
            {"empty name", false, QString(), QString()},
            {"missing file", false, missing, inputErrorText},
            {"folder", false, aFolder, inputErrorText},
            {"no cards", false, noCards, noDataText},
            {"group without a name", false, nameless, noDataText},
        };
        for (const Case &c : cases) {
            // Each case gives two rows, one without a store file and one with an earlier save,
            // because the store has to stay unchanged in both situations.
            QTest::addRow("%s, first run", c.name) << c.cancelled << c.answer << c.message << false;
            QTest::addRow("%s, earlier save", c.name)
                << c.cancelled << c.answer << c.message << true;
        }
    }

    void aFailedStartEndsWithoutWritingTheStore() {
        QFETCH(bool, cancelled);
        QFETCH(QString, answer);
        QFETCH(QString, message);
        QFETCH(bool, storeFilled);
        const QString previous = folder.filePath(QStringLiteral("前回.txt"));
        if (storeFilled) {
            storeValue(QStringLiteral("FileName"), previous);
            storeValue(QStringLiteral("DataMax"), QStringLiteral("200"));
        } else {
            // A first run has no store file at all, so storeBytes gives nullopt before the start
            // and has to give it afterwards too.
            QFile::remove(settingsStorePath());
        }
        const std::optional<QByteArray> storeBefore = storeBytes();
        QCOMPARE(storeBefore.has_value(), storeFilled);

        ScriptedDialogs dialogs;
        // A cancelled dialog answers nullopt, while the "empty name" case answers with an empty
        // string. Both are expected to end with code 0 and no message.
        if (cancelled)
            dialogs.expectOpenFile(std::nullopt);
        else
            dialogs.expectOpenFile(answer);
        if (!message.isEmpty())
            dialogs.expectMessage();
        // Such a start ends its process, which would take the whole test run with it if it were
        // not done in a child.
        const ChildOutcome outcome = startInChild(dialogs, AfterLoad::ShowWindow);

        QVERIFY(outcome.exited);
        // A file that cannot be opened fails; a cancelled dialog does not.
        QCOMPARE(outcome.exitCode, message.isEmpty() ? 0 : 1);
        QCOMPARE(outcome.returned, false);
        // The order counts: first the dialog, then the error message. The earlier file name is
        // offered as stored, although these tests never create that file.
        QStringList expected{openFileLine(storeFilled ? previous : QString())};
        if (!message.isEmpty())
            expected << dataErrorLine(message);
        QCOMPARE(outcome.dialogs, expected);
        QCOMPARE(storeBytes(), storeBefore);
    }

    void aGoodStartGoesOnToTheWindow() {
        const QString path = writeFile(folder, QStringLiteral("good.txt"), cardFile(2));
        ScriptedDialogs dialogs;
        dialogs.expectOpenFile(path);
        const ChildOutcome outcome = startInChild(dialogs, AfterLoad::ShowWindow);
        // Sets a good start apart from the failing ones above, where control does not come back.
        QCOMPARE(outcome.returned, true);
        QCOMPARE(outcome.dialogs, QStringList{openFileLine(QString())});
    }

    // The dialog comes up at once: the main window is built after the file was chosen.
    void theOpenFileDialogComesBeforeTheMainWindow() {
        const QString path = writeFile(folder, QStringLiteral("early.txt"), cardFile(2));
        ScriptedDialogs answers;
        answers.expectOpenFile(path);
        WatchingDialogs dialogs(answers);
        SettingsStore store;

        const std::unique_ptr<frmCard> window = frmCard::Load(dialogs, store);

        // Zero windows at the moment of the dialog; nullopt, had the dialog not been shown, would
        // not match.
        QCOMPARE(dialogs.windowsAtOpenFile, std::optional(0));
        QCOMPARE(window->session().deck().dataFileName, path);
        QCOMPARE(control<CardGrid>(*window, "fg")->rowCount(), 2);
    }

    // A card file named on the command line opens without the dialog and is stored like a
    // chosen one: the next start without a name offers it.
    void aCardFileNamedOnTheCommandLineOpensWithoutTheDialog() {
        storeValue(QStringLiteral("FileName"), folder.filePath(QStringLiteral("前回.txt")));
        // A capacity of 2 against a file of 3 cards shows that the stored limit applies to a named
        // file too.
        storeValue(QStringLiteral("DataMax"), QStringLiteral("2"));
        const QString named = writeFile(folder, QStringLiteral("named.txt"), cardFile(3));
        {
            // No answer is queued, because a named file must not bring up the dialog; the empty
            // transcript below confirms it.
            ScriptedDialogs dialogs;
            SettingsStore store;
            const std::unique_ptr<frmCard> window = frmCard::Load(dialogs, store, named);
            QCOMPARE(dialogs.transcript(), QStringList());
            QCOMPARE(window->session().deck().dataFileName, named);
            // The title is the file name without its folder and without ".txt".
            QCOMPARE(window->session().deck().fileTitle, QStringLiteral("named"));
            QCOMPARE(window->session().deck().cards.size(), size_t{2});
            // Loading alone does not store the name; this save does, and it replaces the earlier
            // name set at the top of the test.
            QVERIFY(SaveAppSettings(window->session().deck(), store));
        }
        QCOMPARE(storedValue(QStringLiteral("FileName")).toString(), named);
        QCOMPARE(storedValue(QStringLiteral("DataMax")).toString(), QStringLiteral("2"));

        ScriptedDialogs dialogs;
        dialogs.expectOpenFile(named);
        SettingsStore store;
        static_cast<void>(ChooseCardFile(store, dialogs, std::nullopt));
        // The line has to show the named file as the pre-filled name, not the one stored at the
        // beginning.
        QCOMPARE(dialogs.transcript(), QStringList{openFileLine(named)});
    }

    void aNamedCardFileThatFailsEndsAfterItsMessage_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        const QString aFolder = folder.filePath(QStringLiteral("named-folder.txt"));
        QDir(folder.path()).mkpath(aFolder);
        QTest::addRow("missing file")
            << folder.filePath(QStringLiteral("missing-named.txt")) << inputErrorText;
        QTest::addRow("folder") << aFolder << inputErrorText;
        // The file exists and holds a card, so the failure comes from its name alone, which is
        // three characters long with no extension.
        QTest::addRow("name too short for a caption")
            << writeFile(folder, QStringLiteral("abc"), cardFile(1)) << inputErrorText;
        QTest::addRow("no cards") << writeFile(folder, QStringLiteral("only-comments.txt"),
                                               cp932Lines({QStringLiteral("# コメントだけ")}))
                                  << noDataText;
    }

    // As with a file chosen in the dialog: the message, the end, the store as it was.
    void aNamedCardFileThatFailsEndsAfterItsMessage() {
        QFETCH(QString, path);
        QFETCH(QString, message);
        // Gives the store some content, so that the comparison at the end works on real bytes and
        // not on an absent file.
        storeValue(QStringLiteral("FileName"), folder.filePath(QStringLiteral("前回.txt")));
        const std::optional<QByteArray> storeBefore = storeBytes();
        ScriptedDialogs dialogs;
        // Only the message is queued: a named file that fails must not lead to the open-file
        // dialog as a second chance.
        dialogs.expectMessage();

        // The store is created inside the child, as in a real start. The captured references stay
        // valid because runInChild returns its outcome before the locals go out of scope.
        const ChildOutcome outcome = runInChild(dialogs, [&dialogs, &path] {
            SettingsStore store;
            const std::unique_ptr<frmCard> window = frmCard::Load(dialogs, store, path);
            // Reached only if Load comes back, which the check of returned below rules out.
            // Updates are switched off before show so that the window would not paint.
            window->setUpdatesEnabled(false);
            window->show();
        });

        QVERIFY(outcome.exited);
        QCOMPARE(outcome.exitCode, 1);
        QCOMPARE(outcome.returned, false);
        // The message is the whole transcript, with no open-file line before or after it.
        QCOMPARE(outcome.dialogs, QStringList{dataErrorLine(message)});
        QCOMPARE(storeBytes(), storeBefore);
    }
};

MIPORA_TEST_MAIN(StartUpTest)
#include "test_startup.moc"

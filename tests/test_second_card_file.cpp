#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include "deck/card_file_reader.h"
#include "platform/card_file_claim.h"
#include "platform/running_window.h"
#include "platform/settings_store.h"
#include "window/card_grid.h"
#include "window/frm_card.h"
#include "window/selector.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

// A card file dropped on the window: the view of the open one is saved, and the dropped one
// opens as at start-up, or the open one stays as it was.
namespace {

const QString saveErrorTitle = u"保存エラー"_s;
const QString inUseTitle = u"カードファイル使用中"_s;

QByteArray deckBytes(const QString &group, const QStringList &questions) {
    QStringList lines{u"<グループ>,"_s + group};
    for (const QString &question : questions)
        lines << question + u",,answer"_s;
    return cp932Lines(lines);
}

// Delivers a drop as the window system does: the drag enters, then drops. False when the
// window refused the drag. The file opens once the drop is over.
bool drop(frmCard &window, const QMimeData &data) {
    const QPoint at = window.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &dropped);
    QCoreApplication::sendPostedEvents(&window, QEvent::MetaCall);
    return enter.isAccepted() && dropped.isAccepted();
}

bool dropFiles(frmCard &window, const QList<QUrl> &urls) {
    QMimeData data;
    data.setUrls(urls);
    return drop(window, data);
}

bool dropFile(frmCard &window, const QString &path) {
    return dropFiles(window, {QUrl::fromLocalFile(path)});
}

CardGrid *listOf(const frmCard &window) { return window.findChild<CardGrid *>(u"fg"_s); }

QStringList questionsShown(const frmCard &window) {
    QStringList shown;
    for (int row = 0; row < listOf(window)->rowCount(); ++row)
        shown << listOf(window)->cellText(row, 0);
    return shown;
}

// Marks the side the cursor stands on, as the A key does.
void markCurrentSide(frmCard &window) { QTest::keyClick(listOf(window), Qt::Key_A); }

} // namespace

class SecondCardFileTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    QString first;
    QString second;
    ScriptedDialogs dialogs;
    SettingsStore store;
    std::unique_ptr<frmCard> window;

    QString viewOf(const QString &cardFile) const { return cardFile.chopped(3) + u"inf"_s; }

    // The window on the first file, its first card marked.
    void openFirst() {
        window = frmCard::Load(dialogs, store, first);
        markCurrentSide(*window);
    }

private slots:
    void init() {
        clearSettingsStore();
        dialogs = ScriptedDialogs();
        folder = std::make_unique<QTemporaryDir>();
        first = writeFile(*folder, u"verbs.txt"_s, deckBytes(u"動詞"_s, {u"comer"_s, u"beber"_s}));
        second = writeFile(*folder, u"nouns.txt"_s,
                           deckBytes(u"名詞"_s, {u"gato"_s, u"casa"_s, u"perro"_s}));
    }

    void cleanup() {
        window.reset();
        folder.reset();
    }

    void aDroppedFileOpensAfterTheViewIsSaved() {
        // The dropped file's view, as a run on it saved it: its third card marked on the
        // answer side, the cursor there.
        window = frmCard::Load(dialogs, store, second);
        listOf(*window)->setCurrentCell(2, 1);
        window->ShowCard();
        markCurrentSide(*window);
        window->SaveViewSettings();
        openFirst();

        QVERIFY(dropFile(*window, second));

        QVERIFY(dialogs.transcript().isEmpty());
        // The old file's marks are on disk, and the new file is the one stored.
        QCOMPARE(markLines(viewOf(first)), QStringList(u"<Chk>,0,0,1"_s));
        QCOMPARE(storedValue(u"FileName"_s).toString(), second);
        // The new deck is shown with its own view.
        QCOMPARE(questionsShown(*window), QStringList({u"gato"_s, u"casa"_s, u"perro"_s}));
        QCOMPARE(window->findChild<Selector *>(u"Combo1"_s)->text(), u"名詞"_s);
        QCOMPARE(listOf(*window)->currentRow(), 2);
        QCOMPARE(listOf(*window)->currentColumn(), 1);
        QCOMPARE(listOf(*window)->cellColour(2, 1), yellowColour);
        QCOMPARE(listOf(*window)->cellColour(0, 0), whiteColour);
        QVERIFY(window->windowTitle().contains(u"nouns"_s));
        // The run holds the new file now, and no longer the old one.
        QVERIFY(CardFileClaim(second, cardFileClaimFolder()).sharedWithAnotherRun());
        QVERIFY(!CardFileClaim(first, cardFileClaimFolder()).sharedWithAnotherRun());
        // A save writes the new file's view, and leaves the old one as it was.
        const QByteArray oldView = bytesOf(viewOf(first));
        window->SaveViewSettings();
        QCOMPARE(markLines(viewOf(second)), QStringList(u"<Chk>,2,1,1"_s));
        QCOMPARE(bytesOf(viewOf(first)), oldView);
    }

    // The view of the open file cannot be saved: the user is asked as at the exit.
    void aSaveThatFailsAsksFirst_data() {
        QTest::addColumn<bool>("goOn");
        QTest::addRow("no: the open file stays") << false;
        QTest::addRow("yes: the dropped file opens") << true;
    }

    void aSaveThatFailsAsksFirst() {
        QFETCH(bool, goOn);
        // A folder where the view file would be: it can be neither read nor replaced.
        QVERIFY(QDir(folder->path()).mkdir(u"verbs.inf"_s));
        openFirst();
        dialogs.expectMessage();
        dialogs.expectQuestion(goOn);

        QVERIFY(dropFile(*window, second));

        QVERIFY(dialogs.allAnswered());
        QCOMPARE(dialogs.transcript().size(), 2);
        QVERIFY(dialogs.transcript()[0].startsWith(u"message|"_s + saveErrorTitle));
        QCOMPARE(dialogs.transcript()[1],
                 u"question|%1|表示情報を保存できませんでした。保存せずに終了しますか？"_s.arg(
                     saveErrorTitle));
        QCOMPARE(questionsShown(*window), goOn ? QStringList({u"gato"_s, u"casa"_s, u"perro"_s})
                                               : QStringList({u"comer"_s, u"beber"_s}));
        QCOMPARE(listOf(*window)->cellColour(0, 0), goOn ? whiteColour : yellowColour);
        QCOMPARE(storedValue(u"FileName"_s).toString(), goOn ? second : first);
    }

    // A file that cannot be loaded is told as at start-up; the open file stays as it stood.
    void aFileThatCannotBeLoadedKeepsTheOpenOne_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("error");
        QTest::addRow("no cards") << u"empty.txt"_s << cp932Lines({u"# なし"_s})
                                  << static_cast<int>(CardFileError::NoData);
        QTest::addRow("missing") << u"gone.txt"_s << QByteArray()
                                 << static_cast<int>(CardFileError::InputError);
    }

    void aFileThatCannotBeLoadedKeepsTheOpenOne() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, error);
        const QString path =
            bytes.isEmpty() ? folder->filePath(name) : writeFile(*folder, name, bytes);
        openFirst();
        QTest::keyClick(listOf(*window), Qt::Key_F);
        const QString captionBefore = window->windowTitle();
        dialogs.expectMessage();

        QVERIFY(dropFile(*window, path));

        QCOMPARE(dialogs.transcript(),
                 QStringList(u"message|データ入力エラー|"_s +
                             cardFileErrorMessage(static_cast<CardFileError>(error), path)));
        QCOMPARE(window->windowTitle(), captionBefore);
        QCOMPARE(questionsShown(*window), QStringList({u"comer"_s, u"beber"_s}));
        QCOMPARE(listOf(*window)->cellColour(0, 0), yellowColour);
        QCOMPARE(storedValue(u"FileName"_s).toString(), first);
        QVERIFY(CardFileClaim(first, cardFileClaimFolder()).sharedWithAnotherRun());
        // The view still saves to the open file.
        window->SaveViewSettings();
        QCOMPARE(markLines(viewOf(first)), QStringList(u"<Chk>,0,0,1"_s));
    }

    // The drag is refused, and nothing is saved or told: the file open now under any name,
    // several files, a file elsewhere, or no file at all.
    void aDropThatBringsNoOtherCardFileIsRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::addRow("the open file") << u"open"_s;
        QTest::addRow("the open file through a link") << u"link"_s;
        QTest::addRow("two files") << u"two"_s;
        QTest::addRow("a file on another computer") << u"remote"_s;
        QTest::addRow("text") << u"text"_s;
    }

    void aDropThatBringsNoOtherCardFileIsRefused() {
        QFETCH(QString, kind);
        openFirst();
        const QString link = folder->filePath(u"link.txt"_s);
        QVERIFY(QFile::link(first, link));
        QMimeData data;
        if (kind == u"open")
            data.setUrls({QUrl::fromLocalFile(first)});
        if (kind == u"link")
            data.setUrls({QUrl::fromLocalFile(link)});
        if (kind == u"two")
            data.setUrls({QUrl::fromLocalFile(second), QUrl::fromLocalFile(first)});
        if (kind == u"remote")
            data.setUrls({QUrl(u"sftp://host/nouns.txt"_s)});
        if (kind == u"text")
            data.setText(second);

        QVERIFY(!drop(*window, data));

        QVERIFY(dialogs.transcript().isEmpty());
        QVERIFY(!QFile::exists(viewOf(first)));
        QCOMPARE(questionsShown(*window), QStringList({u"comer"_s, u"beber"_s}));
        QCOMPARE(listOf(*window)->cellColour(0, 0), yellowColour);
    }

    // A file another window has open is told as at start-up, and opens.
    void aDroppedFileOpenElsewhereIsTold() {
        const CardFileClaim other(second, cardFileClaimFolder());
        openFirst();
        dialogs.expectMessage();

        QVERIFY(dropFile(*window, second));

        QCOMPARE(dialogs.transcript().size(), 1);
        QVERIFY(dialogs.transcript()[0].startsWith(u"message|"_s + inUseTitle + u'|'));
        QVERIFY(dialogs.transcript()[0].contains(QDir::toNativeSeparators(second)));
        QCOMPARE(questionsShown(*window), QStringList({u"gato"_s, u"casa"_s, u"perro"_s}));
    }

    // A later `mipora FILE`, the real program, brings up the window that has FILE open and
    // ends; after a drop, the window answers for the new file and no longer for the old one.
    void aLaterStartOnTheOpenFileRaisesThisWindow() {
        openFirst();
        const auto startOn = [](const QString &cardFile) {
            QProcess later;
            later.start(QString::fromUtf8(MIPORA_BINARY), {cardFile});
            // The event loop runs while it waits: this window answers the later start.
            QSignalSpy ended(&later, &QProcess::finished);
            return ended.wait(10000) && later.exitStatus() == QProcess::NormalExit
                       ? std::optional(later.exitCode())
                       : std::nullopt;
        };
        window->showMinimized();
        QCOMPARE(startOn(first), std::optional(0));
        QVERIFY(!window->isMinimized());

        QVERIFY(dropFile(*window, second));
        QVERIFY(!askRunningWindowToRaise(first, {}));
        QCOMPARE(startOn(second), std::optional(0));
    }
};

MIPORA_TEST_MAIN(SecondCardFileTest)
#include "test_second_card_file.moc"

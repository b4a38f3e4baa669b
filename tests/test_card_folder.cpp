/*
 * Checks where prepareCardFolder leaves the process's current folder and what it puts in the home
 * folder. Each case sets up throwaway installed, home and working folders, makes the working one
 * current, makes the call, and then looks at the current path and the disk. The current folder
 * belongs to the whole process, so it is noted once before the cases and restored after each of
 * them.
 */
#include "support/test_environment.h"

#include "startup/card_folder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

// An installed program finds its samples in a card folder the user owns.
class CardFolderTest : public QObject {
    Q_OBJECT

    QString startFolder;

    // Builds the path only; a case that wants the folder to exist makes it with mkpath.
    static QString cardFolder(const QString &parent) {
        return QDir(parent).filePath(QStringLiteral("カードデータ"));
    }

private slots:
    void initTestCase() { startFolder = QDir::currentPath(); }
    // Qt Test runs this after a failed case too, so the next one does not start in a temporary
    // folder that has since been deleted.
    void cleanup() { QDir::setCurrent(startFolder); }

    void firstStartCopiesTheSamplesAndWorksFromThere() {
        QTemporaryDir installed, home, working;
        QDir().mkpath(cardFolder(installed.path()));
        writeFile(installed, QStringLiteral("カードデータ/英単語.txt"), "apple,,ringo");
        QDir::setCurrent(working.path());

        prepareCardFolder(cardFolder(installed.path()), home.path());

        // A temporary path can run through a symbolic link, so the resolved form is compared.
        QCOMPARE(QDir::currentPath(), QDir(home.path()).canonicalPath());
        const QString copy = QDir(cardFolder(home.path())).filePath(QStringLiteral("英単語.txt"));
        QCOMPARE(bytesOf(copy), QByteArray("apple,,ringo"));
        // The copies are for the user to edit, so the right bytes are not enough: the owner must
        // be able to write them.
        QVERIFY(QFileInfo(copy).permissions() & QFile::WriteOwner);
    }

    // The user's folder is theirs once made: edits stay, deleted samples stay deleted.
    void theUsersOwnFolderIsLeftAsItIs() {
        QTemporaryDir installed, home, working;
        QDir().mkpath(cardFolder(installed.path()));
        QDir().mkpath(cardFolder(home.path()));
        writeFile(installed, QStringLiteral("カードデータ/英単語.txt"), "apple,,ringo");
        // This sample has no counterpart in the home folder, as if the user had deleted it; the
        // listing at the end would show it if it were copied again.
        writeFile(installed, QStringLiteral("カードデータ/スペイン語単語.txt"), "perro,,犬");
        writeFile(home, QStringLiteral("カードデータ/英単語.txt"), "edited by the user");
        QDir::setCurrent(working.path());

        prepareCardFolder(cardFolder(installed.path()), home.path());

        QCOMPARE(QDir::currentPath(), QDir(home.path()).canonicalPath());
        QCOMPARE(bytesOf(QDir(cardFolder(home.path())).filePath(QStringLiteral("英単語.txt"))),
                 QByteArray("edited by the user"));
        QCOMPARE(QDir(cardFolder(home.path())).entryList(QDir::Files),
                 QStringList{QStringLiteral("英単語.txt")});
    }

    void aWorkingFolderWithCardsIsKept_data() {
        QTest::addColumn<bool>("workingHasCards");
        QTest::addColumn<bool>("samplesInstalled");
        // Samples are installed here as well, so the cards in the working folder must win over a
        // copy to the home folder.
        QTest::addRow("working folder holds a card folder") << true << true;
        QTest::addRow("no installed samples") << false << false;
    }

    void aWorkingFolderWithCardsIsKept() {
        QFETCH(bool, workingHasCards);
        QFETCH(bool, samplesInstalled);
        QTemporaryDir installed, home, working;
        if (samplesInstalled)
            QDir().mkpath(cardFolder(installed.path()));
        if (workingHasCards)
            QDir().mkpath(cardFolder(working.path()));
        QDir::setCurrent(working.path());

        prepareCardFolder(cardFolder(installed.path()), home.path());

        QCOMPARE(QDir::currentPath(), QDir(working.path()).canonicalPath());
        // Staying in the working folder also means that no card folder appears in the home folder.
        QVERIFY(!QDir(cardFolder(home.path())).exists());
    }
};

MIPORA_TEST_MAIN(CardFolderTest)
#include "test_card_folder.moc"

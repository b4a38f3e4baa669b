/*
 * Checks how the program fits the desktop it runs on: the toolkit's Japanese texts, the use of the
 * toolkit's own dialogs, and the desktop entry and window icon. The text tests build a dialog with
 * makeDialog and search what textsOf collects from it. The tests that go through QtDialogs call a
 * method that blocks while its dialog is open, so a timer started beforehand finds the dialog,
 * records what is wanted and rejects it. Translators, environment variables and the window icon
 * belong to the whole process, so what one test leaves in place is still there for the next.
 */
#include "support/test_environment.h"

#include "platform/app_icon.h"
#include "platform/desktop_identity.h"
#include "platform/dialogs.h"
#include "platform/translation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGuiApplication>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>

using namespace Qt::StringLiterals;

// The toolkit's dialogs the program shows.
enum class Dialog { OpenFile, Message, Input, Colour, Font, Printer };
// The data tables keep their values as QVariant, so the enum must be a known metatype before
// addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(Dialog)

namespace {

// Looks in the folder where the toolkit keeps its own translations. A system without the file
// makes the Japanese rows skip instead of fail.
bool japaneseInstalled() {
    return QFileInfo::exists(QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                                 .filePath(QStringLiteral("qtbase_ja.qm")));
}

// A standard button takes its text from the translators installed when it is created. A new box on
// each call therefore shows the present state, and two calls can be compared to see whether a
// translator came in between.
QString cancelText() {
    const QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

// A dialog made as the program makes it.
std::unique_ptr<QWidget> makeDialog(Dialog dialog, QPrinter &printer) {
    switch (dialog) {
    case Dialog::OpenFile: {
        auto file = std::make_unique<QFileDialog>();
        // A native dialog draws its controls outside the widget tree, where textsOf could not find
        // them. The colour and font dialogs below need the option for the same reason.
        file->setOption(QFileDialog::DontUseNativeDialog);
        return file;
    }
    case Dialog::Message:
        return std::make_unique<QMessageBox>(QMessageBox::NoIcon, QStringLiteral("保存エラー"),
                                             QStringLiteral("終了しますか？"),
                                             QMessageBox::Yes | QMessageBox::No);
    case Dialog::Input: {
        auto input = std::make_unique<QInputDialog>();
        input->setLabelText(QStringLiteral("検索キー"));
        // The box builds its buttons when it is first laid out.
        input->show();
        return input;
    }
    case Dialog::Colour: {
        auto colour = std::make_unique<QColorDialog>();
        colour->setOption(QColorDialog::DontUseNativeDialog);
        return colour;
    }
    case Dialog::Font: {
        auto font = std::make_unique<QFontDialog>();
        font->setOption(QFontDialog::DontUseNativeDialog);
        return font;
    }
    case Dialog::Printer:
        // The dialog keeps a pointer to the printer and does not own it, so the caller's printer
        // must outlive the returned dialog.
        return std::make_unique<QPrintDialog>(&printer);
    }
    return nullptr;
}

// Every text of the dialog's buttons and labels.
QStringList textsOf(const QWidget &dialog) {
    QStringList texts;
    // findChildren searches the whole tree below the dialog, so buttons inside nested boxes count
    // too. Texts are taken raw, with the ampersand that marks the shortcut key, and the expected
    // texts must contain it.
    for (const QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
        texts << button->text();
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

// A data folder whose hicolor icon theme holds the program's icon in one colour, as the
// package installs it.
void writeInstalledIcon(const QTemporaryDir &folder, const QColor &colour) {
    // Saving an image creates no folders, so the path has to exist first. Its parts follow the
    // icon theme layout: theme, size, then the apps category.
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("icons/hicolor/48x48/apps")));
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(colour);
    QVERIFY(image.save(folder.filePath(QStringLiteral("icons/hicolor/48x48/apps/mipora.png"))));
}

QImage imageOf(const QIcon &icon) {
    // Two images are equal only if size and format agree as well as pixels. Bringing both icons to
    // 48 by 48 and one format leaves the picture as the only difference.
    return icon.pixmap(48, 48).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class DesktopIntegrationTest : public QObject {
    Q_OBJECT

private slots:
    void aMissingTranslationIsNoError_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QByteArray>("file");
        // The rows fail at different steps: the folder was never created, the folder exists
        // without the file, or a file of the right name holds plain text.
        QTest::addRow("no such folder") << QStringLiteral("no-such-folder") << QByteArray();
        QTest::addRow("folder without it") << QString() << QByteArray();
        QTest::addRow("not a translation") << QString() << QByteArray("not a catalogue\n");
    }

    // Whether or not the real translation was installed before: nothing changes.
    void aMissingTranslationIsNoError() {
        QFETCH(QString, folder);
        QFETCH(QByteArray, file);
        QTemporaryDir translations;
        if (!file.isEmpty())
            writeFile(translations, QStringLiteral("qtbase_ja.qm"), file);
        const QString before = cancelText();

        QVERIFY(!installToolkitTranslation(translations.filePath(folder)));

        QCOMPARE(cancelText(), before);
    }

    void theToolkitsDialogsSpeakJapanese_data() {
        QTest::addColumn<Dialog>("dialog");
        QTest::addColumn<QString>("text");
        QTest::addRow("open file: name") << Dialog::OpenFile << QStringLiteral("ファイル名(&N):");
        QTest::addRow("open file: cancel") << Dialog::OpenFile << QStringLiteral("キャンセル");
        QTest::addRow("message box: yes") << Dialog::Message << QStringLiteral("はい(&Y)");
        QTest::addRow("message box: no") << Dialog::Message << QStringLiteral("いいえ(&N)");
        QTest::addRow("input box: cancel") << Dialog::Input << QStringLiteral("キャンセル");
        QTest::addRow("colour") << Dialog::Colour << QStringLiteral("カスタムカラーに追加(&A)");
        QTest::addRow("font") << Dialog::Font << QStringLiteral("フォントスタイル(&Y)");
        QTest::addRow("printer") << Dialog::Printer << QStringLiteral("印刷(&P)");
    }

    void theToolkitsDialogsSpeakJapanese() {
        QFETCH(Dialog, dialog);
        QFETCH(QString, text);
        if (!japaneseInstalled())
            QSKIP("the toolkit's Japanese translation is not installed");
        // Being static, this runs for the first row that is not skipped, and later rows reuse the
        // result. The translator is thus installed once for the table and stays active after it.
        static const bool installed = installToolkitTranslation();
        QVERIFY(installed);
        // Declared before the dialog so that it is destroyed after it.
        QPrinter printer;

        const std::unique_ptr<QWidget> shown = makeDialog(dialog, printer);

        const QStringList texts = textsOf(*shown);
        // The match is with a whole text, not a part of one. On failure the message lists
        // everything the dialog showed, separated by bars.
        QVERIFY2(texts.contains(text), qPrintable(texts.join(u'|')));
    }

    // A desktop's own colour and font dialogs (GTK's on GNOME) would not speak Japanese: the
    // program asks for the toolkit's, as for the open-file dialog, whatever the platform theme.
    void theColourAndFontDialogsAreTheToolkitsOwn() {
        QtDialogs dialogs;
        QStringList seen;
        QTimer close;
        // The timer repeats and is not stopped here, because one handler serves both dialogs in
        // turn. A tick with no modal dialog open finds null, both casts fail, and nothing is
        // recorded.
        connect(&close, &QTimer::timeout, this, [&seen] {
            QWidget *shown = QApplication::activeModalWidget();
            if (auto *colour = qobject_cast<QColorDialog *>(shown)) {
                seen << u"colour "_s + shown->windowTitle() +
                            (colour->testOption(QColorDialog::DontUseNativeDialog) ? u" own"_s
                                                                                   : u""_s);
                colour->reject();
            } else if (auto *font = qobject_cast<QFontDialog *>(shown)) {
                seen << u"font"_s + (font->testOption(QFontDialog::DontUseNativeDialog) ? u" own"_s
                                                                                        : u""_s);
                font->reject();
            }
        });
        close.start(0);

        // A rejected dialog yields no value. Each call returns only after the timer has closed its
        // dialog, so the entries in seen follow the order of these two calls.
        QCOMPARE(dialogs.colour(Qt::red, u"表示文字色を選択"_s), std::nullopt);
        QCOMPARE(dialogs.font(QFont(u"IPAGothic"_s, 12)), std::nullopt);

        QCOMPARE(seen, QStringList({u"colour 表示文字色を選択 own"_s, u"font own"_s}));
    }

    // The side bar gains the folders asked for that exist, after the toolkit's own places.
    void theOpenFileDialogsSideBarHoldsTheFoldersAskedFor() {
        QtDialogs dialogs;
        QTemporaryDir samples;
        const QString missing = samples.filePath(u"missing"_s);
        QList<QUrl> places;
        QTimer close;
        connect(&close, &QTimer::timeout, this, [&close, &places] {
            if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                close.stop();
                // The places must be read before the dialog is rejected, since openFile gives back
                // only the chosen file.
                places = dialog->sidebarUrls();
                dialog->reject();
            }
        });
        close.start(0);

        OpenFileRequest request;
        request.title = u"ミポラ　ファイル選択"_s;
        request.sideBarFolders = {QDir::homePath(), samples.path(), missing};
        QCOMPARE(dialogs.openFile(request), std::nullopt);

        QVERIFY(places.contains(QUrl::fromLocalFile(QDir::homePath())));
        // The home folder is among the toolkit's own places already, so asking for it again must
        // not list it twice. With the missing folder left out, the samples folder is the last
        // entry.
        QCOMPARE(places.count(QUrl::fromLocalFile(QDir::homePath())), 1);
        QCOMPARE(places.last(), QUrl::fromLocalFile(samples.path()));
        QVERIFY(!places.contains(QUrl::fromLocalFile(missing)));
    }

    // Where Return presses the focused control (GNOME's platform theme), a dialog that
    // opened on its printer list opened that list at Return instead of printing.
    void thePrintDialogOpensOnItsPrintButton() {
        QtDialogs dialogs;
        QPrinter printer;
        QString focused;
        QTimer close;
        connect(&close, &QTimer::timeout, this, [&close, &focused] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Stopped only once the print dialog is found; until then each tick returns early and
            // the next one looks again.
            close.stop();
            const auto *buttons = dialog->findChild<QDialogButtonBox *>();
            const QWidget *print = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
            const QWidget *shown = dialog->focusWidget();
            // When another control has the focus its class name is recorded, so a failed
            // comparison says which one it was.
            focused = shown == print ? u"print button"_s
                                     : QString::fromLatin1(shown ? shown->metaObject()->className()
                                                                 : "nothing");
            dialog->reject();
        });
        close.start(0);

        QVERIFY(!dialogs.printer(printer));

        QCOMPARE(focused, u"print button"_s);
    }

    void theDesktopKnowsTheProgramsEntry() {
        presentToDesktop();
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.example.Mipora"));
    }

    // Installed, the program shows the theme's icon; run from its build, the drawn one.
    void theWindowIconComesFromTheIconTheme() {
        // Kept to be put back at the end, because the variable is shared by the whole process. It
        // is set before each presentToDesktop call, and the expected icon changes with it.
        const QByteArray dataFolders = qgetenv("XDG_DATA_DIRS");
        QTemporaryDir installed;
        writeInstalledIcon(installed, Qt::magenta);
        qputenv("XDG_DATA_DIRS", installed.path().toLocal8Bit());
        presentToDesktop();
        // The installed image is one flat colour, so its centre pixel is enough to tell it.
        QCOMPARE(imageOf(QGuiApplication::windowIcon()).pixelColor(24, 24), QColor(Qt::magenta));

        QTemporaryDir empty;
        qputenv("XDG_DATA_DIRS", empty.path().toLocal8Bit());
        presentToDesktop();
        // With no theme icon to find, the whole picture must equal the one appIcon gives.
        QCOMPARE(imageOf(QGuiApplication::windowIcon()), imageOf(appIcon()));
        qputenv("XDG_DATA_DIRS", dataFolders);
    }
};

MIPORA_TEST_MAIN(DesktopIntegrationTest)
#include "test_desktop_integration.moc"

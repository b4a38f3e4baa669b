// The open-file dialog's baseline: a program that shows only the dialog the start-up shows,
// with the same title, filter, folder, pre-filled name, settings and Japanese buttons, and
// ends at its first paint. Links Qt's widgets only.
//   minimal_dialog FOLDER FILE
#include "first_paint.h"

#include <QApplication>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: minimal_dialog FOLDER FILE\n");
        return 2;
    }
    QTranslator translator;
    if (translator.load(QStringLiteral("qtbase_ja"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&translator);
    QFileDialog dialog(nullptr, QStringLiteral("ミポラ　ファイル選択"),
                       QString::fromLocal8Bit(argv[1]),
                       QStringLiteral("テキスト ファイル (*.txt)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.selectFile(QString::fromLocal8Bit(argv[2]));
    ExitAtFirstPaint exit(dialog, {});
    dialog.exec();
    std::fprintf(stderr, "the dialog was never painted\n");
    return 1;
}

// The start-up baselines: an empty main window of the same size as ours, shown, and the
// process ended at its first paint. Links Qt's widgets only.
//   minimal_window [--japanese]
// With --japanese the window also shows one label of Japanese text and a menu bar with our
// three Japanese titles, in an installed Japanese font: the least any window whose controls
// speak Japanese pays (the font database and the font files are loaded on the first text,
// never for an empty window).
#include "first_paint.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include <cstring>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    // 10000 by 4000 twips at 96 dots an inch, the size our window opens at.
    window.resize(667, 267);
    if (argc > 1 && std::strcmp(argv[1], "--japanese") == 0) {
        window.setFont(QFont(QStringLiteral("IPAPGothic"), 9));
        for (const char16_t *title : {u"メニュー", u"フォント＆色設定", u"ヘルプ"})
            window.menuBar()->addMenu(QString::fromUtf16(title));
        auto *area = new QWidget(&window);
        window.setCentralWidget(area);
        auto *label = new QLabel(QStringLiteral("前＆次表示データ"), area);
        label->setGeometry(8, 4, 120, 20);
    }
    ExitAtFirstPaint exit(window, {});
    window.show();
    return QApplication::exec();
}

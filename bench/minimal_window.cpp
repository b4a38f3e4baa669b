// The start-up baseline: an empty main window of the same size as ours, shown, and the
// process ended at its first paint. Links Qt's widgets only.
//   minimal_window [--text]
// With --text the window also shows a line of Japanese text and a text box with a card's
// prompt in an installed Japanese font: the least any window that shows Japanese text pays
// (the font database and the font files are loaded on the first text, never for an empty
// window).
#include "first_paint.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTextEdit>

#include <cstring>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    // 10000 by 4000 twips at 96 dots an inch, the size our window opens at.
    window.resize(667, 267);
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
        auto *area = new QWidget(&window);
        window.setCentralWidget(area);
        area->setFont(QFont(QStringLiteral("IPAPGothic"), 11));
        auto *label = new QLabel(QStringLiteral("前＆次表示データ"), area);
        label->setGeometry(8, 4, 120, 20);
        auto *text = new QTextEdit(area);
        text->setPlainText(QStringLiteral("\nel perro\n男性名詞"));
        text->setGeometry(168, 48, 229, 129);
    }
    ExitAtFirstPaint exit(window, {});
    window.show();
    return QApplication::exec();
}

// The start-up baseline: an empty main window of the same size as ours, shown, and the
// process ended at its first paint. Links Qt's widgets only.
#include "first_paint.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    // 10000 by 4000 twips at 96 dots an inch, the size our window opens at.
    window.resize(667, 267);
    ExitAtFirstPaint exit(window, {});
    window.show();
    return QApplication::exec();
}

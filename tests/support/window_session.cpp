#include "support/window_session.h"

#include <QTest>

Session::Session(const QString &cardFile) : window(dialogs, store) {
    dialogs.expectOpenFile(cardFile);
    window.Load();
}

bool showActive(QWidget &window) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

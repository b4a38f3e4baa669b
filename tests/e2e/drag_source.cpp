// A file manager's drag, for the end-to-end run: a small window that drags the files named on
// its command line as a list of URIs (text/uri-list) when the mouse is pressed on it.

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <utility>

namespace {
class DragSource final : public QWidget {
public:
    explicit DragSource(QList<QUrl> urls) : files(std::move(urls)) {
        setWindowTitle(QStringLiteral("drag source"));
        resize(120, 80);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override {
        if (event->button() != Qt::LeftButton)
            return;
        auto *drag = new QDrag(this);
        auto *data = new QMimeData;
        data->setUrls(files);
        drag->setMimeData(data);
        // Ends when the button goes up: the target took the files or refused them.
        drag->exec(Qt::CopyAction);
    }

private:
    QList<QUrl> files;
};
} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QList<QUrl> urls;
    for (const QString &file : QApplication::arguments().mid(1))
        urls << QUrl::fromLocalFile(file);
    DragSource source(urls);
    source.move(0, 0);
    source.show();
    return QApplication::exec();
}

#include "platform/app_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStandardPaths>

#include <algorithm>
#include <span>

namespace {
// The sizes the package renders from data/mipora.svg.
constexpr int iconSizes[] = {16, 32, 48, 64, 128, 256};
// The sizes a window manager shows a window's icon at: title bar, task bar, window switcher.
// Every size the window's icon has is decoded and sent to the X server before the first paint,
// and the four larger ones would be nine tenths of those pixels; the desktop's own menus and
// launchers take the larger sizes from the icon theme, not from the window.
constexpr int windowIconSizes[] = {16, 32, 48};

// The picture is drawn on a 256-unit square and scaled to each size.
constexpr double canvas = 256.0;

const QColor outline(0x2b, 0x3a, 0x4a);
const QColor backCard(0x3a, 0x6e, 0xa5);
const QColor frontCard(0xff, 0xff, 0xff);
const QColor check1(0xff, 0xff, 0x00); // the list's default colours of the two marks
const QColor check2(0x00, 0xff, 0x00);
const QColor textLine(0x9a, 0xa5, 0xb1);

void drawIcon(QPainter &painter, int size) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / canvas, size / canvas);
    // At the small sizes the outline would fade below a pixel.
    const double stroke = std::max(8.0, canvas / size * 1.2);
    const QPen pen(outline, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    // The card behind, turned a little.
    painter.save();
    painter.translate(108, 100);
    painter.rotate(-12);
    painter.setPen(pen);
    painter.setBrush(backCard);
    painter.drawRoundedRect(QRectF(-88, -60, 176, 120), 16, 16);
    painter.restore();

    // The card in front, with a stripe in each check colour along its top.
    const QRectF front(60, 100, 180, 124);
    QPainterPath card;
    card.addRoundedRect(front, 16, 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(frontCard);
    painter.drawPath(card);
    painter.save();
    painter.setClipPath(card);
    painter.fillRect(QRectF(front.left(), front.top(), front.width(), 26), check1);
    painter.fillRect(QRectF(front.left(), front.top() + 26, front.width(), 18), check2);
    painter.restore();
    painter.setPen(QPen(textLine, 12, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(86, 170), QPointF(206, 170));
    painter.drawLine(QPointF(86, 198), QPointF(166, 198));
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(card);
}

QIcon drawnIcon(std::span<const int> sizes) {
    QIcon icon;
    for (int size : sizes) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        drawIcon(painter, size);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
} // namespace

QIcon appIcon() { return drawnIcon(iconSizes); }

QIcon applicationIcon() {
    // The installed sizes are looked up where the package puts them, in the icon theme every
    // desktop falls back to: asking the toolkit's theme machinery for one icon reads every
    // theme's index first, a fifth of the start-up.
    QIcon icon;
    for (int size : windowIconSizes) {
        const QString file =
            QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                   QStringLiteral("icons/hicolor/%1x%1/apps/mipora.png").arg(size));
        if (!file.isEmpty())
            icon.addFile(file, QSize(size, size));
    }
    return icon.isNull() ? drawnIcon(windowIconSizes) : icon;
}

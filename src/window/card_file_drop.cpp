#include "window/frm_card.h"

#include "platform/file_identity.h"
#include "platform/file_names.h"

#include <QDropEvent>
#include <QMetaObject>
#include <QMimeData>
#include <QUrl>

#include <optional>

namespace {
// The card file a drop brings: one local file, not the one open now. Several files, or one
// that is not on this computer, are no card file to open; the open one is open already.
std::optional<QString> cardFileOfDrop(const QMimeData *data, const CardDeck &deck) {
    const QList<QUrl> urls = data && data->hasUrls() ? data->urls() : QList<QUrl>();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return std::nullopt;
    // By the name's own bytes, which need not be UTF-8.
    const QString path = decodeFileName(
        QByteArray::fromPercentEncoding(urls.first().path(QUrl::FullyEncoded).toLatin1()));
    const std::optional<FileIdentity> identity = fileIdentity(path);
    if (identity && identity == deck.fileIdentity)
        return std::nullopt;
    return path;
}
} // namespace

void frmCard::dragEnterEvent(QDragEnterEvent *event) {
    if (cardFileOfDrop(event->mimeData(), study.deck()))
        event->acceptProposedAction();
}

// The file opens once the drop is over: a file manager waits for the drop's end, and the
// save and the opening may ask or tell the user.
void frmCard::dropEvent(QDropEvent *event) {
    const std::optional<QString> cardFile = cardFileOfDrop(event->mimeData(), study.deck());
    if (!cardFile)
        return;
    event->acceptProposedAction();
    QMetaObject::invokeMethod(
        this, [this, path = *cardFile] { OpenCardFile(path); }, Qt::QueuedConnection);
}

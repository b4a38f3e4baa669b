#pragma once

#include "platform/dialogs.h"

#include <QStringList>

// Opens a real modal window for every dialog, as the toolkit's dialogs do: it takes the
// focus, then closes itself, answering "cancelled". The key that opened it runs on in the
// window as it does for a user, with no control focused and no active window left behind.
// The open-file dialog answers with the card file to load.
class ModalDialogs final : public Dialogs {
public:
    explicit ModalDialogs(QString cardFile) : cardFile(std::move(cardFile)) {}

    // Every dialog shown, one line each: "kind|title|text", in order.
    const QStringList &transcript() const { return shown; }
    // Whether every window shown really had the keyboard focus before it closed.
    bool everyWindowTookTheFocus() const { return allFocused; }

    std::optional<QString> openFile(const OpenFileRequest &request) override;
    void message(const QString &text, const QString &title) override;
    bool question(const QString &text, const QString &title) override;
    QString input(const QString &prompt, const QString &title, const QString &initial) override;
    std::optional<QColor> colour(const QColor &preset, const QString &title) override;
    std::optional<QFont> font(const QFont &preset) override;
    bool printer(QPrinter &printer) override;

private:
    void openModal(const QString &line);

    QString cardFile;
    QStringList shown;
    bool allFocused = true;
};

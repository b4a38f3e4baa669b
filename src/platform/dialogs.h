#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

class QPrinter;
class QWidget;

struct OpenFileRequest {
    QString title;
    QString filter;
    QString initialFolder;
    QString fileName;
    // Folders added to the dialog's side bar, where they exist.
    QStringList sideBarFolders;
};

// Every modal dialog the system shows goes through here, so that tests can answer them.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The chosen full path, or nothing when the dialog was cancelled or failed.
    virtual std::optional<QString> openFile(const OpenFileRequest &request) = 0;
    // A message box with an OK button and no icon.
    virtual void message(const QString &text, const QString &title) = 0;
    // A question with Yes and No buttons, No the default; true when answered Yes.
    virtual bool question(const QString &text, const QString &title) = 0;
    // The confirmed text, or empty text when cancelled.
    virtual QString input(const QString &prompt, const QString &title, const QString &initial) = 0;
    // The chosen colour or font, or nothing when cancelled. The colour dialog's title names
    // which colour is being set.
    virtual std::optional<QColor> colour(const QColor &preset, const QString &title) = 0;
    virtual std::optional<QFont> font(const QFont &preset) = 0;
    // Lets the user choose and set up the printer; false when cancelled.
    virtual bool printer(QPrinter &printer) = 0;
};

// The real dialogs of the toolkit.
class QtDialogs final : public Dialogs {
public:
    void setParent(QWidget *parent) { owner = parent; }

    std::optional<QString> openFile(const OpenFileRequest &request) override;
    void message(const QString &text, const QString &title) override;
    bool question(const QString &text, const QString &title) override;
    QString input(const QString &prompt, const QString &title, const QString &initial) override;
    std::optional<QColor> colour(const QColor &preset, const QString &title) override;
    std::optional<QFont> font(const QFont &preset) override;
    bool printer(QPrinter &printer) override;

private:
    QWidget *owner = nullptr;
};

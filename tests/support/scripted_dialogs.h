#pragma once

#include "platform/dialogs.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <variant>

// Answers every dialog from a queue that the test fills in advance. A dialog that comes
// when no answer of its kind is next is recorded as unexpected and answered as cancelled.
class ScriptedDialogs final : public Dialogs {
public:
    struct OpenFileAnswer {
        std::optional<QString> path; // nothing: cancelled
    };
    struct MessageAnswer {};
    struct QuestionAnswer {
        bool yes = false;
    };
    struct InputAnswer {
        QString text; // empty: cancelled
    };
    struct ColourAnswer {
        std::optional<QColor> colour; // nothing: cancelled
    };
    struct FontAnswer {
        std::optional<QFont> font; // nothing: cancelled
    };
    struct PrinterAnswer {
        std::optional<QString> pdfFile; // nothing: cancelled; else print to this PDF file
    };
    using Answer = std::variant<OpenFileAnswer, MessageAnswer, QuestionAnswer, InputAnswer,
                                ColourAnswer, FontAnswer, PrinterAnswer>;

    void expectOpenFile(std::optional<QString> path) { answers.push_back(OpenFileAnswer{path}); }
    void expectMessage() { answers.push_back(MessageAnswer{}); }
    // A question not expected is answered No, its default.
    void expectQuestion(bool yes) { answers.push_back(QuestionAnswer{yes}); }
    void expectInput(QString text) { answers.push_back(InputAnswer{std::move(text)}); }
    void expectColour(std::optional<QColor> colour) { answers.push_back(ColourAnswer{colour}); }
    void expectFont(std::optional<QFont> font) { answers.push_back(FontAnswer{std::move(font)}); }
    void expectPrinter(std::optional<QString> pdfFile) {
        answers.push_back(PrinterAnswer{std::move(pdfFile)});
    }

    // Every dialog shown, one line each: "kind|title|text|more", in order.
    const QStringList &transcript() const { return shown; }
    const QStringList &unexpectedDialogs() const { return unexpected; }
    bool allAnswered() const { return answers.empty(); }
    // Also writes each transcript line to this descriptor as it happens, so that a parent
    // process can read what a child showed before it ended.
    void mirrorTo(int fileDescriptor) { mirror = fileDescriptor; }

    // The last request of each kind, for checking the settings a dialog was given.
    std::optional<OpenFileRequest> lastOpenFile;
    std::optional<QColor> lastColourPreset;
    std::optional<QFont> lastFontPreset;
    std::optional<QString> lastPrinterFile; // the output file the printer came with

    std::optional<QString> openFile(const OpenFileRequest &request) override;
    void message(const QString &text, const QString &title) override;
    bool question(const QString &text, const QString &title) override;
    QString input(const QString &prompt, const QString &title, const QString &initial) override;
    std::optional<QColor> colour(const QColor &preset, const QString &title) override;
    std::optional<QFont> font(const QFont &preset) override;
    bool printer(QPrinter &printer) override;

private:
    template <typename Kind> std::optional<Kind> next(const QString &line);
    void record(const QString &line);

    std::deque<Answer> answers;
    QStringList shown;
    QStringList unexpected;
    int mirror = -1;
};

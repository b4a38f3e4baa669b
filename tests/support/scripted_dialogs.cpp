/*
 * Plays the user for a test: each dialog call turns its arguments into one transcript line and
 * takes its answer from the front of the queue that the test filled. All of them go through next,
 * which records the line and matches the kind of the answer against the dialog that asks. The
 * open-file, colour, font and printer calls first store what they were given, so a test can check
 * it even when no answer was queued.
 */
#include "support/scripted_dialogs.h"

#include <QPrinter>

#include <unistd.h>

void ScriptedDialogs::record(const QString &line) {
    shown.append(line);
    // The initial -1 means no mirror. The plain write has no buffer, so a line is out even if the
    // process ends right after it; the result is ignored, as `shown` already holds the line.
    if (mirror >= 0) {
        const QByteArray bytes = line.toUtf8() + '\n';
        [[maybe_unused]] const ssize_t written = ::write(mirror, bytes.constData(), bytes.size());
    }
}

template <typename Kind> std::optional<Kind> ScriptedDialogs::next(const QString &line) {
    record(line);
    // A wrong kind leaves the queue as it is: with one Yes queued for a question, a message that
    // comes first is unexpected and the question still gets its Yes.
    if (answers.empty() || !std::holds_alternative<Kind>(answers.front())) {
        unexpected.append(line);
        return std::nullopt;
    }
    Kind answer = std::get<Kind>(answers.front());
    answers.pop_front();
    return answer;
}

std::optional<QString> ScriptedDialogs::openFile(const OpenFileRequest &request) {
    lastOpenFile = request;
    const QString line = QStringList{QStringLiteral("openFile"), request.title, request.fileName,
                                     request.initialFolder, request.filter}
                             .join(u'|');
    const std::optional<OpenFileAnswer> answer = next<OpenFileAnswer>(line);
    // No queued answer and an answer of cancelled both return nothing; only the unexpected list
    // tells them apart.
    return answer ? answer->path : std::nullopt;
}

void ScriptedDialogs::message(const QString &text, const QString &title) {
    next<MessageAnswer>(QStringList{QStringLiteral("message"), title, text}.join(u'|'));
}

bool ScriptedDialogs::question(const QString &text, const QString &title) {
    const std::optional<QuestionAnswer> answer =
        next<QuestionAnswer>(QStringList{QStringLiteral("question"), title, text}.join(u'|'));
    return answer && answer->yes;
}

QString ScriptedDialogs::input(const QString &prompt, const QString &title,
                               const QString &initial) {
    const std::optional<InputAnswer> answer =
        next<InputAnswer>(QStringList{QStringLiteral("input"), title, prompt, initial}.join(u'|'));
    return answer ? answer->text : QString();
}

std::optional<QColor> ScriptedDialogs::colour(const QColor &preset, const QString &title) {
    lastColourPreset = preset;
    const std::optional<ColourAnswer> answer =
        next<ColourAnswer>(QStringList{QStringLiteral("colour"), title, preset.name()}.join(u'|'));
    return answer ? answer->colour : std::nullopt;
}

std::optional<QFont> ScriptedDialogs::font(const QFont &preset) {
    lastFontPreset = preset;
    const std::optional<FontAnswer> answer =
        next<FontAnswer>(QStringList{QStringLiteral("font"), preset.family()}.join(u'|'));
    return answer ? answer->font : std::nullopt;
}

bool ScriptedDialogs::printer(QPrinter &printer) {
    lastPrinterFile = printer.outputFileName();
    const std::optional<PrinterAnswer> answer = next<PrinterAnswer>(QStringLiteral("printer"));
    if (!answer || !answer->pdfFile)
        return false;
    // With the format set outright, a file name without the .pdf suffix still gives a PDF.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*answer->pdfFile);
    return true;
}

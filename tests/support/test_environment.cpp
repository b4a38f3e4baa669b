/*
 * Gives the tests a settings store of their own and the files they read and write.
 * isolateSettingsStore points the environment at temporary folders, and the store's functions then
 * work on one file below configFolder. The reading helpers build on each other, from markLines
 * through fileLines to linesOf, while the writing ones end the run when a fixture cannot be made.
 */
#include "support/test_environment.h"

#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace {
// Made on the first call and kept for the whole process, so the environment variable and
// settingsStorePath name the same folder; a normal exit removes it.
QTemporaryDir &configFolder() {
    static QTemporaryDir folder;
    return folder;
}
} // namespace

void isolateSettingsStore() {
    qputenv("XDG_CONFIG_HOME", configFolder().path().toUtf8());
    // The card file claims too: a folder of the user's own (mode 700), as a desktop session
    // gives.
    static QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
}

QString settingsStorePath() {
    // QSettings on Linux keeps an application's values at this place below XDG_CONFIG_HOME, so the
    // path has to match the two names given in clearSettingsStore.
    return configFolder().filePath(QStringLiteral("Mipora/Mipora.conf"));
}

void clearSettingsStore() {
    QSettings settings(QStringLiteral("Mipora"), QStringLiteral("Mipora"));
    settings.clear();
    settings.sync();
}

QVariant storedValue(const QString &key) {
    return QSettings(settingsStorePath(), QSettings::IniFormat)
        .value(QStringLiteral("Disp/") + key);
}

QString testDataPath(const QString &name) {
    return QDir(qEnvironmentVariable("MIPORA_TEST_DATA")).filePath(name);
}

QString writeFile(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes) {
    const QString path = folder.filePath(name);
    QFile file(path);
    // A short write counts as a failure too. The file is closed, and so flushed, when `file` goes
    // out of scope.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write test file %s", qPrintable(path));
    return path;
}

QByteArray bytesOf(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList linesOf(const QByteArray &bytes) {
    const QString text = decodeText(bytes);
    QStringList lines;
    // Each view is copied into a string, since the returned lines outlive `text`.
    for (QStringView line : splitLines(text))
        lines << line.toString();
    return lines;
}

QStringList fileLines(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return linesOf(file.readAll());
}

QStringList linesStartingWith(const QStringList &lines, const QString &key) {
    QStringList found;
    for (const QString &line : lines)
        if (line.startsWith(key))
            found << line;
    return found;
}

QStringList markLines(const QString &path) {
    return linesStartingWith(fileLines(path), QStringLiteral("<Chk>"));
}

QStringList studyDeckLines() {
    return {
        QStringLiteral("<グループ>,verbos"),        QStringLiteral("comer,コメール,食べる,たべる"),
        QStringLiteral("beber,ベベール,飲む,のむ"), QStringLiteral("vivir,ビビール,住む,すむ"),
        QStringLiteral("leer,レエール,読む,よむ"),  QStringLiteral("<グループ>,nombres"),
        QStringLiteral("gato,ガト,猫,ねこ")};
}

QByteArray cp932Lines(const QStringList &lines) {
    // No line end follows the last line: a and b give a, CR LF, b. A caller that appends more
    // bytes passes an empty last line.
    const std::optional<QByteArray> bytes = cp932::encode(lines.join(QStringLiteral("\r\n")));
    if (!bytes)
        qFatal("test text has no code page 932 form");
    return *bytes;
}

QStringList numberedLines(const QString &pattern, int count) {
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines << pattern.arg(i);
    return lines;
}

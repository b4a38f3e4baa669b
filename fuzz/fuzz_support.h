#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <cstdlib>

// Saves sync to disk; in memory that costs nothing and the fuzzer runs several times faster.
inline QString scratchTemplate() {
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QString base =
        memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
    return base + QStringLiteral("/mipora-fuzz-XXXXXX");
}

// A broken invariant stops the run like a crash, so the fuzzer keeps the input.
inline void require(bool condition, const char *what) {
    if (condition)
        return;
    std::fprintf(stderr, "broken invariant: %s\n", what);
    std::abort();
}

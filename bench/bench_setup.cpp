/*
 * Prepares a benchmark process: it takes the card count out of the arguments, chooses a platform
 * and writes private settings. The settings and the card files go into one temporary folder, a
 * function-local static that is made at first use and removed when the process exits.
 */
#include "bench_setup.h"

#include "card_file_generator.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {
QTemporaryDir &benchFolder() {
    static QTemporaryDir folder;
    return folder;
}
} // namespace

void isolateSettings(const QString &configHome) {
    QDir().mkpath(configHome + QStringLiteral("/Mipora"));
    writeBenchFile(configHome + QStringLiteral("/Mipora/Mipora.conf"), "[Disp]\nDataMax=40000\n");
    qputenv("XDG_CONFIG_HOME", configHome.toLocal8Bit());
}

BenchSetup prepareBench(int &argc, char **argv) {
    BenchSetup setup;
    // Starts past the program name. The arguments that stay close up in their old order.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--cards=", 8) == 0)
            setup.cards = std::stoi(argv[i] + 8);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!benchFolder().isValid())
        qFatal("cannot make a temporary folder");
    setup.folder = benchFolder().path();
    isolateSettings(setup.folder + QStringLiteral("/config"));
    return setup;
}

QString writeCardFile(const QString &folder, int cards) {
    const QString path = folder + QStringLiteral("/cards%1.txt").arg(cards);
    // 32768 cards give 327 groups; the lower bound keeps one group for fewer than 100 cards.
    writeBenchFile(path, generateCardFile({.cards = cards, .groups = std::max(cards / 100, 1)}));
    return path;
}

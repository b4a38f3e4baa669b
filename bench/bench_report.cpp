// Prints the figures of one benchmark run as a table: each figure, its baseline from the same
// run, their ratio, the target and whether it is met.
//   bench_report CARDS DECK.json WINDOW.json --card-file=PATH
//                [--startup=NAME=STARTUP.json ...] [--startup-targets=NAME=STARTUP.json]
//                [--dialog=NAME=DIALOG.json ...] [--dialog-targets=NAME=DIALOG.json]
// DECK and WINDOW are the benchmark library's JSON output (medians of repetitions where
// there are any); STARTUP and DIALOG files come from startup_timer, NAME says where they were
// measured, and the targets are judged on the ones given with --startup-targets and
// --dialog-targets; PATH is the large card file whose size bounds the memory figure.
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Ends the program when the file cannot be opened, so no caller needs an error path. Text that
// does not parse as JSON yields an empty object, and main's `time` then stops at the first figure
// it looks up.
QJsonObject readJson(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Any unit other than ns, ms and s passes through unchanged, which covers the library's own "us".
// So 2500 ns become 2.5 and 3 ms become 3000.
double toMicroseconds(double value, const QString &unit) {
    if (unit == u"ns"_s)
        return value / 1e3;
    if (unit == u"ms"_s)
        return value * 1e3;
    if (unit == u"s"_s)
        return value * 1e6;
    return value;
}

// Real time in microseconds by run name: the median of the repetitions, or the single run.
QMap<QString, double> benchmarkTimes(const QJsonObject &json) {
    // Kept apart while reading, since one name can have both single repetitions and a median, in
    // whatever order the file lists them.
    QMap<QString, double> medians;
    QMap<QString, double> singles;
    for (const QJsonValue &value : json[u"benchmarks"_s].toArray()) {
        const QJsonObject b = value.toObject();
        // The run name is shared by the repetitions of a benchmark and their aggregates, whereas
        // "name" carries a suffix such as "_median" on an aggregate.
        const QString name = b[u"run_name"_s].toString();
        const double time =
            toMicroseconds(b[u"real_time"_s].toDouble(), b[u"time_unit"_s].toString());
        // Of the aggregates only the median is kept. The mean and the deviations match neither map
        // and are dropped.
        if (b[u"run_type"_s].toString() == u"aggregate"_s) {
            if (b[u"aggregate_name"_s].toString() == u"median"_s)
                medians[name] = time;
        } else {
            // A later repetition overwrites an earlier one. That does no harm where a median
            // exists, because the median wins in the merge below.
            singles[name] = time;
        }
    }
    // Fills in single runs only for names that have no median, so a repeated benchmark is never
    // judged on its last repetition.
    for (auto i = singles.cbegin(); i != singles.cend(); ++i)
        if (!medians.contains(i.key()))
            medians[i.key()] = i.value();
    return medians;
}

// Indexes the commands by label; of two with the same label the later one stays. Looking up an
// absent label in the const map gives an empty object, whose medians read as 0.
QMap<QString, QJsonObject> startupCommands(const QJsonObject &json) {
    QMap<QString, QJsonObject> commands;
    for (const QJsonValue &value : json[u"commands"_s].toArray())
        commands[value.toObject()[u"label"_s].toString()] = value.toObject();
    return commands;
}

// A figure or median that is absent reads as 0, the default of Qt's JSON conversions, not as an
// error.
double medianOf(const QJsonObject &command, const QString &figure) {
    return command[figure].toObject()[u"median"_s].toDouble();
}

// Switches unit at 1000 µs: 850 prints as "850.0 µs" and 1234.5 as "1.23 ms". Callers holding
// milliseconds multiply by 1000 first.
QString timeText(double microseconds) {
    if (microseconds >= 1000)
        return QString::number(microseconds / 1000, 'f', 2) + QStringLiteral(" ms");
    return QString::number(microseconds, 'f', 1) + QStringLiteral(" µs");
}

// One line of the printed table. Whoever builds a row formats its cells and judges its target, so
// `print` needs to know nothing of units or of which way a ratio runs.
struct Row {
    QString figure;
    QString at;
    QString measured;
    QString baseline;
    QString ratio;
    QString target;
    // Empty when the row has no target, which is not the same as a target that was missed.
    std::optional<bool> met;
};

// Three outcomes: "-" for a row without a target, and a miss in Markdown bold so that it stands
// out in the rendered table.
QString yesNo(const std::optional<bool> &met) {
    if (!met)
        return QStringLiteral("-");
    return *met ? QStringLiteral("yes") : QStringLiteral("**no**");
}

// Writes a Markdown table, so the header, the rule under it and the row format must keep the same
// number of columns. The strings qPrintable makes last until the printf call has ended.
void print(const QList<Row> &rows) {
    std::printf("| figure | at | measured | baseline (same run) | ratio | target | met |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const Row &r : rows)
        std::printf("| %s | %s | %s | %s | %s | %s | %s |\n", qPrintable(r.figure),
                    qPrintable(r.at), qPrintable(r.measured), qPrintable(r.baseline),
                    qPrintable(r.ratio), qPrintable(r.target), qPrintable(yesNo(r.met)));
}

// The card file's reading beside what it replaced: the decoder beside iconv on the same bytes,
// the whole reading beside the reader that decoded through iconv and searched the text.
template <typename Time> QList<Row> readingRows(const Time &time, const QString &at) {
    QList<Row> rows;
    const auto faster = [&](const QString &figure, const QString &name, const QString &base,
                            const QString &baseText, double target) {
        // Baseline over measured, so a larger ratio is better: 1000 µs beside 200 µs gives 5,
        // which just meets a target of 5. The `atMost` rows in main divide the other way round.
        const double ratio = time(base) / time(name);
        rows << Row{figure,
                    at,
                    timeText(time(name)),
                    baseText + u": "_s + timeText(time(base)),
                    QString::number(ratio, 'f', 2) + QStringLiteral("x faster"),
                    u"at least "_s + QString::number(target, 'g', 3) + QStringLiteral("x faster"),
                    ratio >= target};
    };
    faster(QStringLiteral("decode code page 932"), QStringLiteral("Decode/cp932::decode"),
           QStringLiteral("Decode/Baseline:iconv"), QStringLiteral("glibc iconv"), 5);
    // What the reader runs: the same decoding, noting every line end and comma on the way.
    const double withSeparators = time(QStringLiteral("Decode/Baseline:iconv")) /
                                  time(QStringLiteral("Decode/cp932::decode+separators"));
    // For information only: the dash as target and the empty `met` belong together, here and in
    // the other rows that set no limit.
    rows << Row{QStringLiteral("decode code page 932, with its separators"),
                at,
                timeText(time(QStringLiteral("Decode/cp932::decode+separators"))),
                u"glibc iconv: "_s + timeText(time(QStringLiteral("Decode/Baseline:iconv"))),
                QString::number(withSeparators, 'f', 2) + QStringLiteral("x faster"),
                QStringLiteral("-"),
                {}};
    // Beside the decoder as it was before it took ASCII a word at a time: the time it takes.
    const auto previous = [&](const QString &figure, const QString &name, const QString &base) {
        // Measured over baseline, the reverse of `faster` above: 0.50x means half the time of the
        // previous decoder.
        rows << Row{figure,
                    at,
                    timeText(time(name)),
                    u"previous table decoder: "_s + timeText(time(base)),
                    QString::number(time(name) / time(base), 'f', 2) + u'x',
                    QStringLiteral("-"),
                    {}};
    };
    // Each decoding stands beside the previous decoder's run of the same kind, plain against plain
    // and separators against separators, so that the ratio compares like work.
    previous(QStringLiteral("decode code page 932"), QStringLiteral("Decode/cp932::decode"),
             QStringLiteral("Decode/Baseline:previousTable"));
    previous(QStringLiteral("decode code page 932, with its separators"),
             QStringLiteral("Decode/cp932::decode+separators"),
             QStringLiteral("Decode/Baseline:previousTable+separators"));
    // The measured side is the same as in main's first row. There it may take at most twice as
    // long as iconv + split; here it must be at least twice as fast as the previous reader.
    faster(QStringLiteral("ReadCardFile + LoadCardData"),
           QStringLiteral("Load/ReadCardFile+LoadCardData"),
           QStringLiteral("Load/Baseline:previousReader"),
           QStringLiteral("previous reader (iconv + split)"), 2);
    return rows;
}

// Start-up figures measured in one place, and whether the targets are judged on them.
struct StartupFile {
    // Dialog timings travel in this struct too, in a list of their own in main.
    QString name;
    QString path;
    // True for files given with one of the two "-targets" options. For the others the ratios are
    // printed, but the target and the verdict stay a dash.
    bool judged;
};

// The real start-up until its open-file dialog is painted, beside a program that shows only
// the same dialog: what the program does before asking for a file.
Row dialogRow(const StartupFile &timing) {
    // Expects two labels in the file: "dialog" for the dialog alone and "program" for the real
    // start-up.
    const QMap<QString, QJsonObject> commands = startupCommands(readJson(timing.path));
    const QJsonObject alone = commands[QStringLiteral("dialog")];
    const QJsonObject program = commands[QStringLiteral("program")];
    // Read ready-made from the file rather than worked out from the two medians printed in the
    // row, so dividing those cells need not give exactly this number.
    const double ratio = medianOf(program, u"wall_ratio"_s);
    // Allows five percent over the dialog alone: a ratio of 1.04 meets it, 1.06 does not.
    constexpr double limit = 1.05;
    return Row{u"real program: the open-file dialog visible ("_s + timing.name + u", "_s +
                   QString::number(readJson(timing.path)[u"runs"_s].toInt()) + u" runs)"_s,
               QStringLiteral("the start-up"),
               timeText(medianOf(program, u"wall_ms"_s) * 1000),
               u"the same dialog alone: "_s + timeText(medianOf(alone, u"wall_ms"_s) * 1000),
               QString::number(ratio, 'f', 2) + u'x',
               timing.judged ? u"at most "_s + QString::number(limit, 'g', 3) + u'x'
                             : QStringLiteral("-"),
               timing.judged ? std::optional(ratio <= limit) : std::nullopt};
}

// The median over the rounds of one command's wall time against another's in the same round.
double roundRatio(const QJsonObject &command, const QJsonObject &baseline) {
    // Dividing within a round cancels a slowdown that both commands shared. Rounds of 100, 200 and
    // 110 ms against 80, 160 and 100 ms give 1.25, 1.25 and 1.1, so the result is 1.25; dividing
    // the two medians, 110 by 100, would give 1.1.
    const QJsonArray times = command[u"wall_ms_rounds"_s].toArray();
    const QJsonArray baseTimes = baseline[u"wall_ms_rounds"_s].toArray();
    std::vector<double> ratios;
    // Rounds are paired by position, so those that only the longer list has are left out.
    for (qsizetype i = 0; i < std::min(times.size(), baseTimes.size()); ++i)
        ratios.push_back(times[i].toDouble() / baseTimes[i].toDouble());
    // Must come before the median is taken, since the indexing below needs at least one ratio.
    if (ratios.empty()) {
        std::fprintf(stderr, "no rounds to compare\n");
        std::exit(1);
    }
    std::sort(ratios.begin(), ratios.end());
    const size_t n = ratios.size();
    // With an even count the two middle ratios are averaged: 1.0, 1.1, 1.2 and 1.4 give 1.15.
    return n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
}

// The start-up until the window's first paint, against the Japanese-label window (the floor of
// a window whose controls speak Japanese), the empty window and itself at fewer cards; and its
// peak memory.
QList<Row> startupRows(const StartupFile &startup, const QString &at, qint64 fileSize) {
    const QJsonObject json = readJson(startup.path);
    const QMap<QString, QJsonObject> commands = startupCommands(json);
    const QJsonObject empty = commands[QStringLiteral("minimal")];
    const QJsonObject label = commands[QStringLiteral("japanese")];
    const QJsonObject one = commands[QStringLiteral("probe1")];
    const QJsonObject small = commands[QStringLiteral("probe1500")];
    // This command supplies the rows labelled `at`, whose text comes from the CARDS argument, so
    // the label fits when CARDS is 32768.
    const QJsonObject large = commands[QStringLiteral("probe32768")];
    const QString where = u" ("_s + startup.name + u')';
    const QString labelName = QStringLiteral("Japanese-label window");
    // The file holds milliseconds and `timeText` takes microseconds, hence the factor.
    const auto ms = [](const QJsonObject &c) { return timeText(medianOf(c, u"wall_ms"_s) * 1000); };
    // Takes KiB, the unit of the peak figures: 51200 prints as "50.0 MiB". Byte counts must be
    // divided by 1024 before they are passed in.
    const auto mib = [](double kib) { return QString::number(kib / 1024, 'f', 1) + u" MiB"_s; };
    QList<Row> rows;
    // A ratio, with a target judged only where the targets are.
    const auto add = [&](const QString &figure, const QString &cards, const QString &measured,
                         const QString &baseline, double ratio, double limit) {
        // A limit of 0 marks a comparison that has no target, and it stays unjudged even in a file
        // given with --startup-targets.
        const bool judged = startup.judged && limit > 0;
        rows << Row{figure + where,
                    cards,
                    measured,
                    baseline,
                    QString::number(ratio, 'f', 2) + u'x',
                    judged ? u"at most "_s + QString::number(limit, 'g', 3) + u'x'
                           : QStringLiteral("-"),
                    judged ? std::optional(ratio <= limit) : std::nullopt};
    };
    const QString firstPaint =
        u"start-up to first paint, "_s + QString::number(json[u"runs"_s].toInt()) + u" runs"_s;
    // The two times are medians over the whole run, while the ratio is the median of the ratios of
    // each round, so the cells need not divide to exactly the ratio shown.
    add(firstPaint, QStringLiteral("1,500 cards"), ms(small), labelName + u": "_s + ms(label),
        roundRatio(small, label), 1.15);
    add(firstPaint, at, ms(large), labelName + u": "_s + ms(label), roundRatio(large, label), 1.25);
    // Checks how the start-up grows with the file: going from 1,500 cards to the large deck may
    // add at most five percent.
    add(firstPaint, at, ms(large), u"the same at 1,500 cards: "_s + ms(small),
        roundRatio(large, small), 1.05);
    add(firstPaint, QStringLiteral("1,500 cards"), ms(small), u"empty window: "_s + ms(empty),
        roundRatio(small, empty), 0);
    add(QStringLiteral("the Japanese-label window's first paint"), QStringLiteral("-"), ms(label),
        u"empty window: "_s + ms(empty), roundRatio(label, empty), 0);

    // Memory is compared by plain ratios of medians, not round by round as the times are.
    const double labelPeak = medianOf(label, u"peak_kib"_s);
    const double smallPeak = medianOf(small, u"peak_kib"_s);
    add(QStringLiteral("peak memory of the start-up"), QStringLiteral("1,500 cards"),
        mib(smallPeak), labelName + u": "_s + mib(labelPeak), smallPeak / labelPeak, 1.15);
    const double emptyPeak = medianOf(empty, u"peak_kib"_s);
    add(QStringLiteral("peak memory of the start-up"), QStringLiteral("1,500 cards"),
        mib(smallPeak), u"empty window: "_s + mib(emptyPeak), smallPeak / emptyPeak, 0);
    // What the cards add, over the program holding a single card: the toolkit, the fonts and
    // the window's controls are there whatever the file.
    const double added = (medianOf(large, u"peak_kib"_s) - medianOf(one, u"peak_kib"_s)) * 1024;
    const double ofFile = added / double(fileSize);
    // Built by hand because `add` would word the ratio and the target as a plain factor, while
    // these are multiples of the file's size.
    rows << Row{u"memory added by the cards"_s + where,
                at,
                u'+' + mib(added / 1024) + u" over 1 card"_s,
                u"card file: "_s + mib(double(fileSize) / 1024),
                QString::number(ofFile, 'f', 1) + QStringLiteral("x the file"),
                startup.judged ? QStringLiteral("at most 4x the file") : QStringLiteral("-"),
                startup.judged ? std::optional(ofFile <= 4) : std::nullopt};
    return rows;
}

} // namespace

// Collects all rows first and prints them at the end, so a figure that is missing stops the
// program before any of the table is out. Wrong usage returns 2 and missing input 1; a missed
// target shows only in the table, and the status is still 0.
int main(int argc, char **argv) {
    QStringList files;
    QList<StartupFile> startups;
    QList<StartupFile> dialogs;
    QString cardFile;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const bool judged =
            arg.startsWith(u"--startup-targets="_s) || arg.startsWith(u"--dialog-targets="_s);
        // This prefix matches both dialog options, so it alone decides which of the two lists an
        // entry joins.
        const bool dialog = arg.startsWith(u"--dialog"_s);
        if (arg.startsWith(u"--card-file="_s)) {
            // 12 is the length of "--card-file=".
            cardFile = arg.sliced(12);
        } else if (judged || arg.startsWith(u"--startup="_s) || arg.startsWith(u"--dialog="_s)) {
            // The first '=' ends the option and the next one ends NAME: "--startup=desk=a.json"
            // gives "desk" and "a.json". A path may contain further '=' signs, a NAME may not, and
            // both parts must be given.
            const QString value = arg.sliced(arg.indexOf(u'=') + 1);
            const qsizetype equals = value.indexOf(u'=');
            (dialog ? dialogs : startups)
                << StartupFile{value.first(equals), value.sliced(equals + 1), judged};
        } else {
            // A mistyped option lands here too, and the count of exactly three files below then
            // rejects it.
            files << arg;
        }
    }
    if (files.size() != 3 || cardFile.isEmpty()) {
        std::fprintf(stderr, "usage: bench_report CARDS DECK.json WINDOW.json --card-file=PATH "
                             "[--startup=NAME=STARTUP.json ...] "
                             "[--startup-targets=NAME=STARTUP.json] "
                             "[--dialog=NAME=DIALOG.json ...] "
                             "[--dialog-targets=NAME=DIALOG.json]\n");
        return 2;
    }
    // Kept as text because it is also the ending of the benchmark names looked up below.
    const QString cards = files[0];
    const QString at = QStringLiteral("%L1 cards").arg(cards.toInt());
    QMap<QString, double> times = benchmarkTimes(readJson(files[1]));
    // Merges the window figures into the deck figures; for a name found in both, the window file's
    // value is the one kept.
    times.insert(benchmarkTimes(readJson(files[2])));
    // Both benchmark programs register their figures with the card count as argument, which the
    // library appends to the name: "Decode/cp932::decode" is found as
    // "Decode/cp932::decode/32768".
    const auto time = [&](const QString &name) {
        const QString key = name + u'/' + cards;
        // Stops here because the map would otherwise hand back 0 for a missing name, and the
        // ratios made from it would mean nothing.
        if (!times.contains(key)) {
            std::fprintf(stderr, "no figure for %s\n", qPrintable(key));
            std::exit(1);
        }
        return times[key];
    };

    QList<Row> rows;
    // Slower than the baseline by at most `limit`.
    const auto atMost = [&](const QString &figure, const QString &name, const QString &base,
                            const QString &baseText, double limit) {
        // Measured over baseline, so smaller is better: 300 µs beside 100 µs gives 3, which still
        // meets a limit of 3.
        const double ratio = time(name) / time(base);
        rows << Row{figure,
                    at,
                    timeText(time(name)),
                    baseText + u": "_s + timeText(time(base)),
                    QString::number(ratio, 'f', 2) + u'x',
                    u"at most "_s + QString::number(limit, 'g', 3) + u'x',
                    ratio <= limit};
    };
    // Beside a second baseline that shows what the figure is made of: no target.
    const auto beside = [&](const QString &figure, const QString &name, const QString &base,
                            const QString &baseText) {
        rows << Row{figure,
                    at,
                    timeText(time(name)),
                    baseText + u": "_s + timeText(time(base)),
                    QString::number(time(name) / time(base), 'f', 2) + u'x',
                    QStringLiteral("-"),
                    {}};
    };
    atMost(QStringLiteral("ReadCardFile + LoadCardData"),
           QStringLiteral("Load/ReadCardFile+LoadCardData"),
           QStringLiteral("Load/Baseline:iconv+split"), QStringLiteral("iconv + split"), 2);
    rows << readingRows(time, at);
    const QString copy = QStringLiteral("Baseline:copyTexts");
    // These names are the tail of the benchmark names that bench_window builds from its own list
    // cases, so both places must change together. This list also sets the order of the rows; the
    // map below only supplies the text shown.
    const QStringList lists{QStringLiteral("AllCards"), QStringLiteral("OneGroup"),
                            QStringLiteral("UnsetOnly"), QStringLiteral("Search10pct")};
    const QMap<QString, QString> listNames{
        {QStringLiteral("AllCards"), QStringLiteral("BuildGroupList 全表示")},
        {QStringLiteral("OneGroup"), QStringLiteral("BuildGroupList one group")},
        {QStringLiteral("UnsetOnly"), QStringLiteral("BuildGroupList 未設定のみ")},
        {QStringLiteral("Search10pct"), QStringLiteral("BuildSearchList, 10 % match")}};
    // The copy loop copies the texts of every card whichever list is measured, so the short lists
    // are held to the same baseline as the full one.
    for (const QString &list : lists)
        atMost(listNames[list], u"Build/"_s + list, copy, QStringLiteral("copy loop"), 3);
    for (const QString &list : lists) {
        const double build = time(u"Build/"_s + list);
        const double table = time(u"Build/Baseline:QTableWidget:"_s + list);
        // Here the baseline is divided by the build: 5000 µs beside 400 µs gives 12.5x faster,
        // which meets the tenfold target.
        rows << Row{listNames[list],
                    at,
                    timeText(build),
                    u"QTableWidget: "_s + timeText(table),
                    QString::number(table / build, 'f', 1) + QStringLiteral("x faster"),
                    QStringLiteral("at least 10x faster"),
                    table / build >= 10};
    }
    atMost(QStringLiteral("G onto 全表示 with a sort order"),
           QStringLiteral("GroupKey/OntoAllCards:sorted"),
           QStringLiteral("GroupKey/Baseline:OntoAllCards:fileOrder"),
           QStringLiteral("the same in file order"), 1.3);
    // A limit below 1: the command must take at most half the time of the plain sort. The
    // benchmark has the column's order made before its timing starts.
    atMost(QStringLiteral("sort command 左リスト順 on 全表示"),
           QStringLiteral("SortCommand/SortByColumn0"),
           QStringLiteral("SortCommand/Baseline:stable_sort"),
           QStringLiteral("std::stable_sort of the texts"), 0.5);
    for (const char *column : {"0", "1"})
        atMost(QStringLiteral("a column's sorted order, made once a run, column ") +
                   QString::fromLatin1(column),
               QStringLiteral("Sort/ColumnOrder:column") + QString::fromLatin1(column),
               QStringLiteral("Sort/Baseline:stable_sort:column") + QString::fromLatin1(column),
               QStringLiteral("std::stable_sort"), 4);
    {
        // Judged on two conditions at once, the first being 1000 in microseconds. A pass of 900 µs
        // beside a copy of 250 µs misses the target, because its ratio is 3.6.
        const double step = time(QStringLiteral("Step/ShowAndNextFullPass"));
        const double base = time(copy);
        rows << Row{QStringLiteral("ShowAndNext, full pass"),
                    at,
                    timeText(step),
                    u"copy loop: "_s + timeText(base),
                    QString::number(step / base, 'f', 2) + u'x',
                    QStringLiteral("under 1 ms and at most 3x"),
                    step < 1000 && step / base <= 3};
    }
    atMost(QStringLiteral("SaveViewSettings, every card marked"),
           QStringLiteral("ViewSettings/SaveViewSettings"),
           QStringLiteral("ViewSettings/Baseline:writeRaw"), QStringLiteral("raw write"), 3);
    // The same measured figure as the row above, now beside a write that also waits for fsync,
    // which shows how much of the time the disk may account for.
    beside(QStringLiteral("SaveViewSettings (beside a synced write)"),
           QStringLiteral("ViewSettings/SaveViewSettings"),
           QStringLiteral("ViewSettings/Baseline:writeRawAndSync"),
           QStringLiteral("raw write + fsync"));
    atMost(QStringLiteral("ReadViewSettings, every card marked"),
           QStringLiteral("ViewSettings/ReadViewSettings"),
           QStringLiteral("ViewSettings/Baseline:readRaw"), QStringLiteral("raw read"), 3);
    // The baseline decodes and splits the view settings file, not the card file of the first row,
    // although both are printed as "iconv + split".
    beside(QStringLiteral("ReadViewSettings (beside decoding and splitting)"),
           QStringLiteral("ViewSettings/ReadViewSettings"),
           QStringLiteral("ViewSettings/Baseline:iconv+split"), QStringLiteral("iconv + split"));

    // One size serves all start-up files, so each of them should have been measured with this card
    // file.
    const qint64 fileSize = QFileInfo(cardFile).size();
    for (const StartupFile &startup : startups)
        rows << startupRows(startup, at, fileSize);
    for (const StartupFile &dialog : dialogs)
        rows << dialogRow(dialog);
    print(rows);
    return 0;
}

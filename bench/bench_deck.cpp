// Reading a card file and sorting its rows, each beside the least work that could do the same.
#include "bench_setup.h"
#include "decode_baseline.h"

#include "deck/load_card_data.h"
#include "platform/text_file.h"
#include "window/card_grid_model.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

void decodeCardFile(benchmark::State &state, const QByteArray &bytes) {
    for (auto _ : state) {
        QString text = cp932::decode(bytes);
        benchmark::DoNotOptimize(text.data());
        state.PauseTiming();
        text = QString();
        state.ResumeTiming();
    }
}

void decodeCardFileWithMarks(benchmark::State &state, const QByteArray &bytes) {
    for (auto _ : state) {
        TextMarks marks;
        QString text = cp932::decode(bytes, marks);
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(marks.positions.data());
        state.PauseTiming();
        text = QString();
        marks = {};
        state.ResumeTiming();
    }
}

void loadDeck(benchmark::State &state, const QString &path) {
    for (auto _ : state) {
        auto deck = std::make_unique<CardDeck>();
        deck->dataMax = 40000;
        deck->dataFileName = path;
        if (LoadCardData(*deck))
            state.SkipWithError("the card file did not load");
        benchmark::DoNotOptimize(deck->cards.data());
        state.PauseTiming();
        deck.reset();
        state.ResumeTiming();
    }
}

std::vector<GridRow> rowsOf(const CardDeck &deck) {
    std::vector<GridRow> rows;
    for (size_t c = 0; c < deck.cards.size(); ++c)
        rows.push_back(
            {{deck.cards[c].question1(), deck.cards[c].answer1()}, static_cast<int>(c), {}});
    return rows;
}

void sortRows(benchmark::State &state, const std::vector<GridRow> &rows, int column) {
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<GridRow> copy = rows;
        state.ResumeTiming();
        genericSort(copy, column);
        benchmark::DoNotOptimize(copy.data());
        state.PauseTiming();
        copy = {};
        state.ResumeTiming();
    }
}

void stableSortTexts(benchmark::State &state, const std::vector<GridRow> &rows, int column) {
    std::vector<QString> texts;
    for (const GridRow &row : rows)
        texts.push_back(row.text[static_cast<size_t>(column)]);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<QString> copy = texts;
        state.ResumeTiming();
        std::stable_sort(copy.begin(), copy.end(), [](const QString &a, const QString &b) {
            return QStringView(a).compare(QStringView(b)) < 0;
        });
        benchmark::DoNotOptimize(copy.data());
        state.PauseTiming();
        copy = {};
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char **argv) {
    const BenchSetup setup = prepareBench(argc, argv);
    QCoreApplication app(argc, argv);
    const QString path = writeCardFile(setup.folder, setup.cards);

    CardDeck deck;
    deck.dataMax = 40000;
    deck.dataFileName = path;
    if (LoadCardData(deck))
        qFatal("the generated card file did not load");
    const std::vector<GridRow> rows = rowsOf(deck);

    const auto cards = static_cast<std::int64_t>(setup.cards);
    const auto add = [cards](const char *name, auto function) {
        benchmark::RegisterBenchmark(name, function)->Arg(cards)->Unit(benchmark::kMicrosecond);
    };
    add("Load/ReadCardFile+LoadCardData", [&path](benchmark::State &s) { loadDeck(s, path); });
    add("Load/Baseline:iconv+split", [&path](benchmark::State &s) { iconvAndSplit(s, path); });
    add("Load/Baseline:previousReader", [&path](benchmark::State &s) { previousLoad(s, path); });
    const std::optional<QByteArray> bytes = readFileBytes(path);
    if (!bytes)
        qFatal("the generated card file cannot be read");
    add("Decode/cp932::decode", [&bytes](benchmark::State &s) { decodeCardFile(s, *bytes); });
    add("Decode/cp932::decode+marks",
        [&bytes](benchmark::State &s) { decodeCardFileWithMarks(s, *bytes); });
    add("Decode/Baseline:iconv", [&bytes](benchmark::State &s) { iconvDecode(s, *bytes); });
    for (int column : {0, 1}) {
        const std::string suffix = std::to_string(column);
        benchmark::RegisterBenchmark(
            ("Sort/genericSort:column" + suffix).c_str(),
            [&rows, column](benchmark::State &s) { sortRows(s, rows, column); })
            ->Arg(cards)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(
            ("Sort/Baseline:stable_sort:column" + suffix).c_str(),
            [&rows, column](benchmark::State &s) { stableSortTexts(s, rows, column); })
            ->Arg(cards)
            ->Unit(benchmark::kMicrosecond);
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

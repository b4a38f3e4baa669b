// Reading a card file and making a list column's sorted order, each beside the least work that
// could do the same.
#include "bench_setup.h"
#include "decode_baseline.h"
#include "sort_baseline.h"

#include "deck/load_card_data.h"
#include "platform/card_file_claim.h"
#include "platform/running_window.h"
#include "platform/text_file.h"
#include "window/sorted_order.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <malloc.h>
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

void decodeCardFileWithSeparators(benchmark::State &state, const QByteArray &bytes) {
    for (auto _ : state) {
        TextSeparators separators;
        QString text = cp932::decode(bytes, separators);
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(separators.positions.data());
        state.PauseTiming();
        text = QString();
        separators = {};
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

// What the first sorted list of a run costs beyond the list: the column's order of every card.
void makeColumnOrder(benchmark::State &state, const CardDeck &deck, int column) {
    for (auto _ : state) {
        const ColumnOrder order(deck, column);
        benchmark::DoNotOptimize(&order);
    }
}

// What `mipora FILE` asks before its start when no window has the file open, beside the claim
// on the file that every start makes.
void askWithNothingListening(benchmark::State &state, const QString &path, const QString &folder) {
    for (auto _ : state)
        benchmark::DoNotOptimize(askRunningWindowToRaise(path, {}, folder));
}

void claimCardFile(benchmark::State &state, const QString &path, const QString &folder) {
    for (auto _ : state) {
        const CardFileClaim claim(path, folder);
        benchmark::DoNotOptimize(&claim);
    }
}

} // namespace

int main(int argc, char **argv) {
    // Every text of a repetition from the heap, never from pages mapped afresh: otherwise the
    // allocator maps new pages for one decoder's text and reuses the heap for another's, and
    // the figures would compare the kernel's first touch of a page rather than the decoders.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    const BenchSetup setup = prepareBench(argc, argv);
    QCoreApplication app(argc, argv);
    const QString path = writeCardFile(setup.folder, setup.cards);

    CardDeck deck;
    deck.dataMax = 40000;
    deck.dataFileName = path;
    if (LoadCardData(deck))
        qFatal("the generated card file did not load");

    const auto cards = static_cast<std::int64_t>(setup.cards);
    const auto add = [cards](const char *name, auto function) {
        benchmark::RegisterBenchmark(name, function)->Arg(cards)->Unit(benchmark::kMicrosecond);
    };
    add("Load/ReadCardFile+LoadCardData", [&path](benchmark::State &s) { loadDeck(s, path); });
    add("Load/Baseline:iconv+split", [&path](benchmark::State &s) { iconvAndSplit(s, path); });
    add("Load/Baseline:previousReader", [&path](benchmark::State &s) { previousLoad(s, path); });
    benchmark::RegisterBenchmark(
        "Start/askRunningWindowToRaise:nothingListening",
        [&path, &setup](benchmark::State &s) { askWithNothingListening(s, path, setup.folder); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Start/Baseline:CardFileClaim", [&path,
                                                                  &setup](benchmark::State &s) {
        claimCardFile(s, path, setup.folder);
    })->Unit(benchmark::kMicrosecond);
    const std::optional<QByteArray> bytes = readFileBytes(path);
    if (!bytes)
        qFatal("the generated card file cannot be read");
    add("Decode/cp932::decode", [&bytes](benchmark::State &s) { decodeCardFile(s, *bytes); });
    add("Decode/cp932::decode+separators",
        [&bytes](benchmark::State &s) { decodeCardFileWithSeparators(s, *bytes); });
    add("Decode/Baseline:iconv", [&bytes](benchmark::State &s) { iconvDecode(s, *bytes); });
    add("Decode/Baseline:previousTable",
        [&bytes](benchmark::State &s) { previousTableDecode(s, *bytes, false); });
    add("Decode/Baseline:previousTable+separators",
        [&bytes](benchmark::State &s) { previousTableDecode(s, *bytes, true); });
    for (int column : {0, 1}) {
        const std::string suffix = std::to_string(column);
        benchmark::RegisterBenchmark(
            ("Sort/ColumnOrder:column" + suffix).c_str(),
            [&deck, column](benchmark::State &s) { makeColumnOrder(s, deck, column); })
            ->Arg(cards)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(
            ("Sort/Baseline:stable_sort:column" + suffix).c_str(),
            [&deck, column](benchmark::State &s) { stableSortTexts(s, deck, column); })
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

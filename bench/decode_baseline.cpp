#include "decode_baseline.h"

#include "support/previous_card_reader.h"

#include "deck/load_card_data.h"

#include <QByteArray>
#include <QFile>

#include <iconv.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {
QByteArray readAll(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}
} // namespace

void iconvAndSplit(benchmark::State &state, const QString &path) {
    for (auto _ : state) {
        const QByteArray bytes = readAll(path);
        std::u16string text(static_cast<size_t>(bytes.size()), u'\0');
        iconv_t cd = iconv_open("UTF-16LE", "CP932");
        char *in = const_cast<char *>(bytes.data());
        size_t inLeft = static_cast<size_t>(bytes.size());
        char *out = reinterpret_cast<char *>(text.data());
        size_t outLeft = text.size() * sizeof(char16_t);
        iconv(cd, &in, &inLeft, &out, &outLeft);
        iconv_close(cd);
        text.resize(text.size() - outLeft / sizeof(char16_t));

        std::vector<std::u16string_view> lines;
        std::vector<std::u16string_view> fields;
        const std::u16string_view all(text);
        size_t start = 0;
        while (start < all.size()) {
            size_t end = all.find(u'\r', start);
            if (end == std::u16string_view::npos)
                end = all.size();
            const std::u16string_view line = all.substr(start, end - start);
            lines.push_back(line);
            size_t fieldStart = 0;
            for (;;) {
                const size_t comma = line.find(u',', fieldStart);
                fields.push_back(line.substr(fieldStart, comma - fieldStart));
                if (comma == std::u16string_view::npos)
                    break;
                fieldStart = comma + 1;
            }
            start = end + 2;
        }
        benchmark::DoNotOptimize(lines.data());
        benchmark::DoNotOptimize(fields.data());
        state.PauseTiming();
        lines = {};
        fields = {};
        text = {};
        state.ResumeTiming();
    }
}

void iconvDecode(benchmark::State &state, const QByteArray &bytes) {
    for (auto _ : state) {
        std::u16string text(static_cast<size_t>(bytes.size()), u'\0');
        iconv_t cd = iconv_open("UTF-16LE", "CP932");
        char *in = const_cast<char *>(bytes.data());
        size_t inLeft = static_cast<size_t>(bytes.size());
        char *out = reinterpret_cast<char *>(text.data());
        size_t outLeft = text.size() * sizeof(char16_t);
        if (iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1))
            state.SkipWithError("iconv stopped before the end");
        iconv_close(cd);
        text.resize(text.size() - outLeft / sizeof(char16_t));
        benchmark::DoNotOptimize(text.data());
        state.PauseTiming();
        text = {};
        state.ResumeTiming();
    }
}

void previousLoad(benchmark::State &state, const QString &path) {
    for (auto _ : state) {
        auto deck = std::make_unique<CardDeck>();
        deck->dataMax = 40000;
        deck->dataFileName = path;
        setDefaultListColours(*deck);
        if (previousReadCardFile(*deck))
            state.SkipWithError("the card file did not load");
        if (deck->GroupTable.isEmpty())
            deck->GroupTable.append(noGroupName);
        for (const QString &name : markedOnlyEntryNames)
            deck->GroupTable << name;
        deck->GroupTable << allCardsEntryName << searchEntryName;
        benchmark::DoNotOptimize(deck->cards.data());
        state.PauseTiming();
        deck.reset();
        state.ResumeTiming();
    }
}

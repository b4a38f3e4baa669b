#include "decode_baseline.h"

#include "support/previous_card_reader.h"

#include "deck/load_card_data.h"
#include "platform/cp932_table_data.h"
#include "platform/text_file.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <bit>
#include <iconv.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The code page 932 decoder as it was before it took ASCII a word at a time in portable code:
// sixteen bytes at once through SSE2, a character a step otherwise.
namespace table = cp932::table;

constexpr char16_t replacementCharacter = 0xFFFD;

constexpr bool isSeparator(char16_t c) { return c == u',' || c == u'\r' || c == u'\n'; }

// Decodes from bytes to units, recording the separators of the units it writes.
template <bool recordSeparators> class TableDecoder {
public:
    TableDecoder(const unsigned char *in, const unsigned char *end, char16_t *out,
                 TextSeparators *separators)
        : in(in), end(end), begin(out), out(out), separators(separators) {}

    // Returns the end of the units written.
    char16_t *run() {
        while (in < end) {
            if (*in >= 0x80)
                decodeOther();
            else if (!decodeAsciiBlock())
                decodeAscii();
        }
        return out;
    }

private:
    // The units from `at` on are written already; bit i of `found` stands for the unit at + i.
    void noteSeparators(const char16_t *at, unsigned found) {
        const qsizetype base = at - begin;
        for (; found != 0; found &= found - 1) {
            const qsizetype position = base + std::countr_zero(found);
            separators->positions.push_back(position);
            // Every CR and LF ends a line but the LF of a CR LF.
            const char16_t c = begin[position];
            separators->lineEnds +=
                static_cast<qsizetype>(c != u',') -
                static_cast<qsizetype>((c == u'\n') & (position == lastReturn + 1));
            lastReturn = c == u'\r' ? position : lastReturn;
        }
    }

    void decodeAscii() {
        *out = static_cast<char16_t>(*in++);
        if constexpr (recordSeparators)
            if (isSeparator(*out))
                noteSeparators(out, 1);
        ++out;
    }

    // The ASCII bytes at the start of the next sixteen, at once; false where there are fewer
    // than sixteen left. Writing all sixteen is safe: the text has room for a unit per byte.
    bool decodeAsciiBlock() {
#if defined(__SSE2__)
        if (end - in < 16)
            return false;
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in));
        const auto ascii = static_cast<unsigned>(
            std::countr_zero(static_cast<unsigned>(_mm_movemask_epi8(bytes)) | 0x10000u));
        const __m128i zero = _mm_setzero_si128();
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 8), _mm_unpackhi_epi8(bytes, zero));
        if constexpr (recordSeparators) {
            const auto equal = [&bytes](char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); };
            const __m128i found = _mm_or_si128(equal(','), _mm_or_si128(equal('\r'), equal('\n')));
            noteSeparators(out,
                           static_cast<unsigned>(_mm_movemask_epi8(found)) & ((1u << ascii) - 1));
        }
        in += ascii;
        out += ascii;
        return true;
#else
        return false;
#endif
    }

    // A byte from 0x80 on: a character alone, the lead byte of a pair, or U+FFFD where the
    // pair makes no character or is cut off at the end.
    void decodeOther() {
        char16_t c = table::single[*in];
        qsizetype length = 1;
        if (c == table::noCharacter) {
            c = end - in >= 2 ? table::pairs[table::leadRow[in[0]]][in[1]] : table::noCharacter;
            if (c == table::noCharacter)
                c = replacementCharacter;
            else
                length = 2;
        }
        *out++ = c;
        in += length;
    }

    const unsigned char *in;
    const unsigned char *const end;
    char16_t *const begin;
    char16_t *out;
    TextSeparators *const separators;
    qsizetype lastReturn = -2;
};

template <bool recordSeparators>
QString previousDecode(QByteArrayView bytes, TextSeparators *separators) {
    // Every character takes at least one byte and is one UTF-16 unit, and a bad byte becomes
    // one unit, so the text never has more units than the input has bytes.
    QString text(bytes.size(), Qt::Uninitialized);
    auto *const begin = reinterpret_cast<char16_t *>(text.data());
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    char16_t *const end =
        TableDecoder<recordSeparators>(in, in + bytes.size(), begin, separators).run();
    text.truncate(end - begin);
    // Two bytes often make one character: give back the room that was not needed.
    text.squeeze();
    return text;
}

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

void previousTableDecode(benchmark::State &state, const QByteArray &bytes, bool withSeparators) {
    for (auto _ : state) {
        TextSeparators separators;
        if (withSeparators)
            separators.positions.reserve(static_cast<size_t>(bytes.size() / 8));
        QString text = withSeparators ? previousDecode<true>(bytes, &separators)
                                      : previousDecode<false>(bytes, nullptr);
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(separators.positions.data());
        state.PauseTiming();
        text = QString();
        separators = {};
        state.ResumeTiming();
    }
}

#include "decode_baseline.h"

#include "support/previous_card_reader.h"

#include "deck/load_card_data.h"
#include "platform/cp932_table_data.h"
#include "platform/text_file.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The code page 932 decoder as it was before it took 32 bytes a step through AVX2: ASCII a
// portable word of eight bytes at a time, a pair of bytes looked up through a row that every
// byte but a lead byte points at.
namespace table = cp932::table;

constexpr char16_t replacementCharacter = 0xFFFD;

constexpr bool isSeparator(char16_t c) { return c == u',' || c == u'\r' || c == u'\n'; }

// What the fast paths below rely on, checked on the table that iconv gave.
constexpr bool asciiIsItself() {
    for (unsigned b = 0; b < 0x80; ++b)
        if (table::single[b] != b)
            return false;
    return true;
}
constexpr bool separatorsAreAscii() {
    for (unsigned b = 0x80; b < 0x100; ++b)
        if (isSeparator(table::single[b]))
            return false;
    for (const auto &row : table::pairs)
        if (std::any_of(row.cbegin(), row.cend(), isSeparator))
            return false;
    return true;
}
static_assert(asciiIsItself(), "ASCII bytes are copied as they are");
static_assert(separatorsAreAscii(), "separators are looked for among ASCII bytes only");

// The table's own copies, here, so that the loop reaches them directly. `pairRows` has one
// more row, of no characters, that every byte but a lead byte points at: the next two bytes
// are looked up as a pair first, as Japanese text mostly is, and only where that fails is the
// first byte read alone.
constexpr auto single = table::single;
constexpr std::size_t noRow = table::pairs.size();
constexpr auto pairRows = [] {
    std::array<std::array<char16_t, 256>, noRow + 1> rows{};
    for (std::size_t row = 0; row < noRow; ++row)
        rows[row] = table::pairs[row];
    rows[noRow].fill(table::noCharacter);
    return rows;
}();
constexpr auto rowOf = [] {
    std::array<std::uint8_t, 256> rows{};
    for (unsigned byte = 0; byte < 256; ++byte)
        rows[byte] = single[byte] == table::noCharacter ? table::leadRow[byte] : noRow;
    return rows;
}();

// Eight bytes as one word, the first byte lowest whatever the machine's byte order.
std::uint64_t wordAt(const unsigned char *bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::big) {
        std::uint64_t reversed = 0;
        for (unsigned i = 0; i < 8; ++i)
            reversed |= (word >> (8 * i) & 0xFF) << (56 - 8 * i);
        return reversed;
    }
    return word;
}

constexpr std::uint64_t everyByte(unsigned char byte) { return 0x0101010101010101u * byte; }
constexpr std::uint64_t highBits = everyByte(0x80);
constexpr std::uint64_t lowBits = everyByte(0x7F);

// The high bit of every byte of `word` that is `byte`. No carry crosses from one byte into the
// next, so each byte is told apart exactly.
constexpr std::uint64_t bytesEqual(std::uint64_t word, unsigned char byte) {
    const std::uint64_t x = word ^ everyByte(byte);
    return ~(((x & lowBits) + lowBits) | x | lowBits);
}

// The separators among the units from `at` on, which are the bytes of `word` whose high bits
// `ascii` holds. Every CR and LF ends a line but the LF of a CR LF, which may stand across two
// words.
void findSeparatorsInWord(const char16_t *begin, const char16_t *at, std::uint64_t word,
                          std::uint64_t ascii, TextSeparators &separators) {
    const std::uint64_t returns = bytesEqual(word, '\r') & ascii;
    const std::uint64_t feeds = bytesEqual(word, '\n') & ascii;
    std::uint64_t found = (bytesEqual(word, ',') & ascii) | returns | feeds;
    if (found == 0)
        return;
    if ((returns | feeds) != 0) {
        const bool feedAfterReturn = (feeds & 0x80) != 0 && at > begin && at[-1] == u'\r';
        separators.lineEnds += std::popcount(returns) + std::popcount(feeds) -
                               std::popcount(feeds & returns << 8) - int{feedAfterReturn};
    }
    const qsizetype base = at - begin;
    for (; found != 0; found &= found - 1)
        separators.positions.push_back(base + std::countr_zero(found) / 8);
}

// The same for one unit, from the byte `byte`.
void noteSeparatorByte(const char16_t *begin, const char16_t *at, unsigned char byte,
                       TextSeparators &separators) {
    if (!isSeparator(byte))
        return;
    separators.positions.push_back(at - begin);
    separators.lineEnds += int{byte != ','} - int{byte == '\n' && at > begin && at[-1] == u'\r'};
}

// Eight ASCII bytes as eight units.
void widen(const unsigned char *in, char16_t *out) {
    char16_t units[8];
    for (unsigned i = 0; i < 8; ++i)
        units[i] = in[i];
    std::memcpy(out, units, sizeof units);
}

// ASCII from `in` on, up to the first byte from 0x80 on; moves `in` and `out` past it.
template <bool recordSeparators>
void decodeAscii(const unsigned char *&in, const unsigned char *const end, char16_t *const begin,
                 char16_t *&out, TextSeparators *separators) {
    if (end - in >= 2 && in[1] >= 0x80) {
        // A lone ASCII byte between characters of two bytes, as the commas between Japanese
        // fields mostly are, costs less alone than in a word.
        *out = *in;
        if constexpr (recordSeparators)
            noteSeparatorByte(begin, out, *in, *separators);
        ++in;
        ++out;
        return;
    }
    // Eight bytes at once. Writing all eight is safe: the text has room for a unit per byte.
    while (end - in >= 8) {
        const std::uint64_t word = wordAt(in);
        const std::uint64_t high = word & highBits;
        widen(in, out);
        if constexpr (recordSeparators)
            // The bits below the first byte from 0x80 on; all where there is none.
            findSeparatorsInWord(begin, out, word, (high & (0 - high)) - 1, *separators);
        const int ascii = std::countr_zero(high) / 8;
        in += ascii;
        out += ascii;
        if (ascii < 8)
            return;
    }
    // The last few one by one.
    for (; in < end && *in < 0x80; ++in, ++out) {
        *out = *in;
        if constexpr (recordSeparators)
            noteSeparatorByte(begin, out, *in, *separators);
    }
}

// Bytes from 0x80 on, up to the next ASCII byte: each the lead byte of a pair, a character
// alone, or U+FFFD where the pair makes no character or is cut off at the end. Moves `in` and
// `out` past them.
void decodeWide(const unsigned char *&in, const unsigned char *const end, char16_t *&out) {
    const unsigned char *const last = end - 1;
    for (; in < last; ++out) {
        const char16_t pair = pairRows[rowOf[in[0]]][in[1]];
        if (pair != table::noCharacter) {
            *out = pair;
            in += 2;
            continue;
        }
        if (*in < 0x80)
            return;
        const char16_t alone = single[*in++];
        *out = alone != table::noCharacter ? alone : replacementCharacter;
    }
    if (in == last && *in >= 0x80) {
        const char16_t alone = single[*in++];
        *out++ = alone != table::noCharacter ? alone : replacementCharacter;
    }
}

// Decodes from bytes to units, recording the separators of the units it writes; returns the end of
// the units written.
template <bool recordSeparators>
char16_t *decodeBytes(const unsigned char *in, const unsigned char *const end,
                      char16_t *const begin, TextSeparators *separators) {
    char16_t *out = begin;
    while (in < end) {
        if (*in < 0x80)
            decodeAscii<recordSeparators>(in, end, begin, out, separators);
        decodeWide(in, end, out);
    }
    return out;
}

template <bool recordSeparators>
QString previousDecode(QByteArrayView bytes, TextSeparators *separators) {
    // Every character takes at least one byte and is one UTF-16 unit, and a bad byte becomes
    // one unit, so the text never has more units than the input has bytes.
    QString text(bytes.size(), Qt::Uninitialized);
    auto *const begin = reinterpret_cast<char16_t *>(text.data());
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    char16_t *const end = decodeBytes<recordSeparators>(in, in + bytes.size(), begin, separators);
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

// Code page 932 decoding through the table that the build made from the system's iconv. It does
// what iconv does, including where it fails: a byte that neither is a character nor begins one
// with the byte after it becomes U+FFFD alone, and decoding goes on at the next byte.
//
// Card files change between ASCII and Japanese every few bytes, and a decoder that branches on
// each change spends its time in mispredicted branches. On processors with AVX2 the text is
// taken 32 bytes a step with no branch that depends on the text: which bytes begin a character
// is found from the lead bytes' positions as bit masks, every byte is looked up with the byte
// after it in one table, and the units of the bytes that begin a character are kept.
#include "platform/text_file.h"

#include "platform/cp932_table_data.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define MIPORA_CP932_AVX2 1
#endif

namespace {

namespace table = cp932::table;

constexpr char16_t replacementCharacter = 0xFFFD;

constexpr bool isSeparator(char16_t c) { return c == u',' || c == u'\r' || c == u'\n'; }

// Lead bytes as the blocks find them, by range rather than through the table.
constexpr bool isLeadByte(unsigned byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// What the decoders below rely on, checked on the table that iconv gave.
constexpr bool leadBytesAreTheRanges() {
    for (unsigned b = 0; b < 256; ++b)
        if ((table::single[b] == table::noCharacter) != isLeadByte(b))
            return false;
    return true;
}
constexpr bool asciiIsItself() {
    for (unsigned b = 0; b < 0x80; ++b)
        if (table::single[b] != b)
            return false;
    return true;
}
// Separators are looked for among ASCII bytes only, and no separator is the second byte of a pair.
constexpr bool separatorsAreAsciiAlone() {
    for (unsigned b = 0x80; b < 0x100; ++b)
        if (isSeparator(table::single[b]))
            return false;
    for (const auto &row : table::pairs)
        for (unsigned trail = 0; trail < 256; ++trail)
            if (isSeparator(row[trail]) ||
                (isSeparator(static_cast<char16_t>(trail)) && row[trail] != table::noCharacter))
                return false;
    return true;
}
static_assert(leadBytesAreTheRanges(), "the lead bytes are 81..9F and E0..FC");
static_assert(asciiIsItself(), "ASCII bytes decode to themselves");
static_assert(separatorsAreAsciiAlone(), "separators are ASCII bytes that begin a character");

// What each byte makes with the byte after it, at [first << 8 | second]: the pair's character
// after a lead byte (noCharacter where the pair makes none), the first byte's own character
// after any other byte. One more unit, as the blocks read two units at each place.
constexpr auto units = [] {
    std::array<char16_t, 0x10000 + 1> all{};
    for (unsigned first = 0; first < 256; ++first)
        for (unsigned second = 0; second < 256; ++second)
            all[first << 8 | second] = isLeadByte(first)
                                           ? table::pairs[table::leadRow[first]][second]
                                           : table::single[first];
    return all;
}();

void noteSeparatorUnit(const char16_t *begin, const char16_t *at, TextSeparators &separators) {
    if (!isSeparator(*at))
        return;
    separators.positions.push_back(at - begin);
    separators.lineEnds += int{*at != u','} - int{*at == u'\n' && at > begin && at[-1] == u'\r'};
}

// One character from `in` on: a byte alone, a pair, or U+FFFD for a byte that begins nothing
// (a pair cut off at the end too). Moves `in` and `out` past it.
template <bool recordSeparators>
void decodeCharacter(const unsigned char *&in, const unsigned char *const end,
                     char16_t *const begin, char16_t *&out, TextSeparators *separators) {
    const unsigned first = in[0];
    const unsigned second = end - in >= 2 ? in[1] : 0;
    const char16_t unit = units[first << 8 | second];
    const bool pair = unit != table::noCharacter && isLeadByte(first);
    *out = unit != table::noCharacter ? unit : replacementCharacter;
    if constexpr (recordSeparators)
        noteSeparatorUnit(begin, out, *separators);
    ++out;
    in += pair ? 2 : 1;
}

#if defined(MIPORA_CP932_AVX2)

// For each byte mask of eight units, the shuffle that moves the units the mask sets to the front
// and zeroes the rest.
constexpr auto keepShuffles = [] {
    std::array<std::array<std::uint8_t, 16>, 256> shuffles{};
    for (unsigned mask = 0; mask < 256; ++mask) {
        size_t kept = 0;
        for (unsigned unit = 0; unit < 8; ++unit)
            if ((mask >> unit & 1) != 0) {
                shuffles[mask][2 * kept] = static_cast<std::uint8_t>(2 * unit);
                shuffles[mask][2 * kept + 1] = static_cast<std::uint8_t>(2 * unit + 1);
                ++kept;
            }
        for (; kept < 8; ++kept)
            shuffles[mask][2 * kept] = shuffles[mask][2 * kept + 1] = 0x80;
    }
    return shuffles;
}();

// The lead bytes among the candidates `leads` (bytes in the lead ranges): in a run of them,
// the first is a lead byte, the second its pair's second byte, and so on. A run that begins at
// an even place leads at the even places; the carry of adding its first bit clears it, which
// tells the runs apart.
constexpr std::uint32_t leadBytesOf(std::uint32_t leads) {
    constexpr std::uint32_t even = 0x55555555u;
    const std::uint32_t runStarts = leads & ~(leads << 1);
    const std::uint32_t oddRuns = (leads + (runStarts & even)) & leads;
    return ((leads & ~oddRuns) & even) | (oddRuns & ~even);
}

// Where `bytes` lie in low..high.
#define MIPORA_AVX2 __attribute__((target("avx2,popcnt"), always_inline)) inline
MIPORA_AVX2 __m256i inRange(__m256i bytes, unsigned char low, unsigned char high) {
    const __m256i offset = _mm256_sub_epi8(bytes, _mm256_set1_epi8(static_cast<char>(low)));
    const __m256i most = _mm256_set1_epi8(static_cast<char>(high - low));
    return _mm256_cmpeq_epi8(_mm256_min_epu8(offset, most), offset);
}

MIPORA_AVX2 std::uint32_t leadRangeMask(__m256i bytes) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(
        _mm256_or_si256(inRange(bytes, 0x81, 0x9F), inRange(bytes, 0xE0, 0xFC))));
}

MIPORA_AVX2 std::uint32_t bytesEqual(__m256i bytes, char c) {
    return static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(c))));
}

// The units of sixteen places from their table indexes, in 16-bit lanes: the even places
// looked up in one gather, the odd ones in another. A gather reads 32 bits at each index, of
// which the first unit is the one looked up.
MIPORA_AVX2 __m256i lookUp(__m256i indexes) {
    const auto *all = reinterpret_cast<const int *>(units.data());
    const __m256i even =
        _mm256_i32gather_epi32(all, _mm256_and_si256(indexes, _mm256_set1_epi32(0xFFFF)), 2);
    const __m256i odd = _mm256_i32gather_epi32(all, _mm256_srli_epi32(indexes, 16), 2);
    return _mm256_blend_epi16(even, _mm256_slli_epi32(odd, 16), 0xAA);
}

// The shuffles that keep the places `low` of the lower eight units and `high` of the upper.
MIPORA_AVX2 __m256i keepShuffle(unsigned low, unsigned high) {
    const auto shuffle = [](unsigned keep) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i *>(keepShuffles[keep].data()));
    };
    return _mm256_inserti128_si256(_mm256_castsi128_si256(shuffle(low)), shuffle(high), 1);
}

MIPORA_AVX2 void write(__m128i kept, unsigned keep, char16_t *&out) {
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out), kept);
    out += std::popcount(keep);
}

// The text positions of the block's separators, the bytes set in `separatorBits`, written at `to`,
// given which bytes begin a character: a block at `base` has as many units before a byte as
// characters begin before it. Returns how many there are. The first four are written whether there
// are as many or not, which spares most blocks a branch on their count: `to` has room for 32.
MIPORA_AVX2 size_t writePositions(std::uint32_t separatorBits, std::uint32_t starts, qsizetype base,
                                  qsizetype *to) {
    const auto count = static_cast<size_t>(std::popcount(separatorBits));
    for (size_t i = 0; i < 4; ++i, separatorBits &= separatorBits - 1)
        to[i] = base + std::popcount(starts & ((separatorBits & (0 - separatorBits)) - 1));
    for (size_t i = 4; i < count; ++i, separatorBits &= separatorBits - 1)
        to[i] = base + std::popcount(starts & ((separatorBits & (0 - separatorBits)) - 1));
    return count;
}

// 32 bytes a step while one more byte follows them; the rest is left to `decodeCharacter`.
template <bool recordSeparators>
__attribute__((target("avx2,popcnt"))) void
decodeBlocks(const unsigned char *&in, const unsigned char *const end, char16_t *const begin,
             char16_t *&out, TextSeparators *separators) {
    const __m256i none = _mm256_set1_epi16(static_cast<short>(table::noCharacter));
    // 1 where the block's first byte is the second of a pair begun in the block before.
    std::uint32_t carried = 0;
    // The separators are written into room made ahead, not appended one by one: `positions` holds
    // `filled` of them and room beyond, taken off when the blocks are done.
    std::vector<qsizetype> *const positions = recordSeparators ? &separators->positions : nullptr;
    size_t filled = 0;
    if constexpr (recordSeparators)
        filled = positions->size();
    while (end - in > 32) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(in));
        const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(in + 1));
        // Each place's table index, its byte and the byte after it; the places come in the
        // order the unpacking gives: 0-7 and 16-23, then 8-15 and 24-31.
        const __m256i unitsA = lookUp(_mm256_unpacklo_epi8(next, bytes));
        const __m256i unitsB = lookUp(_mm256_unpackhi_epi8(next, bytes));

        const std::uint32_t leads = leadBytesOf(leadRangeMask(bytes) & ~carried);
        const std::uint32_t starts = ~(leads << 1 | carried);
        const unsigned keep0 = starts & 0xFF, keep1 = starts >> 8 & 0xFF;
        const unsigned keep2 = starts >> 16 & 0xFF, keep3 = starts >> 24;
        const __m256i keptA = _mm256_shuffle_epi8(unitsA, keepShuffle(keep0, keep2));
        const __m256i keptB = _mm256_shuffle_epi8(unitsB, keepShuffle(keep1, keep3));
        char16_t *const blockOut = out;
        write(_mm256_castsi256_si128(keptA), keep0, out);
        write(_mm256_castsi256_si128(keptB), keep1, out);
        write(_mm256_extracti128_si256(keptA, 1), keep2, out);
        write(_mm256_extracti128_si256(keptB, 1), keep3, out);
        // Kept places hold units, the rest zeroes: noCharacter only where a pair makes none.
        const __m256i failed =
            _mm256_or_si256(_mm256_cmpeq_epi16(keptA, none), _mm256_cmpeq_epi16(keptB, none));
        if (_mm256_movemask_epi8(failed) != 0) {
            // A lead byte before a byte it makes no pair with: this block one character a step.
            out = blockOut;
            const unsigned char *const blockEnd = in + 32;
            in += carried;
            if constexpr (recordSeparators)
                positions->resize(filled);
            while (in < blockEnd)
                decodeCharacter<recordSeparators>(in, end, begin, out, separators);
            if constexpr (recordSeparators)
                filled = positions->size();
            carried = static_cast<std::uint32_t>(in - blockEnd);
            in = blockEnd;
            continue;
        }
        if constexpr (recordSeparators) {
            const std::uint32_t returns = bytesEqual(bytes, '\r');
            const std::uint32_t feeds = bytesEqual(bytes, '\n');
            const bool returnBefore = blockOut > begin && blockOut[-1] == u'\r';
            separators->lineEnds +=
                std::popcount(returns) + std::popcount(feeds) -
                std::popcount(feeds & (returns << 1 | std::uint32_t{returnBefore}));
            // Made in steps within the room reserved, beyond it as the vector grows.
            if (positions->size() - filled < 32)
                positions->resize(
                    std::min(filled + 4096, std::max(positions->capacity(), filled + 32)));
            filled += writePositions(bytesEqual(bytes, ',') | returns | feeds, starts,
                                     blockOut - begin, positions->data() + filled);
        }
        carried = leads >> 31;
        in += 32;
    }
    if constexpr (recordSeparators)
        positions->resize(filled);
    in += carried;
}

const bool hasAvx2 = __builtin_cpu_supports("avx2");

#endif

// Decodes from bytes to units, recording the separators of the units it writes; returns the end of
// the units written.
template <bool recordSeparators>
char16_t *decodeBytes(const unsigned char *in, const unsigned char *const end,
                      char16_t *const begin, TextSeparators *separators) {
    char16_t *out = begin;
#if defined(MIPORA_CP932_AVX2)
    if (hasAvx2)
        decodeBlocks<recordSeparators>(in, end, begin, out, separators);
#endif
    while (in < end)
        decodeCharacter<recordSeparators>(in, end, begin, out, separators);
    return out;
}

template <bool recordSeparators>
QString decodeThroughTable(QByteArrayView bytes, TextSeparators *separators) {
    // Every character takes at least one byte and is one UTF-16 unit, and a bad byte becomes
    // one unit, so the text never has more units than the input has bytes. A block writes up
    // to eight units past its last, within the room of the bytes after it.
    QString text(bytes.size(), Qt::Uninitialized);
    auto *const begin = reinterpret_cast<char16_t *>(text.data());
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    char16_t *const end = decodeBytes<recordSeparators>(in, in + bytes.size(), begin, separators);
    text.truncate(end - begin);
    // Two bytes often make one character: give back the room that was not needed.
    text.squeeze();
    return text;
}

} // namespace

namespace cp932 {

QString decode(QByteArrayView bytes) { return decodeThroughTable<false>(bytes, nullptr); }

QString decode(QByteArrayView bytes, TextSeparators &separators) {
    separators = {};
    // Room for a separator in every eighth byte, about what card files have, so that the separators
    // are seldom copied while they grow: room that is not written takes no memory.
    separators.positions.reserve(static_cast<size_t>(bytes.size() / 8));
    return decodeThroughTable<true>(bytes, &separators);
}

} // namespace cp932

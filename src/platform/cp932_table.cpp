// Code page 932 decoding through the table that the build made from the system's iconv. It does
// what iconv does, including where it fails: a byte that neither is a character nor begins one
// with the byte after it becomes U+FFFD alone, and decoding goes on at the next byte.
#include "platform/text_file.h"

#include "platform/cp932_table_data.h"

#include <algorithm>
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

namespace table = cp932::table;

constexpr char16_t replacementCharacter = 0xFFFD;

constexpr bool isMark(char16_t c) { return c == u',' || c == u'\r' || c == u'\n'; }

// What the fast paths below rely on, checked on the table that iconv gave.
constexpr bool asciiIsItself() {
    for (unsigned b = 0; b < 0x80; ++b)
        if (table::single[b] != b)
            return false;
    return true;
}
constexpr bool marksAreAscii() {
    for (unsigned b = 0x80; b < 0x100; ++b)
        if (isMark(table::single[b]))
            return false;
    for (const auto &row : table::pairs)
        if (std::any_of(row.cbegin(), row.cend(), isMark))
            return false;
    return true;
}
static_assert(asciiIsItself(), "ASCII bytes are copied as they are");
static_assert(marksAreAscii(), "marks are looked for among ASCII bytes only");

// Decodes from bytes to units, recording the marks of the units it writes.
template <bool recordMarks> class TableDecoder {
public:
    TableDecoder(const unsigned char *in, const unsigned char *end, char16_t *out, TextMarks *marks)
        : in(in), end(end), begin(out), out(out), marks(marks) {}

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
    void mark(const char16_t *at, unsigned found) {
        const qsizetype base = at - begin;
        for (; found != 0; found &= found - 1) {
            const qsizetype position = base + std::countr_zero(found);
            marks->positions.push_back(position);
            // Every CR and LF ends a line but the LF of a CR LF.
            const char16_t c = begin[position];
            marks->lineEnds += static_cast<qsizetype>(c != u',') -
                               static_cast<qsizetype>((c == u'\n') & (position == lastReturn + 1));
            lastReturn = c == u'\r' ? position : lastReturn;
        }
    }

    void decodeAscii() {
        *out = static_cast<char16_t>(*in++);
        if constexpr (recordMarks)
            if (isMark(*out))
                mark(out, 1);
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
        if constexpr (recordMarks) {
            const auto equal = [&bytes](char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); };
            const __m128i marked = _mm_or_si128(equal(','), _mm_or_si128(equal('\r'), equal('\n')));
            mark(out, static_cast<unsigned>(_mm_movemask_epi8(marked)) & ((1u << ascii) - 1));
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
    TextMarks *const marks;
    qsizetype lastReturn = -2;
};

template <bool recordMarks> QString decodeThroughTable(QByteArrayView bytes, TextMarks *marks) {
    // Every character takes at least one byte and is one UTF-16 unit, and a bad byte becomes
    // one unit, so the text never has more units than the input has bytes.
    QString text(bytes.size(), Qt::Uninitialized);
    auto *const begin = reinterpret_cast<char16_t *>(text.data());
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    char16_t *const end = TableDecoder<recordMarks>(in, in + bytes.size(), begin, marks).run();
    text.truncate(end - begin);
    // Two bytes often make one character: give back the room that was not needed.
    text.squeeze();
    return text;
}

} // namespace

namespace cp932 {

QString decode(QByteArrayView bytes) { return decodeThroughTable<false>(bytes, nullptr); }

QString decode(QByteArrayView bytes, TextMarks &marks) {
    marks = {};
    // Room for a mark in every eighth byte, about what card files have, so that the marks are
    // seldom copied while they grow: room that is not written takes no memory.
    marks.positions.reserve(static_cast<size_t>(bytes.size() / 8));
    return decodeThroughTable<true>(bytes, &marks);
}

} // namespace cp932

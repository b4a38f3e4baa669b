#include "platform/text_file.h"

#include "platform/cp932_table_data.h"
#include "platform/file_names.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iconv.h>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A character iconv does not write may still be one that a single byte decodes to: the bytes
// Microsoft's code page 932 table gives characters and glibc's iconv leaves undefined (0x80,
// 0xA0, 0xFD to 0xFF), which the decoding table reads as their characters. They are written
// back as the same bytes.
std::optional<char> byteOfCharacter(char16_t character) {
    // A byte that decodes to no character alone is not the way back to one.
    if (character == u'\uFFFD' || character == cp932::table::noCharacter)
        return std::nullopt;
    for (unsigned byte = 0x80; byte < cp932::table::single.size(); ++byte)
        if (cp932::table::single[byte] == character)
            return static_cast<char>(byte);
    return std::nullopt;
}

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr const char *utf16Name = "UTF-16LE";
#else
constexpr const char *utf16Name = "UTF-16BE";
#endif

class Converter {
public:
    Converter(const char *to, const char *from) : handle(iconv_open(to, from)) {
        // iconv tells a failure by this value.
        Q_ASSERT(handle != reinterpret_cast<iconv_t>(-1)); // NOLINT(performance-no-int-to-ptr)
    }
    ~Converter() { iconv_close(handle); }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // Returns false at a sequence that does not convert, with `in` left pointing at it.
    bool convert(char *&in, size_t &inLeft, char *&out, size_t &outLeft) {
        return iconv(handle, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1);
    }

private:
    iconv_t handle;
};

bool isLineBreak(unsigned c) { return c == '\n' || c == '\r'; }

// Calls `piece(start, end, ascii)` for runs of whole lines, merging neighbouring lines that
// are not plain ASCII: ASCII needs no conversion, and the rest goes to iconv in few calls.
// A line break never stands inside a code page 932 character, so no character is cut.
template <typename Unit, typename Piece>
void forEachRun(const Unit *data, qsizetype size, Piece piece) {
    qsizetype pending = -1;
    qsizetype pos = 0;
    while (pos < size) {
        bool ascii = true;
        qsizetype end = pos;
        while (end < size) {
            const auto c = static_cast<unsigned>(data[end++]);
            ascii = ascii && c < 0x80;
            if (isLineBreak(c))
                break;
        }
        if (!ascii) {
            if (pending < 0)
                pending = pos;
        } else {
            if (pending >= 0)
                piece(pending, pos, false);
            pending = -1;
            piece(pos, end, true);
        }
        pos = end;
    }
    if (pending >= 0)
        piece(pending, size, false);
}

// Characters that do not convert are written as their override bytes; false at one that has
// none. `out` needs room for two bytes a character.
bool encodeWithIconv(Converter &converter, const char16_t *characters, qsizetype size, char *&out) {
    char *in = const_cast<char *>(reinterpret_cast<const char *>(characters));
    auto inLeft = static_cast<size_t>(size) * sizeof(char16_t);
    size_t outLeft = inLeft;
    while (!converter.convert(in, inLeft, out, outLeft)) {
        char16_t character;
        std::memcpy(&character, in, sizeof character);
        const std::optional<char> byte = byteOfCharacter(character);
        if (!byte || outLeft == 0)
            return false;
        *out++ = *byte;
        --outLeft;
        in += sizeof character;
        inLeft -= sizeof character;
    }
    return true;
}

} // namespace

namespace cp932 {

std::optional<QByteArray> encode(QStringView text) {
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    char *out = bytes.data();
    Converter converter("CP932", utf16Name);
    const char16_t *data = text.utf16();
    bool expressible = true;
    forEachRun(data, text.size(), [&](qsizetype start, qsizetype end, bool ascii) {
        if (!expressible)
            return;
        if (ascii) {
            for (qsizetype i = start; i < end; ++i)
                *out++ = static_cast<char>(data[i]);
            return;
        }
        char *const pieceStart = out;
        // iconv also maps some characters one way only (U+301C and U+00A5 to bytes that
        // read back as U+FF5E and a backslash) without reporting it: such text has no form.
        expressible =
            encodeWithIconv(converter, data + start, end - start, out) &&
            decode(QByteArrayView(pieceStart, out - pieceStart)) == text.sliced(start, end - start);
    });
    if (!expressible)
        return std::nullopt;
    bytes.truncate(out - bytes.data());
    return bytes;
}

} // namespace cp932

namespace {
// Bytes that code page 932 reads as half-width katakana: the only non-ASCII bytes that valid
// UTF-8 and code page 932 text can both be made of.
bool isKatakanaByte(unsigned char byte) { return byte >= 0xA1 && byte <= 0xDF; }

// Valid UTF-8, unless its non-ASCII bytes could all be half-width katakana in code page 932:
// then only when every character of it lies in U+00A0..U+017F.
bool readsAsUtf8(QByteArrayView bytes) {
    // The toolkit's test is strict: shortest forms only, no surrogates, nothing above
    // U+10FFFF, no sequence cut off at the end. So every lead byte has its trail bytes.
    if (!bytes.isValidUtf8())
        return false;
    bool latinPairsOnly = true;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80)
            continue;
        // A lead of three or four bytes (0xE0 on) is no katakana byte either.
        if (!isKatakanaByte(lead))
            return true;
        const auto trail = static_cast<unsigned char>(bytes[++i]);
        if (!isKatakanaByte(trail))
            return true;
        const unsigned character = (lead & 0x1Fu) << 6 | (trail & 0x3Fu);
        latinPairsOnly = latinPairsOnly && character >= 0xA0 && character <= 0x17F;
    }
    return latinPairsOnly;
}
} // namespace

QString decodeText(QByteArrayView bytes, std::optional<TextSeparators> *separators) {
    if (bytes.startsWith(utf8ByteOrderMark))
        return QString::fromUtf8(bytes.sliced(utf8ByteOrderMark.size()));
    if (readsAsUtf8(bytes))
        return QString::fromUtf8(bytes);
    if (!separators)
        return cp932::decode(bytes);
    return cp932::decode(bytes, separators->emplace());
}

TextSeparators findTextSeparators(QStringView text) {
    TextSeparators separators;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c != u',' && c != u'\r' && c != u'\n')
            continue;
        separators.positions.push_back(i);
        if (c == u'\r' || (c == u'\n' && (i == 0 || text[i - 1] != u'\r')))
            ++separators.lineEnds;
    }
    return separators;
}

std::optional<QString> withoutLastCharacters(QStringView text, qsizetype count) {
    qsizetype end = text.size();
    for (; count > 0 && end > 0; --count) {
        --end;
        if (end > 0 && text[end].isLowSurrogate() && text[end - 1].isHighSurrogate())
            --end;
    }
    if (count > 0)
        return std::nullopt;
    return text.first(end).toString();
}

std::optional<QStringView> LineReader::next() {
    const qsizetype size = text.size();
    const qsizetype start = position;
    if (start >= size)
        return std::nullopt;
    for (qsizetype i = start; i < size; ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r') {
            position = i + 1 < size && text[i + 1] == u'\n' ? i + 2 : i + 1;
            return text.sliced(start, i - start);
        }
        if (c == u'\n') {
            position = i + 1;
            return text.sliced(start, i - start);
        }
    }
    position = size;
    return text.sliced(start);
}

QList<QStringView> splitLines(QStringView text) {
    QList<QStringView> lines;
    LineReader reader(text);
    while (const std::optional<QStringView> line = reader.next())
        lines.append(*line);
    return lines;
}

namespace {
// What one read gave: its count of bytes, 0 at the end, -1 at an error.
ssize_t readSome(int descriptor, char *into, qsizetype room) {
    ssize_t read = 0;
    do
        read = ::read(descriptor, into, static_cast<size_t>(room));
    while (read < 0 && errno == EINTR);
    return read;
}

// Fills `bytes`, sized for what the file held when it was looked at, then reads on should it
// have grown since, up to one byte past `largest`. False at a read error.
bool readToEnd(int descriptor, QByteArray &bytes, qint64 largest) {
    for (qsizetype filled = 0; filled < bytes.size();) {
        const ssize_t read = readSome(descriptor, bytes.data() + filled, bytes.size() - filled);
        if (read <= 0) {
            bytes.truncate(filled);
            return read == 0;
        }
        filled += read;
    }
    std::array<char, 4096> more{};
    while (bytes.size() <= largest) {
        const ssize_t read = readSome(descriptor, more.data(), more.size());
        if (read <= 0)
            return read == 0;
        bytes.append(more.data(), read);
    }
    return true;
}
} // namespace

FileBytes readFileBytes(const QString &path, qint64 largest) {
    const QByteArray name = encodeFileName(path);
    // Looked at before it is opened: opening a pipe would wait for a writer.
    struct stat status {};
    if (name.isEmpty() || ::stat(name.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    if (status.st_size > largest)
        return {.bytes = std::nullopt, .tooLarge = true};
    // Without waiting, should something other than a file have taken its place since.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0)
        return {};
    FileBytes read;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        // Sized once from the file's length rather than grown while reading.
        QByteArray bytes(static_cast<qsizetype>(std::min<qint64>(status.st_size, largest)),
                         Qt::Uninitialized);
        if (readToEnd(descriptor, bytes, largest)) {
            read.tooLarge = bytes.size() > largest;
            if (!read.tooLarge)
                read.bytes = std::move(bytes);
        }
    }
    ::close(descriptor);
    return read;
}

std::optional<QByteArray> readFileBytes(const QString &path) {
    return readFileBytes(path, std::numeric_limits<qint64>::max() - 1).bytes;
}

QByteArray encodeLines(const QStringList &lines) {
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    if (std::optional<QByteArray> bytes = cp932::encode(text))
        return *bytes;
    return utf8ByteOrderMark.toByteArray() + text.toUtf8();
}

bool writeAll(QIODevice &device, QByteArrayView bytes) {
    return device.write(bytes.data(), bytes.size()) == bytes.size();
}

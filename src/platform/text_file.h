#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

class QIODevice;

// Where the lines of a text end and its commas stand, so that a reader of lines and fields
// walks these instead of the text.
struct TextSeparators {
    // The positions of the text's CR, LF and comma characters, in text order.
    std::vector<qsizetype> positions;
    // How many lines end in the text at CR LF, at a lone CR or at a lone LF.
    qsizetype lineEnds = 0;
};

TextSeparators findTextSeparators(QStringView text);

// Code page 932 as glibc's iconv has it: Microsoft's table exactly, which Qt's own Shift_JIS
// codec does not give, and the five single bytes 80, A0, FD, FE and FF as the system code page
// reads them. Decoding goes through a table made from iconv when the program is built.
namespace cp932 {
// A byte sequence that does not decode becomes U+FFFD; the rest of the text survives.
QString decode(QByteArrayView bytes);
// The same text, with its separators found in the same pass.
QString decode(QByteArrayView bytes, TextSeparators &separators);
// Empty when some character has no code page 932 form that reads back as itself.
std::optional<QByteArray> encode(QStringView text);
} // namespace cp932

// Card files and view settings files come from any editor. A byte-order mark makes UTF-8.
// Without one, valid UTF-8 is UTF-8, unless every one of its non-ASCII bytes lies in 0xA1..0xDF:
// such text is as well half-width katakana in code page 932 ("ﾈｺ" has the bytes of "Ⱥ"), and
// it is UTF-8 only when every character lies in U+00A0..U+017F (accented Latin letters, "¿",
// "¡"). Everything else is code page 932.
// Where the text is code page 932 and `separators` is given, it receives the text's separators,
// found while decoding; for UTF-8 it stays empty.
QString decodeText(QByteArrayView bytes, std::optional<TextSeparators> *separators = nullptr);

// `text` less its last `count` characters, where a character beyond 16 bits (a surrogate pair)
// counts as one: a name is never cut inside one. Nothing when it has fewer characters.
std::optional<QString> withoutLastCharacters(QStringView text, qsizetype count);

// Walks the lines of `text`, which must outlive the reader and the views it gives. A line ends
// at CR LF, a lone CR or a lone LF; a line end after the last line gives no empty line of its
// own.
class LineReader {
public:
    explicit LineReader(QStringView text) : text(text) {}
    // The next line, or nothing after the last one.
    std::optional<QStringView> next();

private:
    QStringView text;
    qsizetype position = 0;
};

// All lines at once, where a list is wanted more than the memory it takes.
QList<QStringView> splitLines(QStringView text);

// Empty when the path names no regular file, cannot be opened or cannot be read; a folder,
// a device or a pipe is refused rather than read.
std::optional<QByteArray> readFileBytes(const QString &path);

struct FileBytes {
    std::optional<QByteArray> bytes;
    // Set instead of the bytes when the file holds more than was asked for.
    bool tooLarge = false;
};

// The same, for a file of at most `largest` bytes: a larger one is not read at all.
FileBytes readFileBytes(const QString &path, qint64 largest);

inline constexpr QByteArrayView utf8ByteOrderMark{"\xEF\xBB\xBF"};

// Every line followed by CR LF, the last one too. Code page 932 when every line has that form,
// otherwise UTF-8 with a byte-order mark, so nothing the user set is lost.
QByteArray encodeLines(const QStringList &lines);

// False unless every byte was written.
bool writeAll(QIODevice &device, QByteArrayView bytes);

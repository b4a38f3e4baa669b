/*
 * Converts file names between raw bytes and QString without loss: decoding turns each byte outside
 * valid UTF-8 into an escape, and encoding turns escapes back while converting the text between
 * them as UTF-8.
 */
#include "platform/file_names.h"

namespace {
constexpr char16_t escapeBase = 0xDC00;

// The length of the UTF-8 sequence that starts `bytes`, or 0 where none does.
qsizetype sequenceLength(QByteArrayView bytes) {
    // The caller must pass at least one byte.
    const auto lead = static_cast<unsigned char>(bytes.front());
    const qsizetype length = lead < 0x80   ? 1
                             : lead < 0xC2 ? 0
                             : lead < 0xE0 ? 2
                             : lead < 0xF0 ? 3
                             : lead < 0xF5 ? 4
                                           : 0;
    // The toolkit's test is strict: no overlong form, no surrogate, nothing above U+10FFFF.
    return length != 0 && length <= bytes.size() && bytes.first(length).isValidUtf8() ? length : 0;
}

// A unit after a high surrogate is half of a real character, not an escape: U+1F480 is stored as
// D83D DC80.
bool isEscape(QStringView name, qsizetype i) {
    const char16_t unit = name[i].unicode();
    return unit >= escapeBase + 0x80 && unit <= escapeBase + 0xFF &&
           (i == 0 || !name[i - 1].isHighSurrogate());
}
} // namespace

QString decodeFileName(QByteArrayView bytes) {
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    QString name;
    while (!bytes.isEmpty()) {
        const qsizetype length = sequenceLength(bytes);
        if (length == 0) {
            // Byte 0x83 becomes U+DC83. Only this byte is consumed, so a valid sequence starting
            // at the next one still decodes.
            name += QChar(escapeBase + static_cast<unsigned char>(bytes.front()));
            bytes = bytes.sliced(1);
            continue;
        }
        name += QString::fromUtf8(bytes.first(length));
        bytes = bytes.sliced(length);
    }
    return name;
}

QByteArray encodeFileName(QStringView name) {
    QByteArray bytes;
    qsizetype from = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!isEscape(name, i))
            continue;
        // Text from `from` up to the escape is still unwritten and must go out first.
        bytes += name.sliced(from, i - from).toUtf8();
        bytes += static_cast<char>(name[i].unicode() - escapeBase);
        from = i + 1;
    }
    return bytes + name.sliced(from).toUtf8();
}

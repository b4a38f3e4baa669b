/*
 * Decodes code page 932 through iconv straight into UTF-16 units of the machine's byte order,
 * stepping over each byte at which iconv stops and putting one substitute character in its place.
 * The conversion handle lives as long as its object.
 */
#include "support/iconv_reference.h"

#include <QtGlobal>

namespace {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr const char *utf16Name = "UTF-16LE";
#else
constexpr const char *utf16Name = "UTF-16BE";
#endif
} // namespace

IconvReference::IconvReference() : handle(iconv_open(utf16Name, "CP932")) {
    if (handle == reinterpret_cast<iconv_t>(-1))
        qFatal("iconv has no CP932");
}

IconvReference::~IconvReference() { iconv_close(handle); }

char16_t *IconvReference::decode(const char *bytes, qsizetype size, char16_t *out) {
    char *in = const_cast<char *>(bytes);
    auto inLeft = static_cast<size_t>(size);
    char *target = reinterpret_cast<char *>(out);
    size_t outLeft = inLeft * sizeof(char16_t);
    // On failure iconv has moved all four variables past what it converted, so `in` stands at the
    // refused byte. Bytes 41 FF 42 thus give U+0041, U+F8F3, U+0042. Room never runs out, as no
    // byte yields more than one unit.
    while (inLeft > 0 &&
           iconv(handle, &in, &inLeft, &target, &outLeft) == static_cast<size_t>(-1)) {
        *reinterpret_cast<char16_t *>(target) =
            systemCodePageCharacter(static_cast<unsigned char>(*in));
        target += sizeof(char16_t);
        outLeft -= sizeof(char16_t);
        ++in;
        --inLeft;
    }
    return reinterpret_cast<char16_t *>(target);
}

QString decodeWithIconv(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *const begin = reinterpret_cast<char16_t *>(text.data());
    // A double-byte character fills one unit for two bytes, so the text may end before its buffer
    // does.
    text.truncate(IconvReference().decode(bytes.data(), bytes.size(), begin) - begin);
    return text;
}

char16_t systemCodePageCharacter(unsigned char byte) {
    switch (byte) {
    case 0x80:
        return 0x0080;
    case 0xA0:
        return 0xF8F0;
    case 0xFD:
        return 0xF8F1;
    case 0xFE:
        return 0xF8F2;
    case 0xFF:
        return 0xF8F3;
    default:
        return 0xFFFD;
    }
}

#pragma once

#include <QByteArrayView>
#include <QString>

#include <iconv.h>

// Code page 932 as glibc's iconv decodes it, the reference that the program's decoder must agree
// with. Where iconv stops at a byte, that byte becomes one character and iconv goes on behind
// it: U+FFFD, or for the five single bytes 80, A0, FD, FE and FF, to which the system code
// page's own table gives characters that iconv lacks, those characters.
class IconvReference {
public:
    IconvReference();
    ~IconvReference();
    IconvReference(const IconvReference &) = delete;
    IconvReference &operator=(const IconvReference &) = delete;

    // Decodes `size` bytes to `out`, which has room for `size` units; returns the end of the
    // units written.
    char16_t *decode(const char *bytes, qsizetype size, char16_t *out);

private:
    iconv_t handle;
};

QString decodeWithIconv(QByteArrayView bytes);

// The character of the system code page that one of the five bytes stands for, U+FFFD for
// any other byte.
char16_t systemCodePageCharacter(unsigned char byte);

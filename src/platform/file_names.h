#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// File names are bytes, and not every name is UTF-8: a Windows archive unpacked without its
// code page gives names in code page 932. The toolkit reads such bytes as U+FFFD and cannot
// name the file again. These keep every byte: a name decodes as UTF-8 where it is valid, and
// each byte that is not becomes the lone surrogate U+DC80..U+DCFF, which no valid UTF-8 gives,
// so that it encodes back to the same byte.
QString decodeFileName(QByteArrayView bytes);
QByteArray encodeFileName(QStringView name);

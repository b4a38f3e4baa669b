#include "platform/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {
const char *const fontNameProperty = "fontName";

// The family as the font database spells it: substitutes come back in lower case.
QString installedFamily(const QString &name) {
    const QStringList installed = QFontDatabase::families();
    const QStringList candidates = QStringList{name} + QFont::substitutes(name);
    for (const QString &candidate : candidates) {
        const auto found =
            std::find_if(installed.cbegin(), installed.cend(), [&candidate](const QString &family) {
                return family.compare(candidate, Qt::CaseInsensitive) == 0;
            });
        if (found != installed.cend())
            return *found;
    }
    return name;
}
} // namespace

void installFontSubstitutions() {
    const QStringList gothic{QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP"),
                             QStringLiteral("Noto Sans CJK JP")};
    const QStringList proportional{QStringLiteral("IPAPGothic"),
                                   QStringLiteral("Noto Sans CJK JP")};
    QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"), gothic);
    QFont::insertSubstitutions(QStringLiteral("MS Gothic"), gothic);
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"), proportional);
    QFont::insertSubstitutions(QStringLiteral("MS PGothic"), proportional);
}

void setFontKeepingName(QWidget *widget, const QFont &font) {
    QFont drawn = font;
    drawn.setFamily(installedFamily(font.family()));
    widget->setFont(drawn);
    widget->setProperty(fontNameProperty, font.family());
}

QString fontName(const QWidget *widget) {
    const QVariant name = widget->property(fontNameProperty);
    return name.isValid() ? name.toString() : widget->font().family();
}

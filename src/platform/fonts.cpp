#include "platform/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <array>

namespace {
const char *const fontNameProperty = "fontName";

struct Substitution {
    QString name;
    QStringList substitutes; // in order of preference, spelt as the font database has them
};

const std::array<Substitution, 4> &substitutions() {
    static const QStringList gothic{QStringLiteral("IPAGothic"),
                                    QStringLiteral("Noto Sans Mono CJK JP"),
                                    QStringLiteral("Noto Sans CJK JP")};
    static const QStringList proportional{QStringLiteral("IPAPGothic"),
                                          QStringLiteral("Noto Sans CJK JP")};
    static const std::array<Substitution, 4> table{{{gothicFontName, gothic},
                                                    {QStringLiteral("MS Gothic"), gothic},
                                                    {proportionalGothicFontName, proportional},
                                                    {QStringLiteral("MS PGothic"), proportional}}};
    return table;
}

// The toolkit gives substitutes in lower case; the font dialog finds a family only as the
// database spells it, as the table does.
QString spelt(const QString &family) {
    for (const Substitution &substitution : substitutions())
        for (const QString &substitute : substitution.substitutes)
            if (substitute.compare(family, Qt::CaseInsensitive) == 0)
                return substitute;
    return family;
}

// Asks for the one family by its name: listing every family would have the database
// build a list of them all at each font a file names.
bool isInstalled(const QString &family) { return !QFontDatabase::styles(family).isEmpty(); }
} // namespace

void installFontSubstitutions() {
    for (const Substitution &substitution : substitutions())
        QFont::insertSubstitutions(substitution.name, substitution.substitutes);
}

QString drawnFamily(const QString &name) {
    if (isInstalled(name))
        return name;
    for (const QString &substitute : QFont::substitutes(name))
        if (isInstalled(substitute))
            return spelt(substitute);
    return name;
}

QString listedFamily(const QString &family) { return QFontInfo(QFont(family)).family(); }

void setFontKeepingName(QWidget *widget, const QFont &font) {
    QFont drawn = font;
    drawn.setFamily(drawnFamily(font.family()));
    widget->setFont(drawn);
    widget->setProperty(fontNameProperty, font.family());
}

QString fontName(const QWidget *widget) {
    const QVariant name = widget->property(fontNameProperty);
    return name.isValid() ? name.toString() : widget->font().family();
}

QFont fontAsNamed(const QWidget *widget) {
    QFont font = widget->font();
    font.setFamily(fontName(widget));
    return font;
}

QString nameOfChosenFamily(const QWidget *widget, const QString &chosen) {
    const QString drawn = widget->font().family();
    const bool drawnFamilyChosen = chosen.compare(drawn, Qt::CaseInsensitive) == 0 ||
                                   chosen.compare(listedFamily(drawn), Qt::CaseInsensitive) == 0;
    return drawnFamilyChosen ? fontName(widget) : chosen;
}

#pragma once

#include <QString>

class QFont;
class QWidget;

// The fonts the program names itself: the fixed-pitch one of the top row and the small
// windows, and the proportional one the list and the display start with.
inline const QString gothicFontName = QStringLiteral("ＭＳ ゴシック");
inline const QString proportionalGothicFontName = QStringLiteral("ＭＳ Ｐゴシック");

// Card and view files name the usual Japanese Windows fonts; they are drawn with the
// Japanese fonts this machine has, while the name the user chose is what is kept.
void installFontSubstitutions();

// The family a font name is drawn with: the name itself when it is installed, else its
// first installed substitute, else the name. Asked for a missing family, the toolkit first
// searches every font for a fallback, which costs a good part of the start-up.
QString drawnFamily(const QString &name);

// The family as the font database lists it in this locale: a font may list its family under
// its Japanese name in a Japanese locale ("IPA Pゴシック") and under its other names elsewhere
// ("IPAPGothic"), while any of them draws it.
QString listedFamily(const QString &family);

// Gives `widget` the font, drawn with drawnFamily(font.family()); the font's own family is
// kept as the widget's font name.
void setFontKeepingName(QWidget *widget, const QFont &font);

// The family last given to setFontKeepingName, or else the family of the widget's font.
QString fontName(const QWidget *widget);

// The widget's font with its font name as the family: what the user chose, or the file gave.
QFont fontAsNamed(const QWidget *widget);

// The name a family chosen for the widget is kept by: the family the widget is drawn with
// stands for the widget's font name, so confirming it unchanged keeps that name, however the
// locale spells it.
QString nameOfChosenFamily(const QWidget *widget, const QString &chosen);

#pragma once

#include <QString>

class QFont;
class QWidget;

// Card and view files name the usual Japanese Windows fonts; they are drawn with the
// Japanese fonts this machine has, while the name the user chose is what is kept.
void installFontSubstitutions();

// Gives `widget` the font, drawn with an installed family: a family this machine lacks is
// asked for by the name of its first installed substitute. Asked for a missing family, the
// toolkit first searches every font for a fallback, which costs a good part of the start-up.
// The font's own family is kept as the widget's font name.
void setFontKeepingName(QWidget *widget, const QFont &font);

// The family last given to setFontKeepingName, or else the family of the widget's font.
QString fontName(const QWidget *widget);

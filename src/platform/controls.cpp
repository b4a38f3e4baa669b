#include "platform/controls.h"

#include "platform/units.h"

void placeTwips(QWidget *control, const QRect &twips) {
    control->setGeometry(twipsToPixels(twips.x()), twipsToPixels(twips.y()),
                         twipsToPixels(twips.width()), twipsToPixels(twips.height()));
}

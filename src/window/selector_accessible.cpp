/*
 * Registers a factory through which Qt gets an accessible interface for Selector widgets, with the
 * selected entry as the value.
 */
#include "window/selector_accessible.h"

#include "window/selector.h"

#include <QAccessibleWidget>

namespace {
class SelectorAccessible final : public QAccessibleWidget {
public:
    explicit SelectorAccessible(Selector *selector)
        : QAccessibleWidget(selector, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value)
            return static_cast<const Selector *>(widget())->currentText();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *selectorInterface(const QString &className, QObject *object) {
    // Null leaves the object to Qt's other factories and its own interfaces.
    if (className != QLatin1String(Selector::staticMetaObject.className()))
        return nullptr;
    auto *selector = qobject_cast<Selector *>(object);
    return selector ? new SelectorAccessible(selector) : nullptr;
}
} // namespace

void installSelectorAccessibility() {
    // A static's initialiser runs once, so later calls do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(selectorInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

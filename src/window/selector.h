#pragma once

#include <QComboBox>

// A drop-down list whose click action runs on every selection: the user's, and one made
// from code at once, nested, even when the entry was selected already.
class Selector final : public QComboBox {
    Q_OBJECT
public:
    explicit Selector(QWidget *parent = nullptr);

    // An entry shows at most a few hundred characters; its whole text is what the window reads.
    void addEntry(const QString &text);
    int index() const { return currentIndex(); }
    QString text() const { return currentData(entryTextRole).toString(); }
    void selectIndex(int index);
    void selectText(const QString &text);

    static constexpr int entryTextRole = Qt::UserRole;

signals:
    void clicked();
    void focusGained();
    void focusLost();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

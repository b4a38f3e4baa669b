#pragma once

#include <QString>

class frmCard;

// A key that runs a window command wherever the focus stands in the window.
struct WindowKey {
    int key;
    // The key's letter as menu captions name it; none for a key that no caption names.
    const char16_t *letter;
    void (frmCard::*command)();
};

// The row of a key of the window's table (the fourteen letters, F1 and F10); it must be one.
const WindowKey &windowKey(int key);

// Whether the key is one of the table's.
bool isWindowKey(int key);

// How a menu caption names the key: "[Fキー]".
QString keyCaption(int key);

#pragma once

#include <QString>

#include <cstdint>
#include <vector>

struct FontSettings {
    QString name;
    double size = 0; // points, may hold a fraction
    bool bold = false;
    bool italic = false;
};

struct CheckMark {
    int card = 0;
    int side = 0;
    int state = 0;
};

// Everything the view settings file holds, in the order of the file.
struct ViewSettings {
    // Twips of the outer frame.
    std::int32_t windowHeight = 0;
    std::int32_t windowWidth = 0;
    std::int32_t windowTop = 0;
    std::int32_t windowLeft = 0;
    std::int32_t textBackColour = 0;
    std::int32_t textForeColour = 0;
    FontSettings textFont;
    std::int32_t unsetColour = 0;
    std::int32_t check1Colour = 0;
    std::int32_t check2Colour = 0;
    FontSettings listFont;
    QString searchKey;
    int windowState = 0; // 0 normal, 1 minimised, 2 maximised
    int listColumn = 0;
    int sortOrder = 0;
    int groupSelectorIndex = 0;
    int stepFilterIndex = 0;
    // One remembered row per group selector entry.
    std::vector<int> savedRow;
    // Every side that bears a mark, by card and then side.
    std::vector<CheckMark> checkMarks;
};

#pragma once

// Screen readers read a selector by its name, the one its label gives, and its selected
// entry as its value. The toolkit's own interface on Linux names a drop-down list by its
// selected entry, so "リスト表示グループ" was read as "動詞".
void installSelectorAccessibility();

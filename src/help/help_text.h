#pragma once

#include <QString>

// The operating help shown in the help window: lines joined with CR LF, ending with CR LF.
QString helpText();

// The maker's contact lines of the version window: seven lines joined with CR LF, no line
// end after the last.
QString contactText();

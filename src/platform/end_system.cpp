/*
 * Flushes the C streams itself, since _Exit need not do so.
 */
#include "platform/end_system.h"

#include <cstdio>
#include <cstdlib>

void EndSystem(int status) {
    std::fflush(nullptr);
    std::_Exit(status);
}

#include "platform/end_system.h"

#include <cstdio>
#include <cstdlib>

void EndSystem() {
    std::fflush(nullptr);
    std::_Exit(0);
}

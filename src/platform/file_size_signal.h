#pragma once

#include <csignal>

// A write past the file size limit (`ulimit -f`) sends SIGXFSZ, whose default ends the process
// and loses every mark of the run. Ignored, the write fails with EFBIG instead, and the save
// tells it as it tells a full disk. For the whole process: the program's main sets it first.
inline void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

#pragma once

// Ends the process at once with that exit status: no further event runs and no destructor
// writes anything.
[[noreturn]] void EndSystem(int status = 0);

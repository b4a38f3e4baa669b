#pragma once

// Ends the process at once: no further event runs and no destructor writes anything.
[[noreturn]] void EndSystem();

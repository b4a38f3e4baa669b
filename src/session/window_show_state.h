#pragma once

// The window's show state, numbered as the view settings file numbers it; full screen counts
// as maximised.
enum class WindowShowState : int { normal = 0, minimised = 1, maximised = 2 };

// Start-up work that runs on a thread of its own can still hold up the first window: loading DLLs
// takes the loader's lock, and the machine may have few cores. Such work waits for that window.
#pragma once

#include "platform/win32/win32_api.hpp"

namespace qelvano {

// Called once a window is on screen and painted; the first call releases the waiting work.
void FirstWindowShown();
// Returns once the first window is shown, when `stop` is set, or after two seconds at most (a
// program that never opens a window still gets on with it).
void WaitForFirstWindow(HANDLE stop);

}  // namespace qelvano

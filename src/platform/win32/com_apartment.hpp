// COM on the GUI thread, joined by the first call that needs it rather than at start: joining
// takes a fifth of the way to the first window under Wine, and most runs never write a shortcut,
// open a file dialog or meet a screen reader.
#pragma once

namespace qelvano {

// Joins the calling thread to a single-threaded apartment, once; later calls do nothing.
void JoinComApartment();
// Leaves the apartment again if JoinComApartment joined it, at the end of the thread's work.
void LeaveComApartment();

}  // namespace qelvano

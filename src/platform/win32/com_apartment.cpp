/*
 * Records per thread whether joining succeeded, so that CoUninitialize only ever undoes a
 * successful CoInitializeEx on that thread.
 */
#include "platform/win32/com_apartment.hpp"

#include "platform/win32/win32_api.hpp"

namespace qelvano {
namespace {

thread_local bool joined = false;

}  // namespace

void JoinComApartment() {
  if (!joined) joined = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

void LeaveComApartment() {
  if (!joined) return;
  CoUninitialize();
  joined = false;
}

}  // namespace qelvano

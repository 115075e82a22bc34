// The Windows headers as this backend includes them: wide-character APIs, no min/max macros, and
// without the CreateWindow macro, which would rename the toolkit port's method of that name.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef UNICODE
#define UNICODE
#endif

#include <windows.h>

#undef CreateWindow

// The Windows headers as this backend includes them: wide-character APIs, no min/max macros, and
// without the CreateWindow macro, which would rename the toolkit port's method of that name.
// Every file of the backend takes the system's headers from here and nowhere else, so that no
// header brings the macro back before the ports are read.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef UNICODE
#define UNICODE
#endif

// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <ole2.h>
#include <olectl.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <windowsx.h>
#include <imm.h>
#include <uxtheme.h>
#include <vssym32.h>
// clang-format on

#undef CreateWindow

// What a screen reader hears on the main window, asked the way one asks: through oleacc.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/text_convert.hpp"
#include "ui/names.hpp"
#include "win32_program.hpp"

// After the backend's view of the Windows headers.
#include <oleacc.h>

namespace qelvano {
namespace {

using namespace names;

struct Heard {
  std::string name;
  std::string description;
};

Heard AskScreenReaderAbout(HWND control) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                        __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&object))) ||
      object == nullptr) {
    ADD_FAILURE() << "no accessible object";
    return {};
  }
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  const auto read = [&](auto getter) {
    BSTR text = nullptr;
    std::string result;
    if (SUCCEEDED((object->*getter)(self, &text)) && text != nullptr) {
      result = Narrow(std::wstring(text, SysStringLen(text)));
    }
    SysFreeString(text);
    return result;
  };
  Heard heard{read(&IAccessible::get_accName), read(&IAccessible::get_accDescription)};
  object->Release();
  return heard;
}

TEST(Win32AccessibleNames, CaptionsAndDisplaysAreNamedAndTheBoxesDescribed) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  {
    Win32Program program;
    ASSERT_TRUE(WaitFor([&] { return program.IsOpen(kMainWindow); }));
    // Five draws fix the five displays, so that what they show stands still.
    for (int click = 1; click <= 5; ++click)
      program.Click(kMainWindow, kDrawButton);
    ASSERT_TRUE(WaitFor([&] { return program.Shown(kMainWindow, kDrawButton) == "开始"; }));

    for (std::size_t k = 0; k < kExcludeBoxes.size(); ++k) {
      SCOPED_TRACE(kExcludeBoxes[k]);
      const Heard box = AskScreenReaderAbout(program.Control(kMainWindow, kExcludeBoxes[k]));
      EXPECT_EQ(box.name, "选择框");
      EXPECT_EQ(box.description, kExcludeBoxes[k]);
      const std::string shown = program.Shown(kMainWindow, kDisplays[k]);
      ASSERT_FALSE(shown.empty());
      EXPECT_EQ(AskScreenReaderAbout(program.Control(kMainWindow, kDisplays[k])).name, shown);
    }
    EXPECT_EQ(AskScreenReaderAbout(program.Control(kMainWindow, kDrawButton)).name, "开始");
    EXPECT_EQ(AskScreenReaderAbout(program.Control(kMainWindow, kStashButton)).name, "暂存");
  }
  CoUninitialize();
}

}  // namespace
}  // namespace qelvano

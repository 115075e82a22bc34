// The contract on the headless backend: what it reads is the headless screen's own copy of each
// control, fed only by the toolkit's calls; the user's input is the model's input calls, as the
// headless driver makes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>

#include "contract/cases.hpp"
#include "contract/contract_window.hpp"
#include "platform/headless/headless_toolkit.hpp"
#include "platform/headless/virtual_event_loop.hpp"

namespace qelvano::contract {
namespace {

int Characters(std::string_view text) {
  return static_cast<int>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

class HeadlessBackend final : public Backend {
 public:
  HeadlessBackend() { gui_.OpenModeless(kWindow); }
  // A push the headless screen could not show, once.
  std::optional<std::string> TakeMisuse() { return toolkit_.TakeMisuse(); }

  Gui& Model() override { return gui_; }
  Shown Read(std::string_view control) override {
    const ShownWindow* window = toolkit_.Shown(kWindow);
    const ControlView* view = window != nullptr ? window->FindView(control) : nullptr;
    if (view == nullptr) {
      ADD_FAILURE() << "the headless screen has no " << control;
      return {};
    }
    Shown shown;
    shown.text = view->text;
    std::tie(shown.selection_start, shown.selection_end) =
        std::minmax(view->selection_start, view->selection_end);
    shown.visible = window->IsShown(*view);
    shown.enabled = view->enabled;
    shown.checked = view->checked;
    for (const ListItem& item : view->items)
      shown.items.push_back(item.text);
    shown.selected = view->selected;
    shown.current_page = view->current_page;
    shown.font_points = view->font_points;
    shown.text_colour = view->text_colour;
    return shown;
  }

  void Focus(std::string_view control) override { gui_.UserFocus(kWindow, control); }
  void Type(std::string_view control, std::string_view text) override {
    gui_.UserType(kWindow, control, text);
  }
  void CaretToEnd(std::string_view control) override {
    const int end = Characters(Read(control).text);
    gui_.UserMoveSelection(kWindow, control, end, end);
  }
  void CaretLeft(std::string_view control) override {
    const Shown box = Read(control);
    // A line break is one step of the caret.
    const int step = BeforeCaret(box).ends_with("\r\n") ? 2 : 1;
    const int caret = std::max(box.selection_end - step, 0);
    gui_.UserMoveSelection(kWindow, control, caret, caret);
  }
  void SetClipboard(std::string_view text) override {
    toolkit_.SetClipboardText(std::string(text));
  }
  void PasteClipboard(std::string_view control) override {
    gui_.UserPaste(kWindow, control, toolkit_.Clipboard());
  }
  void PressUndo(std::string_view control) override {
    gui_.UserEditKey(kWindow, control, EditKey::Undo);
  }
  void Click(std::string_view control) override { gui_.UserClick(kWindow, control); }
  void ClickItem(std::string_view control, int index) override {
    gui_.UserSelect(kWindow, control, index);
  }
  void PressDown(std::string_view control) override {
    gui_.UserSelect(kWindow, control, Read(control).selected + 1);
  }
  void ClickTab(std::string_view control, int page) override {
    gui_.UserSwitchPage(kWindow, control, page);
  }
  // The headless screen has no strip that could switch on its own: the report is all there is.
  void SwitchPageNatively(std::string_view control, int page) override {
    gui_.UserSwitchPage(kWindow, control, page);
  }

 private:
  VirtualEventLoop loop_;
  HeadlessToolkit toolkit_;
  Gui gui_{toolkit_, loop_, ContractLayouts()};
};

struct HeadlessContract : ::testing::TestWithParam<Case> {};

TEST_P(HeadlessContract, Holds) {
  HeadlessBackend backend;
  GetParam().run(backend);
  EXPECT_EQ(backend.TakeMisuse(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Headless, HeadlessContract, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
}  // namespace qelvano::contract

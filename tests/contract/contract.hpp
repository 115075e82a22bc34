// The contract between the control model and a toolkit backend, written once and run on every
// backend: what the program writes is what the native widget shows, and whatever the user does
// to a widget, it ends up showing what the model decided. Each backend's test program implements
// Backend with its own toolkit, reading its native widgets and sending input the way its
// platform delivers it. The cases (pushes.cpp, inputs.cpp) read the widgets only through Read,
// and the model's decision only through its Gui.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "ui/gui.hpp"

namespace qelvano::contract {

// What a native control shows, in the model's terms: UTF-8 text with CR LF line breaks, positions
// in characters (the selection's lower end first). A backend fills what the control's kind shows.
struct Shown {
  std::string text;
  int selection_start = 0;
  int selection_end = 0;
  bool visible = false;  // on screen: a hidden tab page hides what stands on it
  bool enabled = false;
  bool checked = false;
  std::vector<std::string> items;
  int selected = -1;
  int current_page = -1;
  int font_points = 0;
  Colour text_colour = kBlack;
};

// The contract window open on one backend, its model, and the user at its widgets. Input
// methods return once the backend has handled what they sent.
class Backend {
 public:
  virtual ~Backend() = default;

  // The program's side: what it writes, and what the model decided.
  virtual Gui& Model() = 0;
  // What the native widget of the contract window's control shows now.
  virtual Shown Read(std::string_view control) = 0;

  // --- The user -----------------------------------------------------------------------------
  // A click into the box, or the Tab key onto the control: it takes the keyboard focus.
  virtual void Focus(std::string_view control) = 0;
  // Keystrokes into an edit box, one character each.
  virtual void Type(std::string_view control, std::string_view text) = 0;
  // The caret put after the last character, as a click there or the box's own keys put it.
  virtual void CaretToEnd(std::string_view control) = 0;
  // The Left key: the caret one step back, which the widget takes without telling the model.
  virtual void CaretLeft(std::string_view control) = 0;
  // What another program put on the clipboard, and Ctrl+V in the box.
  virtual void SetClipboard(std::string_view text) = 0;
  virtual void PasteClipboard(std::string_view control) = 0;
  // Ctrl+Z in the box.
  virtual void PressUndo(std::string_view control) = 0;
  // A click on a button, check box or radio button.
  virtual void Click(std::string_view control) = 0;
  // A click on an item of the list box.
  virtual void ClickItem(std::string_view control, int index) = 0;
  // The Down key on the closed combo box: its next item.
  virtual void PressDown(std::string_view control) = 0;
  // A click on a tab of the tab strip.
  virtual void ClickTab(std::string_view control, int page) = 0;
  // The tab strip switches pages by the toolkit's own means and reports it as a switch by the
  // user, whether or not the control takes input: the model may refuse it.
  virtual void SwitchPageNatively(std::string_view control, int page) = 0;
};

struct Case {
  std::string name;  // as gtest names the test
  std::function<void(Backend&)> run;
};

const std::vector<Case>& AllCases();

inline std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}
inline void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

}  // namespace qelvano::contract

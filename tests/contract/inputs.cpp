// Whatever the user does to a widget, it ends up showing what the model decided, also when the
// model refused the input.
#include <string>
#include <utility>

#include "contract/cases.hpp"
#include "contract/contract_window.hpp"

namespace qelvano::contract {
namespace {

// The box shows the text, with the caret after `caret` characters, and so does the model.
void ExpectBox(Backend& b, std::string_view box, const std::string& text, int caret) {
  const Shown shown = b.Read(box);
  EXPECT_EQ(shown.text, text);
  EXPECT_EQ(SelectionOf(shown), std::pair(caret, caret));
  EXPECT_EQ(b.Model().Text(kWindow, box), text);
  EXPECT_EQ(ModelSelection(b.Model(), box), std::pair(caret, caret));
}

void TypingIntoTheNumberBoxIsFilteredAndLimited(Backend& b) {
  b.Focus(kLine);
  b.Type(kLine, "1a2b345");
  ExpectBox(b, kLine, "1234", 4);
}

// Pasted text is not filtered, but the box's limit holds, at the caret the user left.
struct Paste {
  const char* name;
  const char* typed;
  int caret_left;  // presses of the Left key after typing
  const char* clipboard;
  const char* text;  // the box's text afterwards
  int caret;
};
constexpr Paste kPastes[] = {
    {"WithinTheLimit", "12", 1, "x9", "1x92", 3},
    {"CutAtTheLimit", "12", 0, "3456", "1234", 4},
    // The widget must not show the paste the model refused, nor move its caret.
    {"RefusedInAFullBox", "1234", 2, "5", "1234", 2},
};

void PasteIntoTheNumberBox(Backend& b, const Paste& paste) {
  b.Focus(kLine);
  b.Type(kLine, paste.typed);
  for (int i = 0; i < paste.caret_left; ++i)
    b.CaretLeft(kLine);
  b.SetClipboard(paste.clipboard);
  b.PasteClipboard(kLine);
  ExpectBox(b, kLine, paste.text, paste.caret);
}

// Ctrl+Z goes back to the text before the paste, and pressed again, forth to the paste.
struct Undo {
  const char* name;
  std::string_view box;
  const char* clipboard;
  const char* pasted;
  int caret;  // after the paste
};
constexpr Undo kUndos[] = {
    {"NumberBox", kLine, "34", "1234", 4},
    {"BoxOfLines", kLines, "3\r\n4", "123\r\n4", 6},
};

void UndoTwiceAfterAPaste(Backend& b, const Undo& undo) {
  b.Focus(undo.box);
  b.Type(undo.box, "12");
  b.SetClipboard(undo.clipboard);
  b.PasteClipboard(undo.box);
  ExpectBox(b, undo.box, undo.pasted, undo.caret);
  b.PressUndo(undo.box);
  ExpectBox(b, undo.box, "12", 2);
  b.PressUndo(undo.box);
  ExpectBox(b, undo.box, undo.pasted, undo.caret);
}

// "8\r9" pasted at the end of "7\r\n": the lone CR stays in the model's text as it came, one
// character long. How the widget draws it is the toolkit's own; its caret is after the "9".
void PasteALoneCarriageReturn(Backend& b) {
  b.Model().SetText(kWindow, kLines, "7\r\n");
  b.Focus(kLines);
  b.CaretToEnd(kLines);
  b.SetClipboard("8\r9");
  b.PasteClipboard(kLines);
  EXPECT_EQ(b.Model().Text(kWindow, kLines), "7\r\n8\r9");
  EXPECT_EQ(ModelSelection(b.Model(), kLines), std::pair(6, 6));
  const Shown box = b.Read(kLines);
  EXPECT_EQ(AfterCaret(box), "");
  EXPECT_TRUE(BeforeCaret(box).ends_with("9")) << BeforeCaret(box);
}

void LoneCarriageReturnThenTheCaretMovesBackAndTypes(Backend& b) {
  PasteALoneCarriageReturn(b);
  // The widget's caret, reported with the next keystroke, maps to the model's position between
  // the lone CR and the "9": the "0" lands there.
  b.CaretLeft(kLines);
  b.Type(kLines, "0");
  EXPECT_EQ(b.Model().Text(kWindow, kLines), "7\r\n8\r09");
  EXPECT_EQ(ModelSelection(b.Model(), kLines), std::pair(6, 6));
  const Shown box = b.Read(kLines);
  EXPECT_EQ(AfterCaret(box), "9");
  EXPECT_TRUE(BeforeCaret(box).ends_with("0")) << BeforeCaret(box);
}

void ClickingAListItemChoosesIt(Backend& b) {
  b.ClickItem(kList, 1);
  EXPECT_EQ(b.Model().Selected(kWindow, kList), 1);
  EXPECT_EQ(b.Read(kList).selected, 1);
}

void DownChoosesTheNextComboItem(Backend& b) {
  b.Model().SetSelected(kWindow, kCombo, 0);
  b.PressDown(kCombo);
  EXPECT_EQ(b.Model().Selected(kWindow, kCombo), 1);
  EXPECT_EQ(b.Read(kCombo).selected, 1);
}

void ClicksToggleTheCheckBox(Backend& b) {
  for (const bool checked : {true, false}) {
    b.Click(kCheck);
    EXPECT_EQ(b.Model().Checked(kWindow, kCheck), checked);
    EXPECT_EQ(b.Read(kCheck).checked, checked);
  }
}

void ARadioButtonClickedUnchecksTheOther(Backend& b) {
  // Clicked again, it stays checked.
  for (int click = 0; click < 2; ++click) {
    b.Click(kRadioB);
    EXPECT_TRUE(b.Model().Checked(kWindow, kRadioB));
    EXPECT_TRUE(b.Read(kRadioB).checked);
    EXPECT_FALSE(b.Read(kRadioA).checked);
  }
}

void ClickingATabShowsItsPage(Backend& b) {
  b.ClickTab(kTabs, 1);
  EXPECT_EQ(b.Model().CurrentPage(kWindow, kTabs), 1);
  EXPECT_EQ(b.Read(kTabs).current_page, 1);
  EXPECT_FALSE(b.Read(kFirstPageButton).visible);
  EXPECT_TRUE(b.Read(kSecondPageButton).visible);
}

// A disabled tab control takes no page switch: the strip shows the model's page again.
void ADisabledTabControlStaysOnItsPage(Backend& b) {
  b.Model().SetEnabled(kWindow, kTabs, false);
  b.SwitchPageNatively(kTabs, 1);
  EXPECT_EQ(b.Model().CurrentPage(kWindow, kTabs), 0);
  EXPECT_EQ(b.Read(kTabs).current_page, 0);
  EXPECT_TRUE(b.Read(kFirstPageButton).visible);
  EXPECT_FALSE(b.Read(kSecondPageButton).visible);
}

}  // namespace

std::vector<Case> InputCases() {
  std::vector<Case> cases = {
      {"TypingIntoTheNumberBoxIsFilteredAndLimited", TypingIntoTheNumberBoxIsFilteredAndLimited},
      {"PasteALoneCarriageReturn", PasteALoneCarriageReturn},
      {"LoneCarriageReturnThenTheCaretMovesBackAndTypes",
       LoneCarriageReturnThenTheCaretMovesBackAndTypes},
      {"ClickingAListItemChoosesIt", ClickingAListItemChoosesIt},
      {"DownChoosesTheNextComboItem", DownChoosesTheNextComboItem},
      {"ClicksToggleTheCheckBox", ClicksToggleTheCheckBox},
      {"ARadioButtonClickedUnchecksTheOther", ARadioButtonClickedUnchecksTheOther},
      {"ClickingATabShowsItsPage", ClickingATabShowsItsPage},
      {"ADisabledTabControlStaysOnItsPage", ADisabledTabControlStaysOnItsPage},
  };
  for (const Paste& paste : kPastes) {
    cases.push_back({std::string("PasteIntoTheNumberBox") + paste.name,
                     [&paste](Backend& b) { PasteIntoTheNumberBox(b, paste); }});
  }
  for (const Undo& undo : kUndos) {
    cases.push_back({std::string("UndoTwiceAfterAPasteIn") + undo.name,
                     [&undo](Backend& b) { UndoTwiceAfterAPaste(b, undo); }});
  }
  return cases;
}

}  // namespace qelvano::contract

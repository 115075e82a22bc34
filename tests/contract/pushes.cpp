// What the program writes, the native widget shows at once: one row per kind of write.
#include <utility>

#include "contract/cases.hpp"
#include "contract/contract_window.hpp"

namespace qelvano::contract {
namespace {

// One kind of write the program makes through its Gui, and the check, made through Backend::Read
// alone, that the native widget shows that write.
struct Push {
  std::string name;
  std::function<void(Gui&)> write;
  std::function<void(Backend&)> expect;
};

// Turns literals into strings so an expected list compares directly with Shown::items.
std::vector<std::string> Items(std::initializer_list<const char*> texts) {
  return {texts.begin(), texts.end()};
}

// Expectations count from the contract window's layout, such as the three items each list is laid
// out with.
std::vector<Push> Pushes() {
  // The first row writes eleven characters into a box whose typing limit is four: the limit binds
  // the user's typing, not the program's writes.
  std::vector<Push> pushes = {
      {"TextOfTheNumberBoxBeyondItsTypingLimit",
       [](Gui& gui) { gui.SetText(kWindow, kLine, "-2147483648"); },
       [](Backend& b) { EXPECT_EQ(b.Read(kLine).text, "-2147483648"); }},
      {"TextOfTheBoxOfLines",
       [](Gui& gui) { gui.SetText(kWindow, kLines, "第一行\r\n第二行\r\n"); },
       [](Backend& b) { EXPECT_EQ(b.Read(kLines).text, "第一行\r\n第二行\r\n"); }},
      {"CaptionOfAButton", [](Gui& gui) { gui.SetText(kWindow, kButton, "好了"); },
       [](Backend& b) { EXPECT_EQ(b.Read(kButton).text, "好了"); }},
      {"SelectionInTheNumberBox",
       [](Gui& gui) {
         // The text comes first so the selection has characters to fall on; 1 to 3 covers "23".
         gui.SetText(kWindow, kLine, "1234");
         gui.SetTextSelection(kWindow, kLine, 1, 3);
       },
       [](Backend& b) { EXPECT_EQ(SelectionOf(b.Read(kLine)), std::pair(1, 3)); }},
      // A line break counts two characters.
      {"SelectionAfterALineBreak",
       [](Gui& gui) {
         gui.SetText(kWindow, kLines, "ab\r\n中d");
         // -1 as the end reaches the end of the text: "ab" is 2 characters, CR LF 2 more and "中d"
         // 2, so the widget's selection runs from 4 to 6 over "中d".
         gui.SetTextSelection(kWindow, kLines, 4, -1);
       },
       [](Backend& b) {
         const Shown box = b.Read(kLines);
         EXPECT_EQ(box.text, "ab\r\n中d");
         EXPECT_EQ(SelectionOf(box), std::pair(4, 6));
       }},
      {"CheckedBox", [](Gui& gui) { gui.SetChecked(kWindow, kCheck, true); },
       [](Backend& b) { EXPECT_TRUE(b.Read(kCheck).checked); }},
      {"DisabledButtonAndBox",
       [](Gui& gui) {
         gui.SetEnabled(kWindow, kButton, false);
         gui.SetEnabled(kWindow, kLines, false);
       },
       [](Backend& b) {
         EXPECT_FALSE(b.Read(kButton).enabled);
         EXPECT_FALSE(b.Read(kLines).enabled);
         // The number box was not written and must stay enabled, so a write reaches only the
         // controls it names.
         EXPECT_TRUE(b.Read(kLine).enabled);
       }},
      {"HiddenButton", [](Gui& gui) { gui.SetVisible(kWindow, kButton, false); },
       [](Backend& b) {
         EXPECT_FALSE(b.Read(kButton).visible);
         // The check box, not hidden, must still be shown.
         EXPECT_TRUE(b.Read(kCheck).visible);
       }},
      {"CurrentPageShowsWhatStandsOnItOnly",
       [](Gui& gui) { gui.SetCurrentPage(kWindow, kTabs, 1); },
       [](Backend& b) {
         EXPECT_EQ(b.Read(kTabs).current_page, 1);
         // Page 0's button goes out of sight with its page, though the program never hid it.
         EXPECT_FALSE(b.Read(kFirstPageButton).visible);
         EXPECT_TRUE(b.Read(kSecondPageButton).visible);
       }},
      // Hidden by the program, it stays hidden when its page comes up.
      {"HiddenControlOnThePageThatComesUp",
       [](Gui& gui) {
         // Hidden before the switch: the page coming up must not show it again.
         gui.SetVisible(kWindow, kSecondPageButton, false);
         gui.SetCurrentPage(kWindow, kTabs, 1);
       },
       [](Backend& b) {
         EXPECT_EQ(b.Read(kTabs).current_page, 1);
         EXPECT_FALSE(b.Read(kSecondPageButton).visible);
       }},
      {"SelectedItems",
       [](Gui& gui) {
         gui.SetSelected(kWindow, kList, 2);
         gui.SetSelected(kWindow, kCombo, 1);
       },
       [](Backend& b) {
         EXPECT_EQ(b.Read(kList).selected, 2);
         EXPECT_EQ(b.Read(kCombo).selected, 1);
       }},
      {"SelectionCleared",
       [](Gui& gui) {
         gui.SetSelected(kWindow, kList, 2);
         // -1 clears the selection; selecting item 2 first gives the clear something to remove.
         gui.SetSelected(kWindow, kList, -1);
       },
       [](Backend& b) { EXPECT_EQ(b.Read(kList).selected, -1); }},
      {"FontSize", [](Gui& gui) { gui.SetFontPoints(kWindow, kLabel, 20); },
       [](Backend& b) { EXPECT_EQ(b.Read(kLabel).font_points, 20); }},
      {"TextColour", [](Gui& gui) { gui.SetTextColour(kWindow, kLabel, Rgb(200, 30, 60)); },
       [](Backend& b) { EXPECT_EQ(b.Read(kLabel).text_colour, Rgb(200, 30, 60)); }},
  };
  // Item changes, the same for both kinds of list.
  for (const std::string_view list : {kList, kCombo}) {
    // The kind's name prefixes each row's name, so the two lists' rows stay apart in gtest.
    const std::string name = list == kList ? "ListBox" : "ComboBox";
    pushes.push_back({name + "ItemAddedAtTheEnd",
                      [list](Gui& gui) {
                        // With item 0 selected, adding an item after the last must leave that
                        // selection alone.
                        gui.SetSelected(kWindow, list, 0);
                        gui.AddItem(kWindow, list, "四", 4);
                      },
                      [list](Backend& b) {
                        EXPECT_EQ(b.Read(list).items, Items({"一", "二", "三", "四"}));
                        EXPECT_EQ(b.Read(list).selected, 0);
                      }});
    pushes.push_back({name + "ItemRemovedBeforeTheSelectedOne",
                      [list](Gui& gui) {
                        gui.SetSelected(kWindow, list, 2);
                        // Removing item 0 shifts the rest down one, so the selected "三" moves from
                        // index 2 to 1.
                        gui.RemoveItem(kWindow, list, 0);
                      },
                      [list](Backend& b) {
                        EXPECT_EQ(b.Read(list).items, Items({"二", "三"}));
                        EXPECT_EQ(b.Read(list).selected, 1);
                      }});
    pushes.push_back({name + "ItemsClearedAndFilledAgain",
                      [list](Gui& gui) {
                        gui.SetSelected(kWindow, list, 1);
                        // Clearing drops the selection, and the items added after it bring none
                        // back: the list ends unselected at -1.
                        gui.ClearItems(kWindow, list);
                        gui.AddItem(kWindow, list, "x", 0);
                        gui.AddItem(kWindow, list, "y", 0);
                      },
                      [list](Backend& b) {
                        EXPECT_EQ(b.Read(list).items, Items({"x", "y"}));
                        EXPECT_EQ(b.Read(list).selected, -1);
                      }});
  }
  return pushes;
}

}  // namespace

std::vector<Case> PushCases() {
  std::vector<Case> cases;
  for (Push& push : Pushes()) {
    // write and expect are copied into the case because the vector Pushes() returns is a temporary
    // that ends with this loop; each case writes through the backend's model first, then reads the
    // widgets.
    cases.push_back({"Push" + push.name, [write = push.write, expect = push.expect](Backend& b) {
                       write(b.Model());
                       expect(b);
                     }});
  }
  return cases;
}

}  // namespace qelvano::contract

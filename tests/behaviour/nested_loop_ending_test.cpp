// The program can end while a dialog's own loop runs (a timer's handler ends it, or the error
// report does). The code that opened the dialog must then unwind, whichever dialog it was.
#include <gtest/gtest.h>

#include <functional>

#include "support/headless_desktop.hpp"
#include "ui/gui.hpp"

namespace qelvano {
namespace {

// Every dialog ends the program while it is open, then answers as if nothing had happened.
class DialogsThatEndTheProgram final : public HeadlessToolkit {
 public:
  explicit DialogsThatEndTheProgram(EventLoop& loop) : loop_(loop) {}
  MessageAnswer ShowMessageBox(const MessageRequest&) override {
    End();
    return MessageAnswer::Yes;
  }
  int TrackPopupMenu(const WindowView&, const MenuItems&, Point, MenuOpening) override {
    End();
    return 0;
  }
  std::optional<std::string> ShowSaveDialog(const WindowView&, const SaveDialogRequest&) override {
    End();
    return "/tmp/chosen.txt";
  }
  std::optional<Colour> ChooseColour(const WindowView&, Colour) override {
    End();
    return kWhite;
  }

 private:
  void End() { loop_.ProgramEnding().Begin(3); }
  EventLoop& loop_;
};

const WindowLayout& DialogWindow() {
  static const WindowLayout layout{
      .name = "窗",
      .controls = {{.name = "按钮", .kind = ControlKind::Button},
                   {.name = "颜色", .kind = ControlKind::ColourPicker},
                   {.name = "保存", .kind = ControlKind::SaveDialog}},
      .menus = {{.name = "菜单", .items = {"一"}}},
  };
  return layout;
}

TEST(NestedLoopEnding, NothingRunsOnAfterADialogDuringWhichTheProgramEnded) {
  struct Case {
    const char* dialog;
    std::function<void(Gui&)> open;
  } cases[] = {
      {"message box",
       [](Gui& gui) {
         gui.ShowMessage({"?", "提示", MessageButtons::YesNo});
       }},
      {"menu",
       [](Gui& gui) {
         gui.PopupMenu("窗", "菜单", {1, 1});
       }},
      {"save dialog", [](Gui& gui) { gui.ShowSaveDialog("窗", "保存"); }},
      {"colour dialog", [](Gui& gui) { gui.UserClick("窗", "颜色"); }},
  };
  static const WindowLayout* const layouts[] = {&DialogWindow()};
  for (const Case& c : cases) {
    HeadlessDesktop desktop;
    DialogsThatEndTheProgram toolkit(desktop.loop);
    bool went_on = false;
    int picked = 0;
    Gui* running = nullptr;
    desktop.Start([&] {
      Gui gui(toolkit, desktop.loop, layouts);
      running = &gui;
      gui.Bind("窗", "按钮", EventKind::Clicked, [&](const Event&) {
        c.open(gui);
        went_on = true;
      });
      gui.Bind("窗", "颜色", EventKind::ColourPicked, [&](const Event&) { ++picked; });
      gui.OpenModeless("窗");
      gui.Loop().Run();
      return 0;
    });
    desktop.loop.Do([&] { running->UserClick("窗", "按钮"); });
    EXPECT_FALSE(went_on) << c.dialog;
    EXPECT_EQ(picked, 0) << c.dialog;
    EXPECT_EQ(desktop.ExitCode(), 3) << c.dialog;
    desktop.EndProgram();  // before `toolkit` goes, should the program still run
  }
}

}  // namespace
}  // namespace qelvano

// After every input call the control it was aimed at is sent the model's decision, even when the
// model refused the input: a native widget may already show what the user typed. That holds in a
// modal window too, whose loop runs inside the click that opened it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless_desktop.hpp"
#include "ui/gui.hpp"

namespace qelvano {
namespace {

// Counts what the model sends to the number box.
class CountingToolkit final : public HeadlessToolkit {
 public:
  void Update(const WindowView& window, const ControlView& control, Property property) override {
    if (control.Name() == "数框" && property == Property::Text) ++text_pushes;
    HeadlessToolkit::Update(window, control, property);
  }
  int text_pushes = 0;
};

const WindowLayout& MainWindow() {
  static const WindowLayout layout{
      .name = "主",
      .controls = {{.name = "打开", .kind = ControlKind::Button}},
  };
  return layout;
}

const WindowLayout& Dialog() {
  static const WindowLayout layout{
      .name = "对话",
      .controls = {{.name = "数框",
                    .kind = ControlKind::EditBox,
                    .edit = {.integer_input = true, .max_length = 5}}},
  };
  return layout;
}

TEST(PushAfterInput, EveryRefusedKeystrokeIsAnsweredWithTheBoxsTextInAModalWindowToo) {
  static const WindowLayout* const layouts[] = {&MainWindow(), &Dialog()};
  for (const bool modal : {false, true}) {
    SCOPED_TRACE(modal ? "modal" : "modeless");
    HeadlessDesktop desktop;
    CountingToolkit toolkit;
    Gui* running = nullptr;
    desktop.Start([&] {
      Gui gui(toolkit, desktop.loop, layouts);
      running = &gui;
      gui.Bind("主", "打开", EventKind::Clicked, [&](const Event&) {
        if (modal) {
          gui.OpenModal("对话");
        } else {
          gui.OpenModeless("对话");
        }
      });
      gui.OpenModeless("主");
      gui.Loop().Run();
      return 0;
    });
    desktop.loop.Do([&] { running->UserClick("主", "打开"); });
    for (const char* refused : {"a", "b", "c"}) {
      const int before = toolkit.text_pushes;
      desktop.loop.Do([&] { running->UserType("对话", "数框", refused); });
      EXPECT_EQ(toolkit.text_pushes, before + 1) << "typing " << refused;
    }
    EXPECT_EQ(running->Text("对话", "数框"), "");
    desktop.EndProgram();  // before `toolkit` goes
  }
}

}  // namespace
}  // namespace qelvano

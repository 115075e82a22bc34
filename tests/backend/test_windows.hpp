// Small windows with one control of every kind, and a fixture that opens them on the Qt backend.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/qt_event_loop.hpp"
#include "platform/qt/qt_toolkit.hpp"
#include "platform/qt/qt_window.hpp"
#include "ui/gui.hpp"

namespace qelvano {

const WindowLayout& PanelLayout();   // every control kind
const WindowLayout& DialogLayout();  // a small modal window without a taskbar button
const WindowLayout& NoticeLayout();  // always on top, dragged by its background

// Lets Qt run for a while: queued events, timers, repaints.
void Settle(int milliseconds = 30);
// Runs `action` from the event loop after a delay, as the user would act later.
void Later(int milliseconds, std::function<void()> action);
// Waits, handling events, until `done` holds or the time is up; returns `done()`.
bool WaitFor(const std::function<bool()>& done, int milliseconds = 3000);

struct QtBackend : ::testing::Test {
  QtEventLoop loop;
  QtToolkit toolkit{loop};
  Gui gui{toolkit, loop, Layouts()};
  std::vector<std::string> events;

  static std::span<const WindowLayout* const> Layouts();
  // Records each event of the control as "<kind> <control>".
  void Record(std::string_view window, std::string_view control, EventKind kind);
  QtWindow* Native(std::string_view window) const { return toolkit.NativeWindow(window); }
  QWidget* Widget(std::string_view window, std::string_view control) const;
  bool Saw(const std::string& event) const;
  // Gives the control the keyboard focus, as a click into it would.
  void Focus(std::string_view window, std::string_view control);
};

}  // namespace qelvano

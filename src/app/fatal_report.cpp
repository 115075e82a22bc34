/*
 * Builds the fatal error report and shows it in the error window, keeping events handled until the
 * user closes that window.
 */
#include "app/fatal_report.hpp"

#include "core/text.hpp"
#include "ui/names.hpp"

namespace qelvano {

std::string FatalReportText(std::int32_t code, const std::string& text) {
  return "错误信息如下：\r\n错误码：" + IntToText(code) + "\r\n错误文本：" + text;
}

int ShowFatalReport(Gui& gui, std::int32_t code, const std::string& text) {
  const std::string report = FatalReportText(code, text);
  gui.OpenModeless(names::kErrorWindow);
  gui.SetText(names::kErrorWindow, names::kReportEdit, report);
  gui.SetReadOnly(names::kErrorWindow, names::kReportEdit, true);
  gui.SetTextSelection(names::kErrorWindow, names::kReportEdit, 0, -1);
  // Other events keep being handled during the wait; it ends once the error window is closed.
  gui.Loop().PumpUntil([&gui] { return !gui.IsOpen(names::kErrorWindow); });
  return 1;
}

}  // namespace qelvano

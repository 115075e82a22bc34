// The labels, check boxes, radio buttons and group boxes that stand on a tab control's page take
// the page's face, as a dialog's do on Windows, unless the layout gives them a colour of their own.
#include "platform/win32/native_window.hpp"

namespace qelvano {

HWND NativeWindow::TabsBehind(const NativeControl& control) {
  const ControlView& view = *control.state;
  const ControlKind kind = view.Kind();
  if (view.row->background != kButtonFace ||
      (kind != ControlKind::Label && kind != ControlKind::CheckBox &&
       kind != ControlKind::RadioButton && kind != ControlKind::GroupBox)) {
    return nullptr;
  }
  for (const ControlView* container = model_.FindView(view.row->container); container != nullptr;
       container = model_.FindView(container->row->container)) {
    if (container->Kind() != ControlKind::TabControl) continue;
    const NativeControl* tabs = Find(*container);
    // A page container without a strip draws nothing of its own: the window shows through.
    return tabs != nullptr ? tabs->handle : nullptr;
  }
  return nullptr;
}

HBRUSH NativeWindow::PageColour(HDC dc, const NativeControl& control) {
  HWND tabs = TabsBehind(control);
  if (tabs == nullptr) return nullptr;
  SetTextColor(dc, Look::ToColorRef(control.state->text_colour));
  SetBkMode(dc, TRANSPARENT);
  return page_background_.BrushFor(dc, tabs, control.handle);
}

LRESULT NativeWindow::OnControlErase(NativeControl& control, HDC dc) {
  // The tab control beneath a group box leaves it out when it paints its page.
  HWND tabs = control.state->Kind() == ControlKind::GroupBox ? TabsBehind(control) : nullptr;
  HBRUSH page = tabs != nullptr ? page_background_.BrushFor(dc, tabs, control.handle) : nullptr;
  if (page == nullptr)
    return DefSubclassProc(control.handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  RECT client{};
  GetClientRect(control.handle, &client);
  FillRect(dc, &client, page);
  return 1;
}

void NativeWindow::PaintTabPages(HDC dc) {
  // A themed control asks the window to draw what lies beneath it: on a page, that is the page.
  // Only the pages' area is painted; the strips draw their own tabs.
  for (const NativeControl& control : controls_) {
    if (control.handle == nullptr || control.state->Kind() != ControlKind::TabControl) continue;
    HBRUSH page = page_background_.BrushFor(dc, control.handle, handle_);
    if (page == nullptr) continue;
    RECT area{};
    GetClientRect(control.handle, &area);
    SendMessageW(control.handle, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    MapWindowPoints(control.handle, handle_, reinterpret_cast<POINT*>(&area), 2);
    FillRect(dc, &area, page);
  }
}

}  // namespace qelvano

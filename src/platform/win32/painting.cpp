// How the window and its controls are drawn in the model's colours: the background, the colours
// the system asks for each control, and the controls drawn here (pictures, colour pickers).
#include "platform/win32/native_window.hpp"

namespace qelvano {

LRESULT NativeWindow::OnEraseBackground(HDC dc) {
  RECT client;
  GetClientRect(handle_, &client);
  FillRect(dc, &client, look_.Brush(model_.Layout().background));
  PaintTabPages(dc);
  return 1;
}

LRESULT NativeWindow::OnColour(HDC dc, HWND child) {
  const NativeControl* control = Find(child);
  if (HBRUSH page = control != nullptr ? PageColour(dc, *control) : nullptr) {
    return reinterpret_cast<LRESULT>(page);
  }
  const Colour background =
      control != nullptr ? control->state->row->background : model_.Layout().background;
  const Colour text = control != nullptr ? control->state->text_colour : kBlack;
  SetTextColor(dc, Look::ToColorRef(text));
  SetBkColor(dc, Look::ToColorRef(background));
  SetBkMode(dc, OPAQUE);
  return reinterpret_cast<LRESULT>(look_.Brush(background));
}

LRESULT NativeWindow::OnDrawItem(const DRAWITEMSTRUCT& item) {
  NativeControl* control = Find(item.hwndItem);
  if (control == nullptr) return TRUE;
  RECT bounds = item.rcItem;
  if (control->state->Kind() == ControlKind::PictureBox) {
    FillRect(item.hDC, &bounds, look_.Brush(control->state->row->background));
    if (control->picture) control->picture->Draw(item.hDC, bounds);
    return TRUE;
  }
  // The colour picker: a push button with the chosen colour inside it.
  const bool pushed = (item.itemState & ODS_SELECTED) != 0;
  DrawFrameControl(item.hDC, &bounds, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
  const int inset = look_.Scale(4);
  InflateRect(&bounds, -inset, -inset);
  FillRect(item.hDC, &bounds, look_.Brush(control->state->colour));
  FrameRect(item.hDC, &bounds, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  if ((item.itemState & ODS_FOCUS) != 0) {
    InflateRect(&bounds, inset / 2, inset / 2);
    DrawFocusRect(item.hDC, &bounds);
  }
  return TRUE;
}

}  // namespace qelvano

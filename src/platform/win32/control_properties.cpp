// The model's view of a control shown on its native window, one property or item change at a
// time. A value the native window shows already is not sent again: setting an edit box's text
// moves its caret to the start, and any control redraws for nothing.
#include <algorithm>

#include "platform/win32/native_controls.hpp"
#include "platform/win32/text_convert.hpp"

namespace qelvano {
namespace {

// Every control that is not a list box is given the combo box messages here and in the helpers
// below, so this one test picks the LB_ or CB_ variant of each message.
bool IsList(const NativeControl& control) {
  return control.state->Kind() == ControlKind::ListBox;
}

// Returns the native index, which is -1 when nothing is selected; ApplyProperty compares it with
// state.selected before setting anything.
int ShownSelection(const NativeControl& control) {
  return static_cast<int>(
      SendMessageW(control.handle, IsList(control) ? LB_GETCURSEL : CB_GETCURSEL, 0, 0));
}

void ShowSelection(const NativeControl& control) {
  SendMessageW(control.handle, IsList(control) ? LB_SETCURSEL : CB_SETCURSEL,
               static_cast<WPARAM>(control.state->selected), 0);
}

// Rebuilds the whole list from the model's items, with redraw off so the control does not repaint
// once per added string.
void FillItems(const NativeControl& control) {
  const bool list = IsList(control);
  SendMessageW(control.handle, WM_SETREDRAW, FALSE, 0);
  SendMessageW(control.handle, list ? LB_RESETCONTENT : CB_RESETCONTENT, 0, 0);
  for (const ListItem& item : control.state->items) {
    const std::wstring text = Widen(item.text);
    SendMessageW(control.handle, list ? LB_ADDSTRING : CB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(text.c_str()));
  }
  SendMessageW(control.handle, WM_SETREDRAW, TRUE, 0);
  // Resetting the content drops the native selection, so the model's selection is shown again
  // after the items are back.
  ShowSelection(control);
  // Turning redraw back on does not repaint by itself, so the whole control is invalidated here.
  InvalidateRect(control.handle, nullptr, TRUE);
}

// The selection, in the box's UTF-16 units, where the model has it in characters.
void ShowTextSelection(HWND handle, const ControlView& box) {
  const std::wstring text = NativeText(handle);
  // For example, in the text "a😀b" the model's position 2 becomes unit 3, because the emoji takes
  // two UTF-16 units.
  const int start = Utf16Units(text, box.selection_start);
  const int end = Utf16Units(text, box.selection_end);
  DWORD shown_start = 0;
  DWORD shown_end = 0;
  // EM_GETSEL always reports the lower end first, while the model's end may lie before its start,
  // hence the min and max in the comparison.
  SendMessageW(handle, EM_GETSEL, reinterpret_cast<WPARAM>(&shown_start),
               reinterpret_cast<LPARAM>(&shown_end));
  // Shown already: left as it is, and where the user scrolled it.
  if (static_cast<int>(shown_start) == std::min(start, end) &&
      static_cast<int>(shown_end) == std::max(start, end)) {
    return;
  }
  // EM_SETSEL takes start as the anchor and end as the caret, so a backwards selection keeps its
  // caret at the front; EM_SCROLLCARET then brings that caret into view.
  SendMessageW(handle, EM_SETSEL, static_cast<WPARAM>(start), end);
  SendMessageW(handle, EM_SCROLLCARET, 0, 0);
}

}  // namespace

bool ShowsText(ControlKind kind) {
  return kind != ControlKind::PictureBox && kind != ControlKind::ColourPicker;
}

void ApplyProperty(NativeControl& control, Property property, Look& look) {
  HWND handle = control.handle;
  // A control with no native window yet takes no property at all.
  if (handle == nullptr) return;
  const ControlView& state = *control.state;
  switch (property) {
    case Property::Text: {
      if (!ShowsText(state.Kind())) break;
      // As the model has it: a lone CR stays one, and a CR LF a line break.
      const std::wstring text = Widen(state.text);
      // The current native text is compared first, so an unchanged text is never set again.
      if (NativeText(handle) != text) SetWindowTextW(handle, text.c_str());
      break;
    }
    case Property::Enabled:
      EnableWindow(handle, state.enabled);
      break;
    case Property::Checked: {
      const WPARAM checked = state.checked ? BST_CHECKED : BST_UNCHECKED;
      if (static_cast<WPARAM>(SendMessageW(handle, BM_GETCHECK, 0, 0)) != checked) {
        SendMessageW(handle, BM_SETCHECK, checked, 0);
      }
      break;
    }
    case Property::ReadOnly:
      // The ES_READONLY style bit reflects the box's current state, so the message is sent only
      // when it differs from the model.
      if (((GetWindowLongW(handle, GWL_STYLE) & ES_READONLY) != 0) != state.read_only) {
        SendMessageW(handle, EM_SETREADONLY, state.read_only, 0);
      }
      break;
    case Property::Font: {
      HFONT old = control.font;
      control.font = look.MakeFont(state.row->font, state.font_points);
      // The new font is given to the control before the old one is deleted, because the control
      // still uses the old font until WM_SETFONT arrives.
      SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(control.font), TRUE);
      if (old != nullptr) DeleteObject(old);
      ApplyItemHeight(control, look);  // the items' height goes by the font
      break;
    }
    case Property::TextColour:
    case Property::PickerColour:
      // Nothing is stored on the control for these properties; a full repaint with a background
      // erase is requested.
      InvalidateRect(handle, nullptr, TRUE);
      break;
    case Property::Selected:
      if (ShownSelection(control) != state.selected) ShowSelection(control);
      break;
    case Property::CurrentPage:
      if (SendMessageW(handle, TCM_GETCURSEL, 0, 0) != state.current_page) {
        SendMessageW(handle, TCM_SETCURSEL, static_cast<WPARAM>(state.current_page), 0);
      }
      break;
    case Property::TextSelection:
      ShowTextSelection(handle, state);
      break;
    // These three are handled by NativeWindow::Update and never reach this switch with work to do.
    case Property::Visible:
    case Property::Focus:
    case Property::Rolling:
      break;
  }
}

void ApplyItemChange(const NativeControl& control, ItemChange change) {
  if (control.handle == nullptr) return;
  const bool list = IsList(control);
  switch (change.kind) {
    // The model's items already hold the new item at change.index, so the native insertion at that
    // index keeps both lists in the same order.
    case ItemChange::Kind::Inserted: {
      const std::wstring text =
          Widen(control.state->items[static_cast<std::size_t>(change.index)].text);
      SendMessageW(control.handle, list ? LB_INSERTSTRING : CB_INSERTSTRING,
                   static_cast<WPARAM>(change.index), reinterpret_cast<LPARAM>(text.c_str()));
      break;
    }
    case ItemChange::Kind::Removed:
      SendMessageW(control.handle, list ? LB_DELETESTRING : CB_DELETESTRING,
                   static_cast<WPARAM>(change.index), 0);
      break;
    case ItemChange::Kind::Reset:
      FillItems(control);
      break;
  }
}

void ApplyItemHeight(const NativeControl& control, Look& look) {
  const ControlRow& row = *control.state->row;
  // An extra height of zero keeps the control's own item height, and without a font there is
  // nothing to measure.
  if (row.item_extra_height == 0 || control.font == nullptr) return;
  HDC dc = GetDC(control.handle);
  const HGDIOBJ old = SelectObject(dc, control.font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(control.handle, dc);
  // For example, a tmHeight of 16 plus a scaled extra of 6 gives items 22 pixels high.
  const int height = metrics.tmHeight + look.Scale(row.item_extra_height);
  SendMessageW(control.handle, IsList(control) ? LB_SETITEMHEIGHT : CB_SETITEMHEIGHT, 0, height);
}

std::wstring NativeText(HWND handle) {
  // The buffer has one more unit for the NUL that GetWindowTextW writes. It is then cut to the
  // count actually copied, so an empty text gives an empty string.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(handle)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(handle, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace qelvano

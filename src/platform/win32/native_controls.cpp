#include "platform/win32/native_controls.hpp"

#include <vector>

#include "platform/win32/accessible_names.hpp"
#include "platform/win32/text_convert.hpp"

namespace qelvano {
namespace {

struct NativeClass {
  const wchar_t* name;
  DWORD style;
  DWORD extended_style;
};

DWORD LabelStyle(const ControlRow& row) {
  DWORD style = SS_NOPREFIX;
  style |= row.align == Align::Centre ? SS_CENTER : SS_LEFT;
  // A vertically centred label is one line; the others wrap at word ends.
  if (row.vertical_centre) style |= SS_CENTERIMAGE;
  return style;
}

DWORD EditStyleBits(const ControlRow& row) {
  const EditStyle& edit = row.edit;
  DWORD style = WS_TABSTOP | (row.align == Align::Centre ? ES_CENTER : ES_LEFT);
  if (edit.multi_line) {
    style |= ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;
    if (!edit.wrap) style |= ES_AUTOHSCROLL;
    if (edit.vertical_scroll) style |= WS_VSCROLL;
  } else {
    style |= ES_AUTOHSCROLL;
  }
  if (edit.read_only) style |= ES_READONLY;
  return style;
}

NativeClass ClassOf(const ControlRow& row) {
  switch (row.kind) {
    case ControlKind::Label:
      return {L"STATIC", LabelStyle(row), 0};
    case ControlKind::Button:
      return {
          L"BUTTON",
          WS_TABSTOP | static_cast<DWORD>(row.default_button ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
          0};
    // The model toggles check boxes and radio buttons: the native ones never change on their own.
    case ControlKind::CheckBox:
      return {L"BUTTON", WS_TABSTOP | BS_CHECKBOX, 0};
    case ControlKind::RadioButton:
      return {L"BUTTON", WS_TABSTOP | BS_RADIOBUTTON, 0};
    case ControlKind::EditBox:
      return {L"EDIT", EditStyleBits(row), row.edit.border ? WS_EX_CLIENTEDGE : 0u};
    case ControlKind::ListBox:
      return {L"LISTBOX", WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
              WS_EX_CLIENTEDGE};
    case ControlKind::ComboBox:
      return {L"COMBOBOX", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0};
    case ControlKind::TabControl:
      return {row.tab_strip ? WC_TABCONTROLW : nullptr, WS_TABSTOP, 0};
    case ControlKind::GroupBox:
      return {L"BUTTON", BS_GROUPBOX, 0};
    case ControlKind::ColourPicker:
      return {L"BUTTON", WS_TABSTOP | BS_OWNERDRAW, 0};
    case ControlKind::PictureBox:
      return {L"STATIC", SS_OWNERDRAW, 0};
    case ControlKind::Timer:
    case ControlKind::SaveDialog:
      break;
  }
  return {nullptr, 0, 0};
}

bool ShowsText(ControlKind kind) {
  return kind != ControlKind::PictureBox && kind != ControlKind::ColourPicker;
}

void FillItems(const NativeControl& control) {
  const bool list = control.state->Kind() == ControlKind::ListBox;
  const UINT reset = list ? LB_RESETCONTENT : CB_RESETCONTENT;
  const UINT add = list ? LB_ADDSTRING : CB_ADDSTRING;
  SendMessageW(control.handle, WM_SETREDRAW, FALSE, 0);
  SendMessageW(control.handle, reset, 0, 0);
  for (const ListItem& item : control.state->items) {
    const std::wstring text = Widen(item.text);
    SendMessageW(control.handle, add, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  SendMessageW(control.handle, WM_SETREDRAW, TRUE, 0);
  SendMessageW(control.handle, list ? LB_SETCURSEL : CB_SETCURSEL,
               static_cast<WPARAM>(control.state->selected), 0);
  InvalidateRect(control.handle, nullptr, TRUE);
}

void ApplyItemHeight(const NativeControl& control, Look& look) {
  const ControlRow& row = *control.state->row;
  if (row.item_extra_height == 0 || control.font == nullptr) return;
  HDC dc = GetDC(control.handle);
  const HGDIOBJ old = SelectObject(dc, control.font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(control.handle, dc);
  const int height = metrics.tmHeight + look.Scale(row.item_extra_height);
  if (row.kind == ControlKind::ListBox) {
    SendMessageW(control.handle, LB_SETITEMHEIGHT, 0, height);
  } else {
    SendMessageW(control.handle, CB_SETITEMHEIGHT, 0, height);
  }
}

}  // namespace

RECT ControlBounds(const WindowView& window, const ControlView& control, const Look& look) {
  Rect rect = control.row->rect;
  for (const ControlView* container = window.FindView(control.row->container); container != nullptr;
       container = window.FindView(container->row->container)) {
    rect.left += container->row->rect.left;
    rect.top += container->row->rect.top;
  }
  // A combo box's height is its height with the list dropped down.
  if (control.Kind() == ControlKind::ComboBox && control.row->dropped_height > 0) {
    rect.height = control.row->dropped_height;
  }
  return look.Scale(rect);
}

void CreateNativeControl(NativeControl& control, HWND parent, RECT bounds, int id, Look& look) {
  const ControlRow& row = *control.state->row;
  const NativeClass native = ClassOf(row);
  if (native.name == nullptr) return;
  const std::wstring text = ShowsText(row.kind) ? Widen(control.state->text) : std::wstring();
  control.handle = CreateWindowExW(
      native.extended_style, native.name, text.c_str(), WS_CHILD | WS_CLIPSIBLINGS | native.style,
      bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  if (control.handle == nullptr) return;
  ProvideAccessibleNames(control.handle, row);
  control.font = look.MakeFont(row.font, control.state->font_points);
  SendMessageW(control.handle, WM_SETFONT, reinterpret_cast<WPARAM>(control.font), FALSE);
  switch (row.kind) {
    case ControlKind::EditBox:
      // The model limits what the user types; the program may write more.
      SendMessageW(control.handle, EM_SETLIMITTEXT, 0, 0);
      break;
    case ControlKind::ListBox:
    case ControlKind::ComboBox:
      ApplyItemHeight(control, look);
      FillItems(control);
      break;
    case ControlKind::TabControl:
      for (std::size_t page = 0; page < row.items.size(); ++page) {
        std::wstring caption = Widen(row.items[page]);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption.data();
        SendMessageW(control.handle, TCM_INSERTITEMW, page, reinterpret_cast<LPARAM>(&item));
      }
      SendMessageW(control.handle, TCM_SETCURSEL, static_cast<WPARAM>(control.state->current_page),
                   0);
      break;
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
      SendMessageW(control.handle, BM_SETCHECK,
                   control.state->checked ? BST_CHECKED : BST_UNCHECKED, 0);
      break;
    case ControlKind::PictureBox:
      if (row.image == "error_picture")
        control.picture = std::make_unique<Picture>(ErrorPictureData());
      break;
    default:
      break;
  }
  EnableWindow(control.handle, control.state->enabled);
}

void DestroyNativeControl(NativeControl& control) {
  if (control.handle != nullptr) DestroyWindow(control.handle);
  if (control.font != nullptr) DeleteObject(control.font);
  control.handle = nullptr;
  control.font = nullptr;
}

void ApplyItemChange(const NativeControl& control, ItemChange change) {
  if (control.handle == nullptr) return;
  const bool list = control.state->Kind() == ControlKind::ListBox;
  switch (change.kind) {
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

std::wstring NativeText(HWND handle) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(handle)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(handle, text.data(), static_cast<int>(text.size()))));
  return text;
}

void ApplyProperty(NativeControl& control, Property property, Look& look) {
  HWND handle = control.handle;
  if (handle == nullptr) return;
  const ControlView& state = *control.state;
  switch (property) {
    case Property::Text:
      if (ShowsText(state.Kind())) SetWindowTextW(handle, Widen(state.text).c_str());
      break;
    case Property::Enabled:
      EnableWindow(handle, state.enabled);
      break;
    case Property::Checked:
      SendMessageW(handle, BM_SETCHECK, state.checked ? BST_CHECKED : BST_UNCHECKED, 0);
      break;
    case Property::ReadOnly:
      SendMessageW(handle, EM_SETREADONLY, state.read_only, 0);
      break;
    case Property::Font: {
      HFONT old = control.font;
      control.font = look.MakeFont(state.row->font, state.font_points);
      SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(control.font), TRUE);
      if (old != nullptr) DeleteObject(old);
      ApplyItemHeight(control, look);  // the items' height goes by the font
      break;
    }
    case Property::TextColour:
    case Property::PickerColour:
      InvalidateRect(handle, nullptr, TRUE);
      break;
    case Property::Selected:
      SendMessageW(handle, state.Kind() == ControlKind::ListBox ? LB_SETCURSEL : CB_SETCURSEL,
                   static_cast<WPARAM>(state.selected), 0);
      break;
    case Property::CurrentPage:
      SendMessageW(handle, TCM_SETCURSEL, static_cast<WPARAM>(state.current_page), 0);
      break;
    case Property::TextSelection: {
      const std::wstring text = NativeText(handle);
      SendMessageW(handle, EM_SETSEL, static_cast<WPARAM>(Utf16Units(text, state.selection_start)),
                   Utf16Units(text, state.selection_end));
      SendMessageW(handle, EM_SCROLLCARET, 0, 0);
      break;
    }
    case Property::Visible:
    case Property::Focus:
      break;
  }
}

}  // namespace qelvano

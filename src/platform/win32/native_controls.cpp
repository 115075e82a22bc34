/*
 * Picks the native window class and style bits for each control kind and creates that window as a
 * hidden child of its window, with accessible names, a font at the look's DPI and the model's
 * initial state. Kinds without a class (timers, save dialogs, tab controls without a strip) get no
 * handle. ControlBounds adds the offsets of each enclosing container before scaling once.
 * DestroyNativeControl releases the window, then the font, and clears both, so a second call does
 * nothing.
 */
#include "platform/win32/native_controls.hpp"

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
  // SS_NOPREFIX shows an ampersand as itself instead of underlining the next character.
  DWORD style = SS_NOPREFIX;
  // Only centred labels are centred; every other alignment shows as left.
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
    // A wrapping multi-line box leaves out ES_AUTOHSCROLL, so its lines break at the box's width
    // instead of scrolling.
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
    // A radio button is a tab stop while chosen: BM_SETCHECK sees to that.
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
      // A tab control without a strip has no native class and so no window.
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
  // Timers and save dialogs fall through to here: no class, so nothing is created.
  return {nullptr, 0, 0};
}

}  // namespace

RECT ControlBounds(const WindowView& window, const ControlView& control, const Look& look) {
  Rect rect = control.row->rect;
  // Walks outward through the container chain, adding each one's left and top: a control at (5, 5)
  // in a group box at (10, 20) on a tab control at (100, 0) stands at (115, 25).
  for (const ControlView* container = window.FindView(control.row->container); container != nullptr;
       container = window.FindView(container->row->container)) {
    rect.left += container->row->rect.left;
    rect.top += container->row->rect.top;
  }
  // A combo box's height is its height with the list dropped down.
  if (control.Kind() == ControlKind::ComboBox && control.row->dropped_height > 0) {
    rect.height = control.row->dropped_height;
  }
  // Scaled once after all offsets are summed, so rounding happens once.
  return look.Scale(rect);
}

void CreateNativeControl(NativeControl& control, HWND parent, RECT bounds, int id, Look& look) {
  const ControlRow& row = *control.state->row;
  const NativeClass native = ClassOf(row);
  if (native.name == nullptr) return;
  const std::wstring text = ShowsText(row.kind) ? Widen(control.state->text) : std::wstring();
  // No WS_VISIBLE: the control starts hidden. The id passed as the menu handle becomes the control
  // ID that WM_COMMAND carries.
  control.handle = CreateWindowExW(
      native.extended_style, native.name, text.c_str(), WS_CHILD | WS_CLIPSIBLINGS | native.style,
      bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  // Failed creation leaves the handle null and makes no font.
  if (control.handle == nullptr) return;
  ProvideAccessibleNames(control.handle, *control.state);
  control.font = look.MakeFont(row.font, control.state->font_points);
  // FALSE: the control is not redrawn now, as it is still hidden.
  SendMessageW(control.handle, WM_SETFONT, reinterpret_cast<WPARAM>(control.font), FALSE);
  switch (row.kind) {
    case ControlKind::EditBox:
      // The model limits what the user types; the program may write more.
      SendMessageW(control.handle, EM_SETLIMITTEXT, 0, 0);
      break;
    case ControlKind::ListBox:
    case ControlKind::ComboBox:
      // The item height is set before the items are filled in.
      ApplyItemHeight(control, look);
      ApplyItemChange(control, {ItemChange::Kind::Reset, 0});
      break;
    case ControlKind::TabControl:
      for (std::size_t page = 0; page < row.items.size(); ++page) {
        std::wstring caption = Widen(row.items[page]);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption.data();
        SendMessageW(control.handle, TCM_INSERTITEMW, page, reinterpret_cast<LPARAM>(&item));
      }
      // Pages are inserted first so that the current page index refers to an existing page.
      SendMessageW(control.handle, TCM_SETCURSEL, static_cast<WPARAM>(control.state->current_page),
                   0);
      break;
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
      SendMessageW(control.handle, BM_SETCHECK,
                   control.state->checked ? BST_CHECKED : BST_UNCHECKED, 0);
      break;
    case ControlKind::PictureBox:
      // Only a picture box naming error_picture gets a picture; others have none to draw.
      if (row.image == "error_picture")
        control.picture = std::make_unique<Picture>(ErrorPictureData());
      break;
    default:
      break;
  }
  // Enabled state is applied last, once every other property is set.
  EnableWindow(control.handle, control.state->enabled);
}

void DestroyNativeControl(NativeControl& control) {
  if (control.handle != nullptr) DestroyWindow(control.handle);
  // The font is deleted only after its window is destroyed, so no window holds it once deleted.
  if (control.font != nullptr) DeleteObject(control.font);
  control.handle = nullptr;
  control.font = nullptr;
}

}  // namespace qelvano

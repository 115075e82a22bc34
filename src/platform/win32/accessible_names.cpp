#include "platform/win32/accessible_names.hpp"

#include <oleacc.h>

#include <cwchar>
#include <string>

#include "platform/win32/com_apartment.hpp"
#include "platform/win32/native_controls.hpp"
#include "platform/win32/text_convert.hpp"

namespace qelvano {
namespace {

constexpr UINT_PTR kSubclassId = 0x5141;  // any number of our own

// oleacc is loaded when a screen reader first asks, not at every start.
struct Oleacc {
  using CreateStd = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
  using FromObject = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
  CreateStd create_standard = nullptr;
  FromObject result_from_object = nullptr;
};

const Oleacc& LoadOleacc() {
  static const Oleacc functions = [] {
    Oleacc loaded;
    if (HMODULE dll = LoadLibraryW(L"oleacc.dll")) {
      loaded.create_standard = reinterpret_cast<Oleacc::CreateStd>(
          reinterpret_cast<void*>(GetProcAddress(dll, "CreateStdAccessibleObject")));
      loaded.result_from_object = reinterpret_cast<Oleacc::FromObject>(
          reinterpret_cast<void*>(GetProcAddress(dll, "LresultFromObject")));
    }
    return loaded;
  }();
  return functions;
}

// Kinds whose caption or text is what the user reads on them. Edit boxes and lists are named by
// the layout; their text is their value.
bool NamedByText(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label:
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::GroupBox:
      return true;
    default:
      return false;
  }
}

// "#rrggbb", as colours are written on the web and in Qt.
std::wstring ColourValue(Colour colour) {
  wchar_t text[8];
  swprintf(text, 8, L"#%02x%02x%02x", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
  return text;
}

bool IsSelf(const VARIANT& child) {
  return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

BSTR NewBstr(const std::wstring& text) {
  return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

// The system's object for the control, with the name and description given above. COM objects
// end by Release, never through a pointer to their interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class NamedAccessible final : public IAccessible {
 public:
  // A control's object, or with no view, a window's, which is a dialog.
  NamedAccessible(IAccessible* standard, HWND window, const ControlView* view)
      : standard_(standard), window_(window), view_(view), role_(RoleOf(view)) {}
  NamedAccessible(const NamedAccessible&) = delete;
  NamedAccessible& operator=(const NamedAccessible&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (id == IID_IUnknown || id == IID_IDispatch || id == __uuidof(IAccessible)) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    // Children enumeration and the window handle are the system object's.
    return standard_->QueryInterface(id, object);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) {
      standard_->Release();
      delete this;
    }
    return left;
  }

  // The layout's name, else the caption. A display's text is the number it last stopped on:
  // the frame pacer leaves it alone while the display rolls.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!IsSelf(child) || view_ == nullptr ||
        (view_->row->accessible_name.empty() && !NamedByText(view_->Kind()))) {
      return standard_->get_accName(child, name);
    }
    if (name == nullptr) return E_POINTER;
    const std::string_view given = view_->row->accessible_name;
    *name = NewBstr(given.empty() ? NativeText(window_) : Widen(given));
    return S_OK;
  }
  // Nothing beyond the name: the control's own name is the program's, not the user's.
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (!IsSelf(child)) return standard_->get_accDescription(child, description);
    if (description == nullptr) return E_POINTER;
    *description = nullptr;
    return S_FALSE;
  }
  // The colour picker shows its colour only as a swatch.
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (!IsSelf(child) || view_ == nullptr || view_->Kind() != ControlKind::ColourPicker) {
      return standard_->get_accValue(child, value);
    }
    if (value == nullptr) return E_POINTER;
    *value = NewBstr(ColourValue(view_->colour));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!IsSelf(child) || role_ == 0) return standard_->get_accRole(child, role);
    if (role == nullptr) return E_POINTER;
    VariantInit(role);
    role->vt = VT_I4;
    role->lVal = role_;
    return S_OK;
  }

  // Everything else is the system's.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return standard_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return standard_->GetIDsOfNames(id, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* error) override {
    return standard_->Invoke(member, id, locale, flags, parameters, result, exception, error);
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    return standard_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return standard_->get_accChild(child, object);
  }
  // A check box or radio button says whether it is chosen, whatever the system took it for.
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    const HRESULT result = standard_->get_accState(child, state);
    if (FAILED(result) || !IsSelf(child) || view_ == nullptr || state == nullptr ||
        state->vt != VT_I4 ||
        (view_->Kind() != ControlKind::CheckBox && view_->Kind() != ControlKind::RadioButton)) {
      return result;
    }
    if (view_->checked) state->lVal |= STATE_SYSTEM_CHECKED;
    return result;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return standard_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return standard_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    return standard_->get_accFocus(focus);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    return standard_->get_accSelection(selection);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return standard_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    return standard_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
    return standard_->accHitTest(left, top, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return standard_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  ~NamedAccessible() = default;

  IAccessible* standard_;
  // The role by the control's kind, as the system's own controls have it: the system knows its
  // controls by their class names, which the common controls of version 6 change. A modal window
  // is a dialog.
  static LONG RoleOf(const ControlView* view) {
    if (view == nullptr) return ROLE_SYSTEM_DIALOG;
    switch (view->Kind()) {
      case ControlKind::Label:
        return ROLE_SYSTEM_STATICTEXT;
      case ControlKind::Button:
      case ControlKind::ColourPicker:
        return ROLE_SYSTEM_PUSHBUTTON;
      case ControlKind::CheckBox:
        return ROLE_SYSTEM_CHECKBUTTON;
      case ControlKind::RadioButton:
        return ROLE_SYSTEM_RADIOBUTTON;
      case ControlKind::EditBox:
        return ROLE_SYSTEM_TEXT;
      case ControlKind::ListBox:
        return ROLE_SYSTEM_LIST;
      case ControlKind::ComboBox:
        return ROLE_SYSTEM_COMBOBOX;
      case ControlKind::TabControl:
        return ROLE_SYSTEM_PAGETABLIST;
      case ControlKind::GroupBox:
        return ROLE_SYSTEM_GROUPING;
      case ControlKind::PictureBox:
        return ROLE_SYSTEM_GRAPHIC;
      case ControlKind::Timer:
      case ControlKind::SaveDialog:
        break;
    }
    return 0;
  }

  HWND window_;
  const ControlView* view_;
  LONG role_;
  ULONG references_ = 1;
};
#pragma GCC diagnostic pop

LRESULT AnswerObjectRequest(HWND window, WPARAM flags, const ControlView* view) {
  const Oleacc& oleacc = LoadOleacc();
  if (oleacc.create_standard == nullptr || oleacc.result_from_object == nullptr) return 0;
  IAccessible* standard = nullptr;
  if (FAILED(oleacc.create_standard(window, OBJID_CLIENT, __uuidof(IAccessible),
                                    reinterpret_cast<void**>(&standard))) ||
      standard == nullptr) {
    return 0;
  }
  // The answer is marshalled to the screen reader through COM.
  JoinComApartment();
  auto* named = new NamedAccessible(standard, window, view);
  // The result holds its own reference; ours goes.
  const LRESULT result =
      oleacc.result_from_object(__uuidof(IAccessible), flags, static_cast<IAccessible*>(named));
  named->Release();
  return result;
}

// Answers for a control, whose view is the subclass's data, or for a dialog, which has none.
LRESULT CALLBACK ObjectProc(HWND window, UINT message, WPARAM w, LPARAM l, UINT_PTR,
                            DWORD_PTR view_address) {
  if (message == WM_GETOBJECT && static_cast<LONG>(l) == OBJID_CLIENT) {
    if (const LRESULT answer =
            AnswerObjectRequest(window, w, reinterpret_cast<const ControlView*>(view_address))) {
      return answer;
    }
  } else if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(window, &ObjectProc, kSubclassId);
  }
  return DefSubclassProc(window, message, w, l);
}

}  // namespace

void ProvideAccessibleNames(HWND control, const ControlView& view) {
  SetWindowSubclass(control, &ObjectProc, kSubclassId, reinterpret_cast<DWORD_PTR>(&view));
}

void ProvideDialogRole(HWND window) {
  SetWindowSubclass(window, &ObjectProc, kSubclassId, 0);
}

}  // namespace qelvano

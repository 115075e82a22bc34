#include "platform/win32/accessible_names.hpp"

#include <oleacc.h>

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

// Kinds whose caption or text is what the user reads on them. Edit boxes and lists keep the
// system's name, taken from the label before them; their text is their value.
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
  NamedAccessible(IAccessible* standard, HWND window, const ControlRow& row)
      : standard_(standard), window_(window), row_(row) {}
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

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!IsSelf(child) || !NamedByText(row_.kind)) return standard_->get_accName(child, name);
    if (name == nullptr) return E_POINTER;
    *name = NewBstr(NativeText(window_));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (!IsSelf(child)) return standard_->get_accDescription(child, description);
    if (description == nullptr) return E_POINTER;
    *description = NewBstr(Widen(row_.name));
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
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return standard_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    return standard_->get_accRole(child, role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return standard_->get_accState(child, state);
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
  HWND window_;
  const ControlRow& row_;
  ULONG references_ = 1;
};
#pragma GCC diagnostic pop

LRESULT AnswerObjectRequest(HWND window, WPARAM flags, const ControlRow& row) {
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
  auto* named = new NamedAccessible(standard, window, row);
  // The result holds its own reference; ours goes.
  const LRESULT result =
      oleacc.result_from_object(__uuidof(IAccessible), flags, static_cast<IAccessible*>(named));
  named->Release();
  return result;
}

LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM w, LPARAM l, UINT_PTR,
                             DWORD_PTR row_address) {
  if (message == WM_GETOBJECT && static_cast<LONG>(l) == OBJID_CLIENT) {
    if (const LRESULT answer =
            AnswerObjectRequest(window, w, *reinterpret_cast<const ControlRow*>(row_address))) {
      return answer;
    }
  } else if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(window, &ControlProc, kSubclassId);
  }
  return DefSubclassProc(window, message, w, l);
}

}  // namespace

void ProvideAccessibleNames(HWND control, const ControlRow& row) {
  SetWindowSubclass(control, &ControlProc, kSubclassId, reinterpret_cast<DWORD_PTR>(&row));
}

}  // namespace qelvano

// Windows backend: a Win32 window hosting a WebView2 view. It only translates: the
// rules come from config.hpp (window table), assets.hpp (serving), policy.hpp
// (navigation, bridge sender, scheme host), downloads.hpp (file names) and
// session_store.hpp (the bridge's requests), as in the GTK backend.
//
// MinGW-w64 has WRL's ComPtr but not its implements.h, so the few COM objects the
// program hands to WebView2 (callbacks, the environment options and the scheme
// registration) share one small base, ComObject, for their references and interfaces.
// windows.h first: the other Windows headers build on it.
#include <windows.h>

#include <objbase.h>
#include <shellapi.h>
#include <shlwapi.h>
#include <shobjidl.h>
#include <wrl/client.h>

#include <WebView2.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "shell/bridge_message.hpp"
#include "shell/downloads.hpp"
#include "shell/instance.hpp"
#include "shell/policy.hpp"
#include "shell/session_store.hpp"
#include "shell/startup.hpp"
#include "shell/window.hpp"
#include "shell/window_win32.hpp"
#include "shell/windows_platform.hpp"

namespace corvantis::shell {

namespace {

using Microsoft::WRL::ComPtr;

// An interface a COM object of the program's own answers to, by its IID.
template <typename Interface, const IID* Iid>
struct Implements {
  using type = Interface;
  static constexpr const IID* iid = Iid;
};

// A COM object of the program's own: QueryInterface for the interfaces it implements
// (the first also answers IUnknown) and its reference count; made with new, deleted by
// its last Release.
template <typename... Entries>
class ComObject : public Entries::type... {
 public:
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (IsEqualIID(riid, IID_IUnknown)) {
      *out = static_cast<First*>(this);
    } else if (!((IsEqualIID(riid, *Entries::iid) && (*out = static_cast<typename Entries::type*>(this)) != nullptr) ||
                 ...)) {
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  ComObject() = default;
  virtual ~ComObject() = default;

 private:
  using First = std::tuple_element_t<0, std::tuple<typename Entries::type...>>;
  std::atomic<ULONG> refs_{1};
};

// One COM callback: `Interface` has a single Invoke(Args...), answered by `fn`.
template <typename Interface, const IID* Iid, typename... Args>
class Callback final : public ComObject<Implements<Interface, Iid>> {
 public:
  using Fn = std::function<HRESULT(Args...)>;
  explicit Callback(Fn fn) : fn_(std::move(fn)) {}

  HRESULT STDMETHODCALLTYPE Invoke(Args... args) override {
    try {
      return fn_(args...);
    } catch (...) {
      return E_FAIL;  // nothing may throw through COM
    }
  }

 private:
  Fn fn_;
};

template <typename Interface, const IID* Iid, typename... Args, typename Fn>
ComPtr<Interface> callback(Fn fn) {
  ComPtr<Interface> out;
  out.Attach(new Callback<Interface, Iid, Args...>(std::move(fn)));
  return out;
}

using EnvironmentCreated = ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler;
using ControllerCreated = ICoreWebView2CreateCoreWebView2ControllerCompletedHandler;
using NavigationStarting = ICoreWebView2NavigationStartingEventHandler;
using NavigationCompleted = ICoreWebView2NavigationCompletedEventHandler;
using FrameNavigationStarting = ICoreWebView2NavigationStartingEventHandler;
using NewWindowRequested = ICoreWebView2NewWindowRequestedEventHandler;
using ResourceRequested = ICoreWebView2WebResourceRequestedEventHandler;
using MessageReceived = ICoreWebView2WebMessageReceivedEventHandler;
using DownloadStarting = ICoreWebView2DownloadStartingEventHandler;
using DownloadStateChanged = ICoreWebView2StateChangedEventHandler;
using FrameCreated = ICoreWebView2FrameCreatedEventHandler;
using FrameDestroyed = ICoreWebView2FrameDestroyedEventHandler;
using ScriptAdded = ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler;

// A later interface of a WebView2 object, by its IID (MinGW-w64 knows no __uuidof of
// the SDK's interfaces); fails where the installed runtime is older.
template <typename Interface>
HRESULT query(IUnknown* object, REFIID iid, ComPtr<Interface>& out) {
  return object->QueryInterface(iid, reinterpret_cast<void**>(out.ReleaseAndGetAddressOf()));
}

// A text WebView2 hands over, freed with CoTaskMemFree; UTF-8 out.
std::string take_text(LPWSTR text) {
  std::string out = text != nullptr ? narrow(text) : std::string();
  CoTaskMemFree(text);
  return out;
}

// A text WebView2 asks for, which it frees with CoTaskMemFree.
HRESULT give_text(const std::wstring& text, LPWSTR* out) {
  if (out == nullptr) return E_POINTER;
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  *out = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
  if (*out == nullptr) return E_OUTOFMEMORY;
  std::memcpy(*out, text.c_str(), bytes);
  return S_OK;
}

std::string hresult_text(HRESULT hr) { return windows_error_text(static_cast<unsigned long>(hr)); }

// corvantis:// as a scheme of its own: secure (so the pages get what a secure origin
// gets, as on Linux) and with a host, so that the origin is "corvantis://app".
class SchemeRegistration final
    : public ComObject<Implements<ICoreWebView2CustomSchemeRegistration, &IID_ICoreWebView2CustomSchemeRegistration>> {
 public:
  SchemeRegistration(std::wstring scheme, std::wstring origin)
      : scheme_(std::move(scheme)), origin_(std::move(origin)) {}

  HRESULT STDMETHODCALLTYPE get_SchemeName(LPWSTR* name) override { return give_text(scheme_, name); }
  HRESULT STDMETHODCALLTYPE get_TreatAsSecure(BOOL* secure) override {
    if (secure == nullptr) return E_POINTER;
    *secure = TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_TreatAsSecure(BOOL) override { return S_OK; }
  // Requests that carry an origin (module scripts, fetch) are answered for the
  // application's own origin only.
  HRESULT STDMETHODCALLTYPE GetAllowedOrigins(UINT32* count, LPWSTR** origins) override {
    if (count == nullptr || origins == nullptr) return E_POINTER;
    auto* list = static_cast<LPWSTR*>(CoTaskMemAlloc(sizeof(LPWSTR)));
    if (list == nullptr) return E_OUTOFMEMORY;
    const HRESULT hr = give_text(origin_, &list[0]);
    if (FAILED(hr)) {
      CoTaskMemFree(list);
      return hr;
    }
    *count = 1;
    *origins = list;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetAllowedOrigins(UINT32, LPCWSTR*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_HasAuthorityComponent(BOOL* has) override {
    if (has == nullptr) return E_POINTER;
    *has = TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_HasAuthorityComponent(BOOL) override { return S_OK; }

 private:
  const std::wstring scheme_;
  const std::wstring origin_;
};

// The environment's options: defaults, the runtime version the SDK was built for as
// the oldest one accepted, and the scheme registration.
class EnvironmentOptions final
    : public ComObject<Implements<ICoreWebView2EnvironmentOptions, &IID_ICoreWebView2EnvironmentOptions>,
                       Implements<ICoreWebView2EnvironmentOptions4, &IID_ICoreWebView2EnvironmentOptions4>> {
 public:
  explicit EnvironmentOptions(ComPtr<ICoreWebView2CustomSchemeRegistration> scheme) : scheme_(std::move(scheme)) {}

  HRESULT STDMETHODCALLTYPE get_AdditionalBrowserArguments(LPWSTR* value) override { return give_text(L"", value); }
  HRESULT STDMETHODCALLTYPE put_AdditionalBrowserArguments(LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Language(LPWSTR* value) override { return give_text(L"", value); }
  HRESULT STDMETHODCALLTYPE put_Language(LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_TargetCompatibleBrowserVersion(LPWSTR* value) override {
    return give_text(CORVANTIS_WEBVIEW2_TARGET_VERSION, value);
  }
  HRESULT STDMETHODCALLTYPE put_TargetCompatibleBrowserVersion(LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* allow) override {
    if (allow == nullptr) return E_POINTER;
    *allow = FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL) override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE
  GetCustomSchemeRegistrations(UINT32* count, ICoreWebView2CustomSchemeRegistration*** registrations) override {
    if (count == nullptr || registrations == nullptr) return E_POINTER;
    auto** list = static_cast<ICoreWebView2CustomSchemeRegistration**>(
        CoTaskMemAlloc(sizeof(ICoreWebView2CustomSchemeRegistration*)));
    if (list == nullptr) return E_OUTOFMEMORY;
    scheme_.CopyTo(&list[0]);
    *count = 1;
    *registrations = list;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetCustomSchemeRegistrations(UINT32, ICoreWebView2CustomSchemeRegistration**) override {
    return E_NOTIMPL;
  }

 private:
  ComPtr<ICoreWebView2CustomSchemeRegistration> scheme_;
};

// The page side of the session bridge, in the top-level document only:
// window.corvantisSession.postMessage({op, key, value}) answers a promise of
// {ok, value, reason}, as with WebKitGTK. WebView2 delivers chrome.webview messages of
// the top-level document alone to the view's WebMessageReceived, with the sending
// document's address. A same-origin frame could still reach the top document's
// chrome.webview, so the native side also counts the document's frames and answers
// no one while there is any (the page's content security policy forbids frames; this
// is the second wall).
constexpr const wchar_t* kBridgeScript =
    LR"JS((() => {
  if (window.top !== window || !window.chrome || !window.chrome.webview) return;
  const webview = window.chrome.webview;
  const pending = new Map();
  let next = 0;
  webview.addEventListener('message', (event) => {
    const data = event.data;
    if (!data || typeof data !== 'object' || typeof data.corvantisSessionReply !== 'number') return;
    const resolve = pending.get(data.corvantisSessionReply);
    if (!resolve) return;
    pending.delete(data.corvantisSessionReply);
    resolve({ ok: data.ok === true, value: typeof data.value === 'string' ? data.value : null,
      reason: String(data.reason || '') });
  });
  const bridge = Object.freeze({
    postMessage: (message) => new Promise((resolve) => {
      // A frame's script can call the page's own functions (same origin): while the
      // document holds any frame (the program has none), nothing is asked.
      if (window.length > 0) {
        resolve({ ok: false, value: null, reason: 'refused' });
        return;
      }
      next += 1;
      pending.set(next, resolve);
      const m = message && typeof message === 'object' ? message : {};
      webview.postMessage({ corvantisSessionRequest: next, op: m.op, key: m.key, value: m.value });
    }),
  });
  Object.defineProperty(window, 'corvantisSession', { value: bridge });
})();
)JS";

// Milliseconds since this process was created, for the start-up report.
long process_uptime_ms() {
  FILETIME created{}, exited{}, kernel{}, user{}, now{};
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  GetSystemTimeAsFileTime(&now);
  const auto ticks = [](const FILETIME& t) {
    return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  return static_cast<long>((ticks(now) - ticks(created)) / 10000);
}

class WebView2Backend final : public WindowBackend {
 public:
  WebView2Backend(const ShellConfig& config, const AssetTable& assets, const ShellOptions& options)
      : config_(config), assets_(assets), options_(options) {}

  ~WebView2Backend() override {
    if (controller_) controller_->Close();
    window_.reset();
    if (com_ready_) CoUninitialize();
  }

  // A failure here is also written to standard error by run_shell().
  bool open(std::string& error) override {
    if (!open_window(error)) {
      show_failure(error);
      return false;
    }
    return true;
  }

  int run() override {
    HANDLE present = options_.present_requests != -1 ? LongToHandle(options_.present_requests) : nullptr;
    for (;;) {
      const DWORD count = present != nullptr ? 1 : 0;
      const DWORD woke = MsgWaitForMultipleObjectsEx(count, &present, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
      if (count == 1 && woke == WAIT_OBJECT_0) {
        if (window_) window_->bring_to_front();
        continue;
      }
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) return static_cast<int>(msg.wParam);
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
    }
  }

 private:
  bool open_window(std::string& error) {
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (FAILED(com)) {
      error = "cannot start COM: " + hresult_text(com);
      return false;
    }
    com_ready_ = true;
    const std::wstring app_id = widen(config_.app_id);
    SetCurrentProcessExplicitAppUserModelID(app_id.c_str());

    MainWindow::Events events;
    events.resized = [this] { fit_view(); };
    events.activated = [this] {
      if (controller_) controller_->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
    };
    events.closed = [this] {
      if (controller_) {
        controller_->Close();
        controller_.Reset();
      }
      view_.Reset();
      PostQuitMessage(exit_code_);
    };
    window_ = MainWindow::create(config_.window, std::move(events), error);
    if (!window_) return false;

    const std::string data_dir = platform_data_folder(config_);
    if (!make_folders(data_dir)) {
      error = "cannot create " + data_dir + ": " + windows_error_text(GetLastError());
      return false;
    }
    ComPtr<ICoreWebView2CustomSchemeRegistration> scheme;
    scheme.Attach(new SchemeRegistration(widen(config_.scheme), widen(app_origin(config_))));
    ComPtr<ICoreWebView2EnvironmentOptions> env_options;
    env_options.Attach(static_cast<ICoreWebView2EnvironmentOptions*>(new EnvironmentOptions(scheme)));
    // The runtime installed on the system (no folder of the program's own), the web
    // view's storage in the per-user data folder.
    const HRESULT hr = CreateCoreWebView2EnvironmentWithOptions(
        nullptr, widen(data_dir).c_str(), env_options.Get(),
        callback<EnvironmentCreated, &IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler, HRESULT,
                 ICoreWebView2Environment*>([this](HRESULT result, ICoreWebView2Environment* env) {
          return on_environment(result, env);
        }).Get());
    if (FAILED(hr)) {
      error = hr == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) ? "the Microsoft Edge WebView2 runtime is not installed"
                                                             : "cannot create the web view: " + hresult_text(hr);
      return false;
    }
    window_->show();
    return true;
  }

  // A failure the program cannot go on from: the user is told (a windowed program has
  // no console to read), and the program ends with 1.
  void fail(const std::string& why) {
    std::cerr << run_failure_text(why) << '\n';
    show_failure(why);
    if (window_ && window_->handle() != nullptr) {
      exit_code_ = 1;
      window_->destroy();
    } else {
      PostQuitMessage(1);
    }
  }

  void show_failure(const std::string& why) const {
    MessageBoxW(hwnd(), widen(run_failure_text(why)).c_str(), widen(config_.product_name).c_str(),
                MB_OK | MB_ICONERROR);
  }

  HWND hwnd() const { return window_ ? window_->handle() : nullptr; }

  void fit_view() {
    if (!controller_ || hwnd() == nullptr) return;
    RECT bounds{};
    GetClientRect(hwnd(), &bounds);
    controller_->put_Bounds(bounds);
  }

  HRESULT on_environment(HRESULT result, ICoreWebView2Environment* env) {
    if (FAILED(result) || env == nullptr) {
      fail("cannot create the web view: " + hresult_text(result));
      return S_OK;
    }
    environment_ = env;
    const HRESULT hr = environment_->CreateCoreWebView2Controller(
        hwnd(), callback<ControllerCreated, &IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler, HRESULT,
                         ICoreWebView2Controller*>([this](HRESULT done, ICoreWebView2Controller* controller) {
                  return on_controller(done, controller);
                }).Get());
    if (FAILED(hr)) fail("cannot create the web view: " + hresult_text(hr));
    return S_OK;
  }

  HRESULT on_controller(HRESULT result, ICoreWebView2Controller* controller) {
    if (FAILED(result) || controller == nullptr) {
      fail("cannot create the web view: " + hresult_text(result));
      return S_OK;
    }
    controller_ = controller;
    if (FAILED(controller_->get_CoreWebView2(&view_)) || !view_) {
      fail("cannot create the web view");
      return S_OK;
    }
    configure_view();
    fit_view();
    const std::string start = app_origin(config_) + std::string(config_.window.start_path);
    view_->Navigate(widen(start).c_str());
    return S_OK;
  }

  void configure_view() {
    ComPtr<ICoreWebView2Settings> settings;
    if (SUCCEEDED(view_->get_Settings(&settings))) {
      settings->put_IsZoomControlEnabled(config_.window.zoom_shortcuts ? TRUE : FALSE);
      settings->put_AreDevToolsEnabled(FALSE);
      settings->put_IsStatusBarEnabled(FALSE);
      settings->put_IsWebMessageEnabled(TRUE);
      settings->put_AreDefaultScriptDialogsEnabled(TRUE);
    }
    // The pages accept no drops: a dropped file must not navigate the view away.
    ComPtr<ICoreWebView2Controller4> controller4;
    if (SUCCEEDED(query(controller_.Get(), IID_ICoreWebView2Controller4, controller4))) {
      controller4->put_AllowExternalDrop(FALSE);
    }

    view_->AddScriptToExecuteOnDocumentCreated(
        kBridgeScript,
        callback<ScriptAdded, &IID_ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler, HRESULT, LPCWSTR>(
            [](HRESULT, LPCWSTR) { return S_OK; })
            .Get());

    // Every request of the application scheme, whatever its host (other hosts are
    // answered "not found").
    // Requests of frames and workers too, where the runtime can tell them apart.
    const std::wstring filter = widen(std::string(config_.scheme) + "://*");
    ComPtr<ICoreWebView2_22> view22;
    if (SUCCEEDED(query(view_.Get(), IID_ICoreWebView2_22, view22))) {
      view22->AddWebResourceRequestedFilterWithRequestSourceKinds(filter.c_str(), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL,
                                                                  COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_ALL);
    } else {
      view_->AddWebResourceRequestedFilter(filter.c_str(), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
    }
    EventRegistrationToken token{};
    view_->add_WebResourceRequested(
        callback<ResourceRequested, &IID_ICoreWebView2WebResourceRequestedEventHandler, ICoreWebView2*,
                 ICoreWebView2WebResourceRequestedEventArgs*>([this](ICoreWebView2*,
                                                                     ICoreWebView2WebResourceRequestedEventArgs* args) {
          return on_resource(args);
        }).Get(),
        &token);
    const auto navigation = [this](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) {
      return on_navigation(args);
    };
    view_->add_NavigationStarting(callback<NavigationStarting, &IID_ICoreWebView2NavigationStartingEventHandler,
                                           ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs*>(navigation)
                                      .Get(),
                                  &token);
    view_->add_FrameNavigationStarting(
        callback<FrameNavigationStarting, &IID_ICoreWebView2NavigationStartingEventHandler, ICoreWebView2*,
                 ICoreWebView2NavigationStartingEventArgs*>(navigation)
            .Get(),
        &token);
    view_->add_NewWindowRequested(
        callback<NewWindowRequested, &IID_ICoreWebView2NewWindowRequestedEventHandler, ICoreWebView2*,
                 ICoreWebView2NewWindowRequestedEventArgs*>([this](ICoreWebView2*,
                                                                   ICoreWebView2NewWindowRequestedEventArgs* args) {
          return on_new_window(args);
        }).Get(),
        &token);
    view_->add_WebMessageReceived(
        callback<MessageReceived, &IID_ICoreWebView2WebMessageReceivedEventHandler, ICoreWebView2*,
                 ICoreWebView2WebMessageReceivedEventArgs*>([this](ICoreWebView2*,
                                                                   ICoreWebView2WebMessageReceivedEventArgs* args) {
          return on_message(args);
        }).Get(),
        &token);
    ComPtr<ICoreWebView2_4> view4;
    if (SUCCEEDED(query(view_.Get(), IID_ICoreWebView2_4, view4))) {
      view4->add_FrameCreated(
          callback<FrameCreated, &IID_ICoreWebView2FrameCreatedEventHandler, ICoreWebView2*,
                   ICoreWebView2FrameCreatedEventArgs*>([this](ICoreWebView2*,
                                                               ICoreWebView2FrameCreatedEventArgs* args) {
            ComPtr<ICoreWebView2Frame> frame;
            if (FAILED(args->get_Frame(&frame)) || !frame) return S_OK;
            ++frames_;
            EventRegistrationToken gone{};
            frame->add_Destroyed(callback<FrameDestroyed, &IID_ICoreWebView2FrameDestroyedEventHandler,
                                          ICoreWebView2Frame*, IUnknown*>([this](ICoreWebView2Frame*, IUnknown*) {
                                   if (frames_ > 0) --frames_;
                                   return S_OK;
                                 }).Get(),
                                 &gone);
            return S_OK;
          }).Get(),
          &token);
      view4->add_DownloadStarting(
          callback<DownloadStarting, &IID_ICoreWebView2DownloadStartingEventHandler, ICoreWebView2*,
                   ICoreWebView2DownloadStartingEventArgs*>([this](ICoreWebView2*,
                                                                   ICoreWebView2DownloadStartingEventArgs* args) {
            return on_download(args);
          }).Get(),
          &token);
    }
    if (options_.report_load) {
      view_->add_NavigationCompleted(
          callback<NavigationCompleted, &IID_ICoreWebView2NavigationCompletedEventHandler, ICoreWebView2*,
                   ICoreWebView2NavigationCompletedEventArgs*>([this](ICoreWebView2*,
                                                                      ICoreWebView2NavigationCompletedEventArgs*) {
            if (!load_reported_) {
              load_reported_ = true;
              std::cout << "start page loaded after " << process_uptime_ms() << " ms" << std::endl;
            }
            return S_OK;
          }).Get(),
          &token);
    }
  }

  // Every request to the application origin is answered from the asset table, with
  // the same status and content type as on Linux.
  HRESULT on_resource(ICoreWebView2WebResourceRequestedEventArgs* args) {
    ComPtr<ICoreWebView2WebResourceRequest> request;
    LPWSTR raw_uri = nullptr;
    if (FAILED(args->get_Request(&request)) || FAILED(request->get_Uri(&raw_uri))) return S_OK;
    const std::string uri = take_text(raw_uri);
    Response res;
    if (scheme_request_allowed(config_, uri)) {
      const std::string prefix = std::string(config_.scheme) + "://" + std::string(config_.host);
      res = serve(assets_, uri.substr(prefix.size()));
    }
    ComPtr<IStream> body;
    body.Attach(SHCreateMemStream(reinterpret_cast<const BYTE*>(res.body.data()), static_cast<UINT>(res.body.size())));
    const std::wstring headers = L"Content-Type: " + widen(res.content_type);
    const wchar_t* reason = res.status == 200 ? L"OK" : (res.status == 404 ? L"Not Found" : L"Error");
    ComPtr<ICoreWebView2WebResourceResponse> response;
    if (SUCCEEDED(
            environment_->CreateWebResourceResponse(body.Get(), res.status, reason, headers.c_str(), &response))) {
      args->put_Response(response.Get());
    }
    return S_OK;
  }

  void open_externally(const std::string& uri) const {
    const auto result =
        reinterpret_cast<INT_PTR>(ShellExecuteW(hwnd(), L"open", widen(uri).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (result <= 32) std::cerr << "Corvantis: cannot open " << uri << " in the browser (" << result << ")\n";
  }

  HRESULT on_navigation(ICoreWebView2NavigationStartingEventArgs* args) {
    LPWSTR raw = nullptr;
    if (FAILED(args->get_Uri(&raw))) {
      args->put_Cancel(TRUE);
      return S_OK;
    }
    const std::string uri = take_text(raw);
    const Navigation verdict = decide_navigation(config_, uri, false);
    if (verdict == Navigation::kAllow) return S_OK;
    args->put_Cancel(TRUE);
    if (verdict == Navigation::kOpenExternally) open_externally(uri);
    return S_OK;
  }

  // No own page ever opens a second window; web and mail links go to the browser.
  HRESULT on_new_window(ICoreWebView2NewWindowRequestedEventArgs* args) {
    args->put_Handled(TRUE);
    LPWSTR raw = nullptr;
    if (FAILED(args->get_Uri(&raw))) return S_OK;
    const std::string uri = take_text(raw);
    if (decide_navigation(config_, uri, true) == Navigation::kOpenExternally) open_externally(uri);
    return S_OK;
  }

  void reply(double id, const StoreResult& result) {
    if (view_) view_->PostWebMessageAsJson(widen(bridge_reply_json(id, result)).c_str());
  }

  HRESULT on_message(ICoreWebView2WebMessageReceivedEventArgs* args) {
    LPWSTR raw_source = nullptr;
    LPWSTR raw_json = nullptr;
    const std::string source = SUCCEEDED(args->get_Source(&raw_source)) ? take_text(raw_source) : "";
    const std::string json = SUCCEEDED(args->get_WebMessageAsJson(&raw_json)) ? take_text(raw_json) : "";
    const std::optional<BridgeMessage> message = parse_bridge_message(json);
    if (!message) return S_OK;  // not the bridge's: nobody waits for an answer
    const double id = message->id;
    try {
      if (frames_ > 0 || !bridge_sender_allowed(config_, BridgeSender{source, true})) {
        reply(id, StoreResult{false, std::nullopt, "refused"});
        return S_OK;
      }
      if (!sessions_) sessions_ = make_platform_session_store(config_.app_id);
      handle_session_request(*sessions_, message->request, [this, id](StoreResult result) { reply(id, result); });
    } catch (const std::exception& e) {
      reply(id, StoreResult{false, std::nullopt, e.what()});
    }
    return S_OK;
  }

  // Tells the page that offered a file that it was not written, and why; the page
  // shows it (web/src/teams/export-failure.js).
  void report_download_failure(const std::string& reason) {
    std::cerr << "Corvantis: saving a file failed: " << reason << '\n';
    if (!view_) return;
    const std::string script =
        "window.dispatchEvent(new CustomEvent('corvantis-download-failed', { detail: { reason: " + json_string(reason) +
        " } }));";
    view_->ExecuteScript(widen(script).c_str(), nullptr);
  }

  // Files offered by the pages go to the user's Downloads folder under the cleaned
  // name, into a file the shell makes new itself (never over another, never through a
  // link), without WebView2's own download bar.
  HRESULT on_download(ICoreWebView2DownloadStartingEventArgs* args) {
    args->put_Handled(TRUE);
    LPWSTR raw = nullptr;
    const std::string suggested_path = SUCCEEDED(args->get_ResultFilePath(&raw)) ? take_text(raw) : "";
    const std::size_t slash = suggested_path.find_last_of("\\/");
    const std::string suggested = slash == std::string::npos ? suggested_path : suggested_path.substr(slash + 1);
    try {
      ComPtr<ICoreWebView2DownloadOperation> operation;
      INT64 expected = 0;
      if (SUCCEEDED(args->get_DownloadOperation(&operation)) && operation)
        operation->get_TotalBytesToReceive(&expected);
      if (expected < 0) expected = 0;  // not known
      const std::string folder = downloads_folder();
      if (!make_folders(folder)) {
        args->put_Cancel(TRUE);
        report_download_failure("cannot create " + folder + ": " + windows_error_text(GetLastError()));
        return S_OK;
      }
      const ReservedDownload file =
          reserve_download_file(folder, windows_file_name(safe_file_name(suggested)), expected);
      if (file.path.empty()) {
        args->put_Cancel(TRUE);
        report_download_failure("cannot write in " + folder + ": " + file.error);
        return S_OK;
      }
      args->put_ResultFilePath(widen(file.path).c_str());
      if (!operation) return S_OK;
      EventRegistrationToken token{};
      operation->add_StateChanged(
          callback<DownloadStateChanged, &IID_ICoreWebView2StateChangedEventHandler, ICoreWebView2DownloadOperation*,
                   IUnknown*>([this, folder, path = file.path, expected](ICoreWebView2DownloadOperation* op,
                                                                         IUnknown*) {
            COREWEBVIEW2_DOWNLOAD_STATE state{};
            if (FAILED(op->get_State(&state)) || state != COREWEBVIEW2_DOWNLOAD_STATE_INTERRUPTED) return S_OK;
            COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON why{};
            op->get_InterruptReason(&why);
            // What is left of the file is cut short: it goes (a file only, never a link).
            const DWORD attributes = GetFileAttributesW(widen(path).c_str());
            if (attributes != INVALID_FILE_ATTRIBUTES &&
                (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0) {
              DeleteFileW(widen(path).c_str());
            }
            const std::string engine =
                "the file was not written (WebView2 reason " + std::to_string(static_cast<int>(why)) + ")";
            report_download_failure("cannot write in " + folder + ": " +
                                    download_failure_reason(folder, expected, engine));
            return S_OK;
          }).Get(),
          &token);
    } catch (const std::exception& e) {
      args->put_Cancel(TRUE);
      report_download_failure(e.what());
    }
    return S_OK;
  }

  const ShellConfig config_;
  const AssetTable& assets_;
  const ShellOptions options_;
  bool com_ready_ = false;
  std::unique_ptr<MainWindow> window_;
  int exit_code_ = 0;
  bool load_reported_ = false;
  int frames_ = 0;  // frames of the document now, as WebView2 reports them
  ComPtr<ICoreWebView2Environment> environment_;
  ComPtr<ICoreWebView2Controller> controller_;
  ComPtr<ICoreWebView2> view_;
  std::unique_ptr<SessionStore> sessions_;
};

}  // namespace

std::unique_ptr<WindowBackend> make_platform_backend(const ShellConfig& config, const AssetTable& assets,
                                                     const ShellOptions& options) {
  return std::make_unique<WebView2Backend>(config, assets, options);
}

}  // namespace corvantis::shell

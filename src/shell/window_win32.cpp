/*
 * Registers a window class, creates a top-level window sized for its monitor's DPI, and turns
 * window messages into calls on the owner's event functions. The object's address travels through
 * CreateWindowExW into the window's user data, where the window procedure finds it for later
 * messages. That link and the stored handle are both cleared in WM_DESTROY, so the object must
 * outlive the window, which its destructor ensures by destroying the window first.
 */
#include "shell/window_win32.hpp"

#include "shell/windows_platform.hpp"

namespace corvantis::shell {

namespace {

constexpr const wchar_t* kWindowClass = L"Corvantis.main";

// The pages' own background (#0b1020), so the window never flashes white.
HBRUSH background_brush() {
  static const HBRUSH brush = CreateSolidBrush(RGB(0x0b, 0x10, 0x20));
  return brush;
}

}  // namespace

std::unique_ptr<MainWindow> MainWindow::create(const WindowConfig& config, Events events, std::string& error) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &MainWindow::window_proc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  wc.hIconSm = wc.hIcon;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = background_brush();
  wc.lpszClassName = kWindowClass;
  // A class left registered by an earlier call is reused, not treated as a failure.
  if (RegisterClassExW(&wc) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    error = "cannot create the window: " + windows_error_text(GetLastError());
    return nullptr;
  }
  std::unique_ptr<MainWindow> window(new MainWindow(config, std::move(events)));
  DWORD style = WS_OVERLAPPEDWINDOW;
  if (!config.resizable) style &= ~static_cast<DWORD>(WS_THICKFRAME | WS_MAXIMIZEBOX);
  // This replaces the whole style, so the resizable setting has no effect on a window without
  // decorations.
  if (!config.decorations) style = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX;
  const HWND hwnd = CreateWindowExW(0, kWindowClass, widen(config.title).c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, window.get());
  if (hwnd == nullptr) {
    error = "cannot create the window: " + windows_error_text(GetLastError());
    return nullptr;
  }
  // Sizing waits until here because the DPI and frame style are read from the existing window.
  window->place();
  return window;
}

MainWindow::~MainWindow() { destroy(); }

void MainWindow::destroy() {
  // DestroyWindow sends WM_DESTROY before it returns, and that handler nulls hwnd_, so a later
  // call does nothing.
  if (hwnd_ != nullptr) DestroyWindow(hwnd_);
}

void MainWindow::show() {
  if (hwnd_ == nullptr) return;
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  UpdateWindow(hwnd_);
  SetForegroundWindow(hwnd_);
}

void MainWindow::bring_to_front() {
  if (hwnd_ == nullptr) return;
  // Only a minimised window is restored, as SW_RESTORE would also shrink a maximised one.
  if (IsIconic(hwnd_)) ShowWindow(hwnd_, SW_RESTORE);
  SetForegroundWindow(hwnd_);
}

SIZE MainWindow::outer_size(int width, int height) const {
  const UINT dpi = hwnd_ != nullptr ? GetDpiForWindow(hwnd_) : 96;
  // At 144 DPI an inner width of 800 becomes 1200 pixels, before the frame is added.
  RECT r{0, 0, MulDiv(width, static_cast<int>(dpi), 96), MulDiv(height, static_cast<int>(dpi), 96)};
  AdjustWindowRectExForDpi(&r, static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)), FALSE, 0, dpi);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

void MainWindow::place() {
  const SIZE size = outer_size(config_.width, config_.height);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& area = monitor.rcWork;
  RECT now{};
  GetWindowRect(hwnd_, &now);
  int x = now.left;
  int y = now.top;
  if (config_.centred) {
    // Centred; a screen smaller than the window shows its top left corner.
    x = area.left + ((area.right - area.left) - size.cx) / 2;
    y = area.top + ((area.bottom - area.top) - size.cy) / 2;
    if (x < area.left) x = area.left;
    // With a work area 1040 high starting at 0 and a window 1200 high, y is -80 and becomes 0.
    if (y < area.top) y = area.top;
  }
  SetWindowPos(hwnd_, nullptr, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK MainWindow::window_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Messages that arrive before WM_NCCREATE or after WM_DESTROY have no object and get default
  // handling.
  if (self == nullptr) return DefWindowProcW(hwnd, msg, wparam, lparam);
  const auto fire = [](const std::function<void()>& event) {
    if (event) event();
  };
  switch (msg) {
    case WM_SIZE:
      fire(self->events_.resized);
      return 0;
    case WM_GETMINMAXINFO: {
      // No maximum: only the minimum inner size is set.
      const SIZE min = self->outer_size(self->config_.min_width, self->config_.min_height);
      // Windows expects an outer size here, hence the conversion from the configured inner
      // minimum.
      reinterpret_cast<MINMAXINFO*>(lparam)->ptMinTrackSize = POINT{min.cx, min.cy};
      return 0;
    }
    case WM_DPICHANGED: {
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      // Windows supplies a rectangle already scaled for the new DPI.
      SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wparam) != WA_INACTIVE) fire(self->events_.activated);
      break;
    case WM_DESTROY:
      // The event runs first, so handle() is still valid inside it.
      fire(self->events_.closed);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      self->hwnd_ = nullptr;
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd, msg, wparam, lparam);
}

}  // namespace corvantis::shell

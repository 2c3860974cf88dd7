// The Win32 window from the window table, in a real window under Wine (make
// test-windows gives Wine a virtual display).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "shell/window_win32.hpp"

using namespace corvantis::shell;

namespace {

SIZE client_size(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

// Width and height are those of the whole window, frame and caption included, while client_size()
// measures only the inside.
void resize(HWND hwnd, int width, int height) {
  SetWindowPos(hwnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

TEST(MainWindow, OpensFromTheWindowTable) {
  const WindowConfig table = default_config().window;
  int resized = 0;
  int closed = 0;
  MainWindow::Events events;
  events.resized = [&] { ++resized; };
  events.closed = [&] { ++closed; };
  std::string error;
  auto window = MainWindow::create(table, events, error);
  ASSERT_TRUE(window) << error;
  const HWND hwnd = window->handle();
  const int dpi = static_cast<int>(GetDpiForWindow(hwnd));
  // The table is in logical pixels at 96 dpi: at 144 dpi, for example, 1280 becomes 1280 * 144 /
  // 96 = 1920.
  const auto px = [dpi](int logical) { return MulDiv(logical, dpi, 96); };

  wchar_t title[64] = {};
  GetWindowTextW(hwnd, title, 64);
  EXPECT_EQ(std::wstring(title), L"Corvantis");
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
  // Compared with the whole of bit, not with zero, because WS_CAPTION is made of two style bits
  // and one alone must not pass.
  for (const DWORD bit : {WS_CAPTION, WS_SYSMENU, WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX}) {
    EXPECT_EQ(style & bit, bit) << "decorated, resizable, minimisable, maximisable";
  }
  EXPECT_EQ(client_size(hwnd).cx, px(1280));
  EXPECT_EQ(client_size(hwnd).cy, px(900));

  // Centred on the work area of its monitor.
  RECT outer{};
  GetWindowRect(hwnd, &outer);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& area = monitor.rcWork;
  ASSERT_GT(area.right - area.left, outer.right - outer.left) << "the test's screen is larger than the window";
  // The left and right margins may differ by one pixel, as an odd remainder cannot be halved
  // evenly.
  EXPECT_LE(std::abs((outer.left - area.left) - (area.right - outer.right)), 1);
  EXPECT_LE(std::abs((outer.top - area.top) - (area.bottom - outer.bottom)), 1);

  window->show();
  EXPECT_TRUE(IsWindowVisible(hwnd));

  // Never smaller than 900 × 650; no maximum.
  resize(hwnd, 300, 200);
  EXPECT_EQ(client_size(hwnd).cx, px(900));
  EXPECT_EQ(client_size(hwnd).cy, px(650));
  // The extra 40 and 80 pixels leave room for the frame, so the client area still ends up wider
  // than the 1280 it opened with.
  resize(hwnd, px(1500) + 40, px(1000) + 80);
  EXPECT_GT(client_size(hwnd).cx, px(1280));
  EXPECT_GT(resized, 0) << "the view hears of every new size";

  window->destroy();
  EXPECT_EQ(closed, 1);
  // The window object forgets its handle, so the copy taken at the start is what shows that the
  // system window is gone too.
  EXPECT_EQ(window->handle(), nullptr);
  EXPECT_FALSE(IsWindow(hwnd));
}

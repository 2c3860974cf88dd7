// The program's one Win32 window, made from the window table (config.hpp): title,
// class, icon, inner size in logical pixels at the window's DPI, centred on the work
// area, a minimum inner size, the pages' background colour. It knows nothing of the
// web view: the backend fills it and hears of its size, activation and end.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "shell/config.hpp"

namespace corvantis::shell {

class MainWindow {
 public:
  struct Events {
    std::function<void()> resized;    // the inner size changed
    std::function<void()> activated;  // the window became the active one
    std::function<void()> closed;     // the window is being destroyed
  };

  // The window, made but not yet shown; nothing and the reason when Windows refuses.
  [[nodiscard]] static std::unique_ptr<MainWindow> create(const WindowConfig& config, Events events,
                                                          std::string& error);

  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  ~MainWindow();

  [[nodiscard]] HWND handle() const { return hwnd_; }
  // Shows it, active and in front.
  void show();
  // Restores it when minimised and brings it to the front (a second start asked).
  void bring_to_front();
  // Ends it (its closed event runs); the handle is null afterwards.
  void destroy();

  // The outer size of an inner size in logical pixels, at the window's DPI.
  [[nodiscard]] SIZE outer_size(int width, int height) const;

 private:
  MainWindow(const WindowConfig& config, Events events) : config_(config), events_(std::move(events)) {}
  static LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
  void place();

  const WindowConfig config_;
  Events events_;
  HWND hwnd_ = nullptr;
};

}  // namespace corvantis::shell

// The one interface every window backend implements: create the window with its web
// view, serve the application origin from the asset table, open external links, run
// the event loop. The rules live in config.hpp and assets.hpp; a backend only maps
// them onto its toolkit (GTK + WebKitGTK here, WebView2 on Windows).
#pragma once

#include <memory>
#include <string>

#include "shell/assets.hpp"
#include "shell/config.hpp"

namespace corvantis::shell {

class WindowBackend {
 public:
  WindowBackend() = default;
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;
  virtual ~WindowBackend() = default;

  // Creates the window "main" and its web view and starts loading the start page.
  // On failure returns false and says why in `error`.
  [[nodiscard]] virtual bool open(std::string& error) = 0;

  // Runs the event loop until the window is closed; returns the process exit code.
  [[nodiscard]] virtual int run() = 0;
};

// Run-time choices that are not part of the shell's configuration.
struct ShellOptions {
  // Lets a WebDriver (WebKitWebDriver) control the web view; only the test tools pass it.
  bool automation = false;
  // Prints the time from process start to the start page's load on standard output
  // (for the start-up benchmark).
  bool report_load = false;
  // A listening socket (SingleInstance): each connection is a later start asking for
  // the window to come to the front. -1 when there is none.
  int present_requests = -1;
};

// The per-user folder of the web view's storage, named after the application
// identifier (on Linux under XDG_DATA_HOME); one running program per folder.
[[nodiscard]] std::string platform_data_folder(const ShellConfig& config);

// The backend of the platform this program was built for. `assets` must outlive it.
[[nodiscard]] std::unique_ptr<WindowBackend> make_platform_backend(const ShellConfig& config, const AssetTable& assets,
                                                                   const ShellOptions& options);

}  // namespace corvantis::shell

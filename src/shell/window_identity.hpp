// How the window names itself to the desktop. The application identifier is also the
// name of the installed desktop entry (app.corvantis.windows.desktop) and of the icon in
// the hicolor theme, so a task bar can tie the window to its entry and its icon: it
// becomes the program name (the Wayland app id), both parts of the X11 WM_CLASS (the
// entry's StartupWMClass) and the window's icon name.
#pragma once

#include <gtk/gtk.h>

#include <string_view>

#include "shell/config.hpp"

namespace corvantis::shell {

// Before the toolkit starts: the program name GTK takes the window class and app id from.
void set_program_identity(const ShellConfig& config);

// After the toolkit has started, for every window (the main one and any dialog): the
// window class, and the icon named after the identifier when the installed icon theme
// has it (an installed program), otherwise the icon built into the program (a build
// tree).
void set_window_identity(const ShellConfig& config);

// The program icon built into the program (PNG bytes, generated from packaging/icons).
[[nodiscard]] std::string_view embedded_window_icon_png();

}  // namespace corvantis::shell

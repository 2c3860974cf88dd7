/*
 * Passes the configured application identifier to GLib and GDK, and gives GTK a default window
 * icon from the theme or, failing that, from the PNG built into the program.
 */
#include "shell/window_identity.hpp"

#include <string>

#include "shell/gobject_ptr.hpp"

namespace corvantis::shell {

void set_program_identity(const ShellConfig& config) { g_set_prgname(std::string(config.app_id).c_str()); }

void set_window_identity(const ShellConfig& config) {
  const std::string name(config.app_id);
  gdk_set_program_class(name.c_str());
  if (gtk_icon_theme_has_icon(gtk_icon_theme_get_default(), name.c_str())) {
    gtk_window_set_default_icon_name(name.c_str());
    return;
  }
  const std::string_view png = embedded_window_icon_png();
  // The bytes are wrapped without a copy, so the embedded data must outlive the decoding. The
  // stream keeps its own reference, which lets this one go at once.
  GBytes* bytes = g_bytes_new_static(png.data(), png.size());
  GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes));
  g_bytes_unref(bytes);
  GObjectPtr<GdkPixbuf> icon(gdk_pixbuf_new_from_stream(stream.get(), nullptr, nullptr));
  // Without an icon the window still opens; the desktop shows its generic one.
  if (icon) gtk_window_set_default_icon(icon.get());
}

}  // namespace corvantis::shell

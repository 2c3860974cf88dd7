// The floors of the start-up and memory benchmarks: the barest GTK + WebKitGTK window
// of the same size, reporting like `corvantis --report-load`. Without an argument it
// loads an empty page; with a file path it loads that file (the bench gives it the
// program's own start page and style sheet with every script removed).
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>

#include "shell/uptime.hpp"

namespace {

void on_load(WebKitWebView*, WebKitLoadEvent event, gpointer) {
  static bool done = false;
  if (event != WEBKIT_LOAD_FINISHED || done) return;
  done = true;
  std::printf("start page loaded after %ld ms\n", corvantis::shell::process_uptime_ms());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 900);
  GtkWidget* view = webkit_web_view_new();
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load), nullptr);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_container_add(GTK_CONTAINER(window), view);
  if (argc > 1) {
    gchar* uri = g_filename_to_uri(argv[1], nullptr, nullptr);
    if (uri == nullptr) {
      std::fprintf(stderr, "bench-bare-webkit: not an absolute path: %s\n", argv[1]);
      return 2;
    }
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), uri);
    g_free(uri);
  } else {
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), "<!doctype html><title>empty</title>", "about:blank");
  }
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}

// The floors of the start-up and memory benchmarks: the barest GTK + WebKitGTK window
// of the same size, reporting like `corvantis --report-load`. Without an argument it
// loads an empty page; with a file path it loads that file (the bench gives it the
// program's own start page and style sheet with every script removed). With
// `--first-paint` first, it also reports the first frame drawn after the load, the floor
// of the program's "first grid painted" (a run of its own: the script that waits for the
// frame starts the script engine, which a page without scripts would not, and so adds
// to the memory figures).
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstring>

#include "shell/uptime.hpp"

namespace {

void on_first_paint(GObject* view, GAsyncResult* result, gpointer) {
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
  if (error != nullptr) {
    std::printf("first paint not reported: %s\n", error->message);
    g_error_free(error);
  } else {
    std::printf("first paint after %ld ms\n", corvantis::shell::process_uptime_ms());
  }
  if (value != nullptr) g_object_unref(value);
  std::fflush(stdout);
}

void on_load(WebKitWebView* view, WebKitLoadEvent event, gpointer report_paint) {
  static bool done = false;
  if (event != WEBKIT_LOAD_FINISHED || done) return;
  done = true;
  std::printf("start page loaded after %ld ms\n", corvantis::shell::process_uptime_ms());
  std::fflush(stdout);
  if (report_paint == nullptr) return;
  // The same wait as the program's first-grid report: a frame drawn, then a task later.
  webkit_web_view_call_async_javascript_function(
      view, "return await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));", -1, nullptr,
      nullptr, nullptr, nullptr, on_first_paint, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  const bool report_paint = argc > 1 && std::strcmp(argv[1], "--first-paint") == 0;
  if (report_paint) {
    --argc;
    ++argv;
  }
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 900);
  GtkWidget* view = webkit_web_view_new();
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load), report_paint ? view : nullptr);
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

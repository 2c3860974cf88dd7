// GTK 3 + WebKitGTK 4.1 backend.
#include <glib-unix.h>
#include <glib/gstdio.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "shell/bridge_scripts.hpp"
#include "shell/downloads.hpp"
#include "shell/gobject_ptr.hpp"
#include "shell/instance.hpp"
#include "shell/painting.hpp"
#include "shell/policy.hpp"
#include "shell/session_store.hpp"
#include "shell/uptime.hpp"
#include "shell/window.hpp"
#include "shell/window_identity.hpp"

namespace corvantis::shell {

namespace {

// Marks a download whose failure the page has already been told of.
constexpr const char* kDownloadReported = "corvantis-download-reported";
// The folder a download goes to, and the size its response announced (0: unknown).
constexpr const char* kDownloadFolder = "corvantis-download-folder";
constexpr const char* kDownloadExpected = "corvantis-download-expected";

// The toolkit's callbacks are static functions that get the object back from their user-data
// pointer, so the object must keep its address and outlive the signals it connected. open() has to
// succeed before run() is called. window_ and view_ are plain pointers to widgets that GTK owns
// once the window holds the view: on_destroy clears both, and callbacks read a null window_ as
// "the window is gone".
class GtkWebKitBackend final : public WindowBackend {
 public:
  GtkWebKitBackend(const ShellConfig& config, const AssetTable& assets, const ShellOptions& options)
      : config_(config), assets_(assets), options_(options) {}

  // window_ is still set here only when the window was never closed, for instance when run() was
  // not reached. Destroying it takes the view along and runs on_destroy while the members are
  // still alive.
  ~GtkWebKitBackend() override {
    if (window_ != nullptr) gtk_widget_destroy(window_);
  }

  bool open(std::string& error) override {
    const std::string app_id(config_.app_id);
    // This comes ahead of the first WebKit object, since a variable set after its reader has
    // started has no effect.
    apply_painting_choice();
    set_program_identity(config_);
    g_set_application_name(std::string(config_.product_name).c_str());
    // gtk_init_check returns false without a display, where gtk_init would end the process; this
    // way the caller can print the reason and choose the exit code.
    if (!gtk_init_check(nullptr, nullptr)) {
      error = "cannot open the display";
      return false;
    }
    // The pages are dark: what GTK draws for them (a select's open list) is dark too.
    g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", TRUE, nullptr);

    // Storage is tied to the application identifier and persists between runs.
    const std::string data_dir = platform_data_folder(config_);
    // The cache is named after the application identifier too, but lies under the user's cache
    // directory, apart from the data folder that the instance lock guards.
    const GCharPtr cache_dir(g_build_filename(g_get_user_cache_dir(), app_id.c_str(), nullptr));
    // The context takes its own reference to the manager, so this local owner can let go at the
    // end of open().
    GObjectPtr<WebKitWebsiteDataManager> data(webkit_website_data_manager_new(
        "base-data-directory", data_dir.c_str(), "base-cache-directory", cache_dir.get(), nullptr));
    context_.reset(webkit_web_context_new_with_website_data_manager(data.get()));
    if (!context_) {
      error = "cannot create the web view's context";
      return false;
    }
    // The sandbox can only be chosen before the context has started a web process, so it is set
    // well ahead of the view.
    webkit_web_context_set_sandbox_enabled(context_.get(), TRUE);
    g_signal_connect(context_.get(), "download-started", G_CALLBACK(&GtkWebKitBackend::on_download_started), this);
    // Automation needs both halves: the context must allow it here, and the view must be created
    // with is-controlled-by-automation below, a property that cannot be changed later.
    if (options_.automation) {
      webkit_web_context_set_automation_allowed(context_.get(), TRUE);
      g_signal_connect(context_.get(), "automation-started", G_CALLBACK(&GtkWebKitBackend::on_automation_started),
                       this);
    }

    const std::string scheme(config_.scheme);
    // The handler has to be in place before the first load, or the start page's address would lead
    // nowhere. There is no destroy notifier because the context does not own the backend it is
    // handed.
    webkit_web_context_register_uri_scheme(context_.get(), scheme.c_str(), &GtkWebKitBackend::on_scheme_request, this,
                                           nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_.get());
    // A custom scheme starts without the standing of https. Marked as secure, it does not count as
    // mixed content; marked as CORS-enabled, it can be the target of requests made in CORS mode,
    // such as those for module scripts.
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());

    // The one native bridge: get / set / remove of the account session. Its handler
    // lives in a script world of its own, which only the top-level document enters
    // (see bridge_scripts.hpp): no frame of the page can post to it.
    content_.reset(webkit_user_content_manager_new());
    // The part after "::" must equal the handler name registered next, or on_session_message would
    // not be called. Connecting first means that no message can arrive while nobody listens.
    g_signal_connect(content_.get(), (std::string("script-message-with-reply-received::") + kSessionBridgeName).c_str(),
                     G_CALLBACK(&GtkWebKitBackend::on_session_message), this);
    webkit_user_content_manager_register_script_message_handler_with_reply(content_.get(), kSessionBridgeName,
                                                                           kBridgeWorld);
    // The relay runs in kBridgeWorld, where the message handler can be reached, while the second
    // script runs in the page's own world and has no handler there. Both are injected at document
    // start, before the page's scripts run. The content manager keeps its own references, so the
    // local owners may end with this function.
    const CPtr<WebKitUserScript, webkit_user_script_unref> relay(
        webkit_user_script_new_for_world(kBridgeRelayScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                         WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kBridgeWorld, nullptr, nullptr));
    const CPtr<WebKitUserScript, webkit_user_script_unref> face(
        webkit_user_script_new(kBridgePageScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr));
    webkit_user_content_manager_add_script(content_.get(), relay.get());
    webkit_user_content_manager_add_script(content_.get(), face.get());

    const WindowConfig& w = config_.window;
    // A new widget starts with a floating reference, which gtk_container_add takes over further
    // down; until then nothing else owns the view.
    view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(), "user-content-manager",
                                         content_.get(), "is-controlled-by-automation",
                                         options_.automation ? TRUE : FALSE, nullptr));
    if (view_ == nullptr) {
      error = "cannot create the web view";
      return false;
    }
    // The pages accept no drops: a dropped file must not navigate the view away.
    gtk_drag_dest_unset(GTK_WIDGET(view_));
    g_signal_connect(view_, "decide-policy", G_CALLBACK(&GtkWebKitBackend::on_decide_policy), this);
    g_signal_connect(view_, "close", G_CALLBACK(&GtkWebKitBackend::on_view_close), this);
    if (options_.report_load) {
      g_signal_connect(view_, "load-changed", G_CALLBACK(&GtkWebKitBackend::on_load_changed), this);
    }
    // The scroll and key handlers return TRUE to stop an event before the view's own handling sees
    // it, and on_zoom_changed undoes a change that came by any other way. None of them needs the
    // backend, so their user data is null.
    if (!w.zoom_shortcuts) {
      g_signal_connect(view_, "notify::zoom-level", G_CALLBACK(&GtkWebKitBackend::on_zoom_changed), nullptr);
      g_signal_connect(view_, "scroll-event", G_CALLBACK(&GtkWebKitBackend::on_scroll), nullptr);
      g_signal_connect(view_, "key-press-event", G_CALLBACK(&GtkWebKitBackend::on_key_press), nullptr);
    }
    // The page starts loading before the window is built: the engine's processes start
    // meanwhile, and looking up the window's icon in the icon theme costs the page nothing.
    const std::string start = app_origin(config_) + std::string(w.start_path);
    webkit_web_view_load_uri(view_, start.c_str());

    set_window_identity(config_);
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    if (window_ == nullptr) {
      // No container holds the view yet and the destructor only destroys window_, so the view has
      // to be destroyed by hand on this path.
      gtk_widget_destroy(GTK_WIDGET(view_));
      view_ = nullptr;
      error = "cannot create the window";
      return false;
    }
    gtk_widget_set_name(window_, std::string(w.label).c_str());
    gtk_window_set_title(GTK_WINDOW(window_), std::string(w.title).c_str());
    gtk_window_set_default_size(GTK_WINDOW(window_), w.width, w.height);
    // The size request is the lower bound when the user resizes the window; the default size above
    // is only the size it starts with.
    gtk_widget_set_size_request(window_, w.min_width, w.min_height);
    gtk_window_set_resizable(GTK_WINDOW(window_), w.resizable ? TRUE : FALSE);
    gtk_window_set_decorated(GTK_WINDOW(window_), w.decorations ? TRUE : FALSE);
    if (w.centred) gtk_window_set_position(GTK_WINDOW(window_), GTK_WIN_POS_CENTER);
    g_signal_connect(window_, "destroy", G_CALLBACK(&GtkWebKitBackend::on_destroy), this);

    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));

    // 0 is a valid descriptor, so the test is for a value below zero. The watch does not own the
    // descriptor: SingleInstance opens and closes it.
    if (options_.present_requests >= 0) {
      g_unix_fd_add(options_.present_requests, G_IO_IN, &GtkWebKitBackend::on_present_request, this);
    }
    // GLib delivers these signals as callbacks of the main loop, so on_quit_signal may call GTK,
    // which a plain signal handler must not do.
    g_unix_signal_add(SIGTERM, &GtkWebKitBackend::on_quit_signal, this);
    g_unix_signal_add(SIGINT, &GtkWebKitBackend::on_quit_signal, this);

    gtk_widget_show_all(window_);
    gtk_window_present(GTK_WINDOW(window_));
    return true;
  }

  // gtk_main returns once on_destroy or on_quit_signal has called gtk_main_quit. Both are normal
  // ends, so the exit code is 0.
  int run() override {
    gtk_main();
    return 0;
  }

 private:
  // Every request to the application origin is answered from the asset table.
  static void on_scheme_request(WebKitURISchemeRequest* request, gpointer self_ptr) {
    auto* self = static_cast<GtkWebKitBackend*>(self_ptr);
    try {
      const char* uri = webkit_uri_scheme_request_get_uri(request);
      const bool own_host = uri != nullptr && scheme_request_allowed(self->config_, uri);
      const char* path = webkit_uri_scheme_request_get_path(request);
      // A request for another host never reaches the asset table and is answered with a default
      // Response. A null path is looked up as an empty one.
      const Response res = own_host ? serve(self->assets_, path != nullptr ? path : "") : Response{};
      // g_bytes_new copies the body. WebKit may still be reading the stream after this function
      // has returned and res is gone.
      const CPtr<GBytes, g_bytes_unref> bytes(g_bytes_new(res.body.data(), res.body.size()));
      GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes.get()));
      GObjectPtr<WebKitURISchemeResponse> response(
          webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(res.body.size())));
      webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(res.status),
                                            res.status == 200 ? "OK" : (res.status == 404 ? "Not Found" : "Error"));
      webkit_uri_scheme_response_set_content_type(response.get(), res.content_type.c_str());
      webkit_uri_scheme_request_finish_with_response(request, response.get());
    } catch (const std::exception& e) {
      // The exception must not cross WebKit's C frames, and an unfinished request would leave the
      // page waiting, so the failure itself finishes the request.
      const CPtr<GError, g_error_free> err(g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, e.what()));
      webkit_uri_scheme_request_finish_error(request, err.get());
    }
  }

  // FALSE leaves the decision to WebKit's default, TRUE says it was made here. Only navigations
  // and new windows are judged; other decision types keep the default. For a web link the verdict
  // is kOpenExternally: the decision is ignored, so the view stays, the address goes to the
  // desktop's handler, and TRUE is returned.
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self_ptr) {
    auto* self = static_cast<GtkWebKitBackend*>(self_ptr);
    try {
      if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
          type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        return FALSE;
      }
      WebKitNavigationAction* action =
          webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
      WebKitURIRequest* req = webkit_navigation_action_get_request(action);
      // An action without a request or an address becomes an empty string, so that
      // decide_navigation judges it as well instead of it slipping past.
      const std::string uri =
          req != nullptr && webkit_uri_request_get_uri(req) != nullptr ? webkit_uri_request_get_uri(req) : "";
      const Navigation verdict =
          decide_navigation(self->config_, uri, type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION);
      if (verdict == Navigation::kAllow) return FALSE;
      webkit_policy_decision_ignore(decision);
      if (verdict == Navigation::kOpenExternally) {
        GErrorPtr err;
        // A failed launch is only logged: the navigation has already been ignored, so the view
        // stays where it is either way.
        if (!g_app_info_launch_default_for_uri(uri.c_str(), nullptr, err.out())) {
          std::cerr << "Corvantis: cannot open " << uri << " in the browser: " << err.message() << '\n';
        }
      }
      return TRUE;
    } catch (...) {
      // When the decision itself fails, the navigation is refused rather than left to WebKit's
      // default, which could let it through.
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
  }

  // The whole text of a string property, NUL characters included (so the checks see
  // them); nothing when the property is missing or not a string.
  static std::optional<std::string> string_property(JSCValue* object, const char* name) {
    if (!jsc_value_is_object(object)) return std::nullopt;
    GObjectPtr<JSCValue> prop(jsc_value_object_get_property(object, name));
    if (!prop || !jsc_value_is_string(prop.get())) return std::nullopt;
    // The bytes form carries a length, where a C string would seem to end at the first NUL: "a",
    // NUL, "b" arrives with size 3. Empty bytes may come with a null data pointer; that gives an
    // empty string and not nullopt, so the caller can tell empty from missing.
    const CPtr<GBytes, g_bytes_unref> bytes(jsc_value_to_string_as_bytes(prop.get()));
    gsize size = 0;
    const auto* data = static_cast<const char*>(bytes ? g_bytes_get_data(bytes.get(), &size) : nullptr);
    return data != nullptr ? std::string(data, size) : std::string();
  }

  // Only a genuine boolean true counts. The string "true" or the number 1 gives false, because
  // JavaScript's own conversion is not applied.
  static bool bool_property(JSCValue* object, const char* name) {
    if (!jsc_value_is_object(object)) return false;
    GObjectPtr<JSCValue> prop(jsc_value_object_get_property(object, name));
    return prop && jsc_value_is_boolean(prop.get()) && jsc_value_to_boolean(prop.get());
  }

  // One reply, sent once, from whichever callback finishes the request.
  class BridgeReply {
   public:
    // Both references are taken because the store may answer long after on_session_message has
    // returned, when the pointers WebKit lent to it need no longer be valid.
    BridgeReply(JSCContext* context, WebKitScriptMessageReply* reply)
        : context_(JSC_CONTEXT(g_object_ref(context))), reply_(webkit_script_message_reply_ref(reply)) {}

    // reply_ doubles as the record of whether an answer went out: it is reset after the first one,
    // and later calls return at once. If a request is answered and the code then throws, the
    // second answer from the catch block is dropped here.
    void send(const StoreResult& result) {
      if (!reply_) return;
      JSCContext* ctx = context_.get();
      GObjectPtr<JSCValue> out(jsc_value_new_object(ctx, nullptr, nullptr));
      GObjectPtr<JSCValue> ok(jsc_value_new_boolean(ctx, result.ok ? TRUE : FALSE));
      // The temporary bytes live until the end of this declaration, long enough for the JavaScript
      // string to be made. No value becomes null while an empty text stays a string, so the page
      // can tell them apart.
      GObjectPtr<JSCValue> value(result.value ? jsc_value_new_string_from_bytes(ctx, text_bytes(*result.value).get())
                                              : jsc_value_new_null(ctx));
      GObjectPtr<JSCValue> reason(jsc_value_new_string(ctx, result.reason.c_str()));
      jsc_value_object_set_property(out.get(), "ok", ok.get());
      jsc_value_object_set_property(out.get(), "value", value.get());
      jsc_value_object_set_property(out.get(), "reason", reason.get());
      webkit_script_message_reply_return_value(reply_.get(), out.get());
      reply_.reset();
    }

   private:
    static CPtr<GBytes, g_bytes_unref> text_bytes(const std::string& text) {
      return CPtr<GBytes, g_bytes_unref>(g_bytes_new(text.data(), text.size()));
    }

    GObjectPtr<JSCContext> context_;
    CPtr<WebKitScriptMessageReply, webkit_script_message_reply_unref> reply_;
  };

  // The relay in the top-level document posts {frame: {url, top}, request: {op, key, value}}.
  static gboolean on_session_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                                     gpointer self_ptr) {
    auto* self = static_cast<GtkWebKitBackend*>(self_ptr);
    // StoreDone is a std::function and may be copied on its way through the store. The shared
    // pointer makes all copies use one BridgeReply, which keeps the rule of a single answer, and
    // the last copy frees it.
    auto answer = [out = std::make_shared<BridgeReply>(jsc_value_get_context(message), reply)](StoreResult result) {
      out->send(result);
    };
    try {
      // A message that is not an object leaves frame and body null. The lines below turn that into
      // an empty address and a false top, so a malformed message ends in the refusal.
      GObjectPtr<JSCValue> frame(jsc_value_is_object(message) ? jsc_value_object_get_property(message, "frame")
                                                              : nullptr);
      GObjectPtr<JSCValue> body(jsc_value_is_object(message) ? jsc_value_object_get_property(message, "request")
                                                             : nullptr);
      const std::string frame_uri = frame ? string_property(frame.get(), "url").value_or("") : "";
      // sender only views the text of frame_uri, so that string has to stay a named local until
      // the check is done.
      const BridgeSender sender{frame_uri, frame && bool_property(frame.get(), "top")};
      if (!bridge_sender_allowed(self->config_, sender) || !body || !jsc_value_is_object(body.get())) {
        answer(StoreResult{false, std::nullopt, "refused"});
        return TRUE;
      }
      SessionRequest request;
      // A missing op or key becomes empty and is left for handle_session_request to judge; value
      // stays optional so that a missing one differs from an empty one.
      request.op = string_property(body.get(), "op").value_or("");
      request.key = string_property(body.get(), "key").value_or("");
      request.value = string_property(body.get(), "value");
      // The store is made at the first request that passes the sender check and then kept, so a
      // run in which no page asks for the session never opens it.
      if (!self->sessions_) self->sessions_ = make_platform_session_store(self->config_.app_id);
      handle_session_request(*self->sessions_, request, answer);
    } catch (const std::exception& e) {
      answer(StoreResult{false, std::nullopt, e.what()});
    } catch (...) {
      answer(StoreResult{false, std::nullopt, "unknown error"});
    }
    // TRUE marks the message as handled even if no reply has been sent yet; the reference held by
    // BridgeReply keeps the later answer possible.
    return TRUE;
  }

  // The driver service matches this name and version against the capabilities a test asks for. The
  // backend is passed on so that on_automation_web_view can hand out its view.
  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self_ptr) {
    const CPtr<WebKitApplicationInfo, webkit_application_info_unref> info(webkit_application_info_new());
    webkit_application_info_set_name(info.get(), std::string(kProductName).c_str());
    webkit_application_info_set_version(info.get(), kVersionMajor, kVersionMinor, kVersionPatch);
    webkit_automation_session_set_application_info(session, info.get());
    g_signal_connect(session, "create-web-view", G_CALLBACK(&GtkWebKitBackend::on_automation_web_view), self_ptr);
  }

  // The driver drives the one existing view; the program never opens a second one.
  static WebKitWebView* on_automation_web_view(WebKitAutomationSession*, gpointer self_ptr) {
    return static_cast<GtkWebKitBackend*>(self_ptr)->view_;
  }

  // Both handlers are connected before a destination is chosen. They get no backend: what
  // on_download_failed needs is stored on the download object, so downloads running at the same
  // time do not mix their folders or sizes.
  static void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer) {
    g_signal_connect(download, "decide-destination", G_CALLBACK(&GtkWebKitBackend::on_download_destination), nullptr);
    g_signal_connect(download, "failed", G_CALLBACK(&GtkWebKitBackend::on_download_failed), nullptr);
  }

  // Tells the page that offered a file that it was not written, and why; the page
  // shows it (web/src/teams/export-failure.js).
  static void report_download_failure(WebKitDownload* download, const std::string& reason) {
    std::cerr << "Corvantis: saving a file failed: " << reason << '\n';
    // The mark has to be set before the caller cancels the download, because cancelling emits
    // "failed", and on_download_failed would otherwise report the same trouble again.
    g_object_set_data(G_OBJECT(download), kDownloadReported, GINT_TO_POINTER(1));
    WebKitWebView* view = webkit_download_get_web_view(download);
    // Without a view there is no page to tell, and the line on standard error is the whole report.
    if (view == nullptr) return;
    // A GVariant string must be valid UTF-8, but the reason can contain a folder name, which on
    // Linux may hold other bytes.
    GCharPtr valid(g_utf8_make_valid(reason.c_str(), -1));
    GVariantBuilder args;
    g_variant_builder_init(&args, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&args, "{sv}", "reason", g_variant_new_string(valid.get()));
    // The reason travels as a named argument and is not pasted into the script's text, so quotes
    // or line breaks in it cannot change what runs.
    webkit_web_view_call_async_javascript_function(
        view, "window.dispatchEvent(new CustomEvent('corvantis-download-failed', { detail: { reason } }));", -1,
        g_variant_builder_end(&args), nullptr, nullptr, nullptr, nullptr, nullptr);
  }

  // Files offered by the pages go to the user's download folder, never over another file
  // and never through a link: the shell makes the file itself and lets the engine fill it.
  static gboolean on_download_destination(WebKitDownload* download, gchar* suggested, gpointer) {
    try {
      // GLib returns null when no download folder is configured; "Downloads" in the home directory
      // then takes its place.
      const char* special = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
      std::string folder = special != nullptr ? special : std::string(g_get_home_dir()) + "/Downloads";
      // A folder that already exists counts as success. Folders made here get mode 0700, open to
      // the user alone.
      if (g_mkdir_with_parents(folder.c_str(), 0700) != 0) {
        // errno is saved first, since building the message may allocate memory and change it.
        const int code = errno;
        report_download_failure(download, "cannot create " + folder + ": " + g_strerror(code));
        webkit_download_cancel(download);
        return TRUE;
      }
      WebKitURIResponse* response = webkit_download_get_response(download);
      const auto expected =
          response != nullptr ? static_cast<long long>(webkit_uri_response_get_content_length(response)) : 0LL;
      // The name suggested by the page goes through safe_file_name before it is joined to a
      // folder. An empty path in the result is the sign of failure, with the cause in error.
      const ReservedDownload file =
          reserve_download_file(folder, safe_file_name(suggested != nullptr ? suggested : ""), expected);
      if (file.path.empty()) {
        report_download_failure(download, "cannot write in " + folder + ": " + file.error);
        webkit_download_cancel(download);
        return TRUE;
      }
      // These two values are for on_download_failed. The folder is a copy that g_free releases
      // together with the download. The size is stored in the pointer itself: 2048 bytes become
      // the pointer value 2048, and a download without this entry reads back as 0.
      g_object_set_data_full(G_OBJECT(download), kDownloadFolder, g_strdup(folder.c_str()), g_free);
      g_object_set_data(G_OBJECT(download), kDownloadExpected, GSIZE_TO_POINTER(static_cast<gsize>(expected)));
      // The file is the shell's own, empty and new: the engine may write over it.
      webkit_download_set_allow_overwrite(download, TRUE);
      webkit_download_set_destination(download, file.path.c_str());
    } catch (const std::exception& e) {
      report_download_failure(download, e.what());
      webkit_download_cancel(download);
    } catch (...) {
      report_download_failure(download, "unknown error");
      webkit_download_cancel(download);
    }
    // TRUE on all paths: by now the download either has its destination or has been cancelled, so
    // no other handler should decide.
    return TRUE;
  }

  static void on_download_failed(WebKitDownload* download, GError* error, gpointer) {
    try {
      // A failure already reported (the shell cancelled it itself) is not reported twice.
      if (g_object_get_data(G_OBJECT(download), kDownloadReported) != nullptr) return;
      const std::string message = error != nullptr && error->message != nullptr ? error->message : "unknown error";
      // The folder is recorded only after a file was reserved. Null therefore means that the
      // failure came earlier: there is no file to clear away, and the engine's own message is the
      // best reason at hand.
      const auto* folder = static_cast<const char*>(g_object_get_data(G_OBJECT(download), kDownloadFolder));
      const auto expected =
          static_cast<long long>(GPOINTER_TO_SIZE(g_object_get_data(G_OBJECT(download), kDownloadExpected)));
      // The engine names a write that failed "Load request cancelled"; the folder tells why.
      if (folder == nullptr) {
        report_download_failure(download, message);
        return;
      }
      const char* destination = webkit_download_get_destination(download);
      if (destination != nullptr) {
        GCharPtr path(g_filename_from_uri(destination, nullptr, nullptr));
        const char* file = path ? path.get() : destination;
        // What is left of the file is cut short: it goes.
        if (g_file_test(file, G_FILE_TEST_IS_REGULAR) && !g_file_test(file, G_FILE_TEST_IS_SYMLINK)) g_unlink(file);
      }
      report_download_failure(download, std::string("cannot write in ") + folder + ": " +
                                            download_failure_reason(folder, expected, message));
    } catch (...) {
      // Nothing may throw through WebKit's C callback.
    }
  }

  static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self_ptr) {
    auto* self = static_cast<GtkWebKitBackend*>(self_ptr);
    // Each completed load in the view ends with this event, so the flag keeps the figure to the
    // first one and a later navigation adds no second report.
    if (event != WEBKIT_LOAD_FINISHED || self->load_reported_) return;
    self->load_reported_ = true;
    std::cout << "start page loaded after " << process_uptime_ms() << " ms" << std::endl;
    // Benchmarks only: two moments the page itself timed, each reported with its age, so
    // that a reply queued behind the page's other work does not move them.
    webkit_web_view_call_async_javascript_function(view, kFirstPaint, -1, nullptr, nullptr, nullptr, nullptr,
                                                   &GtkWebKitBackend::on_page_moment, const_cast<char*>("first paint"));
    webkit_web_view_call_async_javascript_function(view, kFirstGridPainted, -1, nullptr, nullptr, nullptr, nullptr,
                                                   &GtkWebKitBackend::on_page_moment,
                                                   const_cast<char*>("first grid painted"));
    // The calls run independently and may finish in any order, so each callback prints a full line
    // of its own. The labels handed over above are string literals, which are still there when the
    // answers come; the cast only fits them to the pointer type.
    webkit_web_view_call_async_javascript_function(view, kStartupSteps, -1, nullptr, nullptr, nullptr, nullptr,
                                                   &GtkWebKitBackend::on_startup_steps, nullptr);
  }

  // The page's start-up marks with the document's own moments, in milliseconds from the
  // navigation, in the order they happened; taken once the name tables are read (or 3 s on).
  static constexpr const char* kStartupSteps = R"js(
    const steps = () => {
      const t = performance.timing;
      const paint = performance.getEntriesByName('first-contentful-paint')[0];
      const all = [
        ['dom-content-loaded', t.domContentLoadedEventStart - t.navigationStart],
        ['load', t.loadEventStart - t.navigationStart],
        ...(paint ? [['first-paint', paint.startTime]] : []),
        ...performance.getEntriesByType('mark').filter((m) => m.name.startsWith('startup:')).map((m) => [m.name.slice(8), m.startTime]),
      ].filter(([, ms]) => ms >= 0);
      return all.sort((a, b) => a[1] - b[1]).map(([name, ms]) => `${name} ${ms.toFixed(1)}`).join(', ');
    };
    return await new Promise((resolve) => {
      const end = performance.now() + 3000;
      const poll = () => {
        if (performance.getEntriesByName('startup:names').length || performance.now() > end) resolve(steps());
        else setTimeout(poll, 50);
      };
      poll();
    });
  )js";

  static void on_startup_steps(GObject* view, GAsyncResult* result, gpointer) {
    try {
      GErrorPtr error;
      const GObjectPtr<JSCValue> value(
          webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, error.out()));
      // Unlike on_page_moment, which names a moment it could not get, this prints nothing on an
      // error or an unexpected type.
      if (error || !value || !jsc_value_is_string(value.get())) return;
      // The text is a new allocation that belongs to the caller, so it is released with g_free
      // after printing.
      char* text = jsc_value_to_string(value.get());
      std::cout << "start-up steps (ms from navigation): " << (text != nullptr ? text : "") << std::endl;
      g_free(text);
    } catch (...) {
      // Nothing may throw through WebKit's C callback.
    }
  }

  // The page's first contentful paint (paint timing); answers how long ago it was.
  static constexpr const char* kFirstPaint = R"js(
    return await new Promise((resolve) => {
      const age = (entry) => resolve(performance.now() - entry.startTime);
      const seen = performance.getEntriesByName('first-contentful-paint')[0];
      if (seen) { age(seen); return; }
      new PerformanceObserver((list, observer) => {
        const entry = list.getEntriesByName('first-contentful-paint')[0];
        if (!entry) return;
        observer.disconnect();
        age(entry);
      }).observe({ type: 'paint', buffered: true });
    });
  )js";

  // The frame that first shows a Pokédex card: the time its animation-frame callbacks ran,
  // the start of the rendering update that paints it; answers how long ago it was.
  static constexpr const char* kFirstGridPainted = R"js(
    return await new Promise((resolve) => {
      const painted = () => requestAnimationFrame(() => {
        const frame = performance.now();
        setTimeout(() => resolve(performance.now() - frame), 0);
      });
      const ready = () => document.querySelector('#grid .poke') !== null;
      if (ready()) { painted(); return; }
      const watch = new MutationObserver(() => {
        if (!ready()) return;
        watch.disconnect();
        painted();
      });
      watch.observe(document.getElementById('grid') ?? document.documentElement, { childList: true, subtree: true });
    });
  )js";

  static void on_page_moment(GObject* view, GAsyncResult* result, gpointer what_ptr) {
    try {
      const char* what = static_cast<const char*>(what_ptr);
      GErrorPtr error;
      const GObjectPtr<JSCValue> value(
          webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, error.out()));
      if (error) {
        std::cout << what << " not reported: " << error.message() << std::endl;
        return;
      }
      // The script answers with an age, which is taken off the uptime read now: at 900 ms of
      // uptime an age of 150 puts the moment at 750 ms. A delay before the page works out the age
      // raises both numbers alike and cancels out. An answer that is no number counts as age 0.
      const long age = value && jsc_value_is_number(value.get()) ? std::lround(jsc_value_to_double(value.get())) : 0;
      std::cout << what << " after " << process_uptime_ms() - age << " ms (" << age << " ms before this line)"
                << std::endl;
    } catch (...) {
      // Nothing may throw through WebKit's C callback.
    }
  }

  // A page that calls window.close() arrives here. Destroying the window runs on_destroy, so this
  // ends the program just as the user's close does.
  static void on_view_close(WebKitWebView*, gpointer self_ptr) {
    auto* self = static_cast<GtkWebKitBackend*>(self_ptr);
    if (self->window_ != nullptr) gtk_widget_destroy(self->window_);
  }

  // The window's end comes through here whether it was closed by the user, the page, a signal or
  // the destructor. The pointers are cleared because GTK is letting go of both widgets, and later
  // callbacks would otherwise use freed memory.
  static void on_destroy(GtkWidget*, gpointer self_ptr) {
    auto* self = static_cast<GtkWebKitBackend*>(self_ptr);
    self->window_ = nullptr;
    self->view_ = nullptr;
    gtk_main_quit();
  }

  // A later start of the program for the same data folder: the window comes to the front.
  static gboolean on_present_request(gint fd, GIOCondition, gpointer self_ptr) {
    auto* self = static_cast<GtkWebKitBackend*>(self_ptr);
    // Several starts may have asked since the last wake-up, so the loop goes on until
    // accept_present_request finds no more. Requests are taken even when the window is gone; left
    // waiting, they would wake the main loop again and again.
    while (accept_present_request(fd)) {
      if (self->window_ == nullptr) continue;
      gtk_window_deiconify(GTK_WINDOW(self->window_));
      gtk_window_present_with_time(GTK_WINDOW(self->window_), GDK_CURRENT_TIME);
    }
    // The watch stays in place, so the next start can ask as well.
    return G_SOURCE_CONTINUE;
  }

  // With a window, a signal ends the program by the same path as closing it; without one, the loop
  // is stopped directly. G_SOURCE_REMOVE makes this a one-time callback for each of the two
  // signals.
  static gboolean on_quit_signal(gpointer self_ptr) {
    auto* self = static_cast<GtkWebKitBackend*>(self_ptr);
    if (self->window_ != nullptr) {
      gtk_widget_destroy(self->window_);
    } else {
      gtk_main_quit();
    }
    return G_SOURCE_REMOVE;
  }

  // Zoom shortcuts are off: any zoom change goes straight back to 100 %.
  static void on_zoom_changed(WebKitWebView* view, GParamSpec*, gpointer) {
    // Setting the level emits the same notification again, and the comparison stops that second
    // round: 1.5 is set to 1.0, the handler runs once more, sees 1.0 and does nothing.
    if (webkit_web_view_get_zoom_level(view) != 1.0) webkit_web_view_set_zoom_level(view, 1.0);
  }

  static gboolean on_scroll(GtkWidget*, GdkEventScroll* event, gpointer) {
    // Control with the wheel is the zoom gesture and is swallowed; plain scrolling goes on to the
    // page.
    return (event->state & GDK_CONTROL_MASK) != 0 ? TRUE : FALSE;
  }

  static gboolean on_key_press(GtkWidget*, GdkEventKey* event, gpointer) {
    // Without Control these keys are ordinary typing, so "+" and "0" must reach the page. The
    // equal key is in the list because on many layouts it is the plus key without Shift.
    if ((event->state & GDK_CONTROL_MASK) == 0) return FALSE;
    switch (event->keyval) {
      case GDK_KEY_plus:
      case GDK_KEY_equal:
      case GDK_KEY_minus:
      case GDK_KEY_0:
      case GDK_KEY_KP_Add:
      case GDK_KEY_KP_Subtract:
      case GDK_KEY_KP_0:
        return TRUE;
      default:
        return FALSE;
    }
  }

  const ShellConfig config_;
  // The configuration and the options are copies, but the table is only referred to, and
  // on_scheme_request reads it for as long as pages load.
  const AssetTable& assets_;
  const ShellOptions options_;
  GObjectPtr<WebKitWebContext> context_;
  GObjectPtr<WebKitUserContentManager> content_;
  std::unique_ptr<SessionStore> sessions_;
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  bool load_reported_ = false;
};

}  // namespace

// GLib takes the base from XDG_DATA_HOME and falls back to ".local/share" in the home directory.
// open() and the default StartupEnv both get the path here, which keeps the web storage inside the
// folder that the instance lock covers.
std::string platform_data_folder(const ShellConfig& config) {
  const GCharPtr folder(g_build_filename(g_get_user_data_dir(), std::string(config.app_id).c_str(), nullptr));
  return folder.get();
}

std::unique_ptr<WindowBackend> make_platform_backend(const ShellConfig& config, const AssetTable& assets,
                                                     const ShellOptions& options) {
  return std::make_unique<GtkWebKitBackend>(config, assets, options);
}

}  // namespace corvantis::shell

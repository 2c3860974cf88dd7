// The session store on Linux: the user's login keyring through libsecret (the Secret
// Service). Without a session bus, or with no unlocked keyring, every call fails with
// its reason and the pages keep the session only for their own life.
#include <libsecret/secret.h>

#include <iostream>
#include <string>

#include "shell/gobject_ptr.hpp"
#include "shell/session_store.hpp"

namespace corvantis::shell {

namespace {

const SecretSchema* session_schema() {
  static const SecretSchema schema = {
      "app.corvantis.windows.Session",
      SECRET_SCHEMA_NONE,
      {
          {"application", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {"key", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
      },
      0,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
  };
  return &schema;
}

// Carries the caller's callback through libsecret's C callback.
struct Pending {
  StoreDone done;
};

using ErrorPtr = CPtr<GError, g_error_free>;

StoreResult failure(const ErrorPtr& error) {
  StoreResult r;
  r.reason = error && error->message != nullptr ? error->message : "the keyring did not answer";
  // The reason names the keyring's state, never the session.
  std::cerr << "Corvantis: protected storage unavailable: " << r.reason << '\n';
  return r;
}

class LibsecretStore final : public SessionStore {
 public:
  explicit LibsecretStore(std::string_view app_id) : app_id_(app_id) {}

  void get(const std::string& key, StoreDone done) override {
    secret_password_lookup(session_schema(), nullptr, &LibsecretStore::on_lookup, new Pending{std::move(done)},
                           "application", app_id_.c_str(), "key", key.c_str(), nullptr);
  }

  void set(const std::string& key, const std::string& value, StoreDone done) override {
    secret_password_store(session_schema(), SECRET_COLLECTION_DEFAULT, "Corvantis account session", value.c_str(),
                          nullptr, &LibsecretStore::on_store, new Pending{std::move(done)}, "application",
                          app_id_.c_str(), "key", key.c_str(), nullptr);
  }

  void remove(const std::string& key, StoreDone done) override {
    secret_password_clear(session_schema(), nullptr, &LibsecretStore::on_clear, new Pending{std::move(done)},
                          "application", app_id_.c_str(), "key", key.c_str(), nullptr);
  }

 private:
  static void finish(gpointer data, StoreResult result) {
    std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
    try {
      pending->done(std::move(result));
    } catch (...) {
      // Nothing may throw through libsecret's C callback.
    }
  }

  static void on_lookup(GObject*, GAsyncResult* res, gpointer data) {
    GError* raw = nullptr;
    const CPtr<gchar, secret_password_free> secret(secret_password_lookup_finish(res, &raw));
    const ErrorPtr error(raw);
    if (error) return finish(data, failure(error));
    StoreResult r{true, std::nullopt, ""};
    if (secret) r.value = std::string(secret.get());
    finish(data, std::move(r));
  }

  static void on_store(GObject*, GAsyncResult* res, gpointer data) {
    GError* raw = nullptr;
    const gboolean stored = secret_password_store_finish(res, &raw);
    const ErrorPtr error(raw);
    if (!stored || error) return finish(data, failure(error));
    finish(data, StoreResult{true, std::nullopt, ""});
  }

  static void on_clear(GObject*, GAsyncResult* res, gpointer data) {
    GError* raw = nullptr;
    secret_password_clear_finish(res, &raw);  // false with no error: nothing was stored
    const ErrorPtr error(raw);
    if (error) return finish(data, failure(error));
    finish(data, StoreResult{true, std::nullopt, ""});
  }

  const std::string app_id_;
};

}  // namespace

std::unique_ptr<SessionStore> make_platform_session_store(std::string_view app_id) {
  return std::make_unique<LibsecretStore>(app_id);
}

}  // namespace corvantis::shell

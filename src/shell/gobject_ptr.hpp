// Owning handles for GLib objects and other C handles: no leak, no double unref.
// Copy is deleted, move is noexcept.
#pragma once

#include <glib-object.h>

#include <memory>
#include <utility>

namespace corvantis::shell {

template <typename T>
class GObjectPtr {
 public:
  GObjectPtr() = default;
  // Takes over one reference.
  explicit GObjectPtr(T* ptr) noexcept : ptr_(ptr) {}
  GObjectPtr(const GObjectPtr&) = delete;
  GObjectPtr& operator=(const GObjectPtr&) = delete;
  GObjectPtr(GObjectPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
  GObjectPtr& operator=(GObjectPtr&& other) noexcept {
    if (this != &other) reset(std::exchange(other.ptr_, nullptr));
    return *this;
  }
  ~GObjectPtr() { reset(); }

  void reset(T* ptr = nullptr) noexcept {
    if (ptr_ != nullptr) g_object_unref(ptr_);
    ptr_ = ptr;
  }
  [[nodiscard]] T* get() const noexcept { return ptr_; }
  explicit operator bool() const noexcept { return ptr_ != nullptr; }

 private:
  T* ptr_ = nullptr;
};

// Any other C handle with its own free function, e.g. CPtr<GBytes, g_bytes_unref>.
template <auto Free>
struct FreeWith {
  template <typename T>
  void operator()(T* ptr) const noexcept {
    if (ptr != nullptr) Free(ptr);
  }
};
template <typename T, auto Free>
using CPtr = std::unique_ptr<T, FreeWith<Free>>;

// Text GLib hands over to be freed with g_free.
using GCharPtr = CPtr<gchar, g_free>;

class GErrorPtr {
 public:
  GErrorPtr() = default;
  GErrorPtr(const GErrorPtr&) = delete;
  GErrorPtr& operator=(const GErrorPtr&) = delete;
  ~GErrorPtr() {
    if (err_ != nullptr) g_error_free(err_);
  }
  GError** out() noexcept { return &err_; }
  [[nodiscard]] const char* message() const noexcept { return err_ != nullptr ? err_->message : ""; }
  explicit operator bool() const noexcept { return err_ != nullptr; }

 private:
  GError* err_ = nullptr;
};

}  // namespace corvantis::shell

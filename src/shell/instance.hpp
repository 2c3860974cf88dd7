// One running program per data folder: two processes must never share the web view's
// storage. The first start holds a lock on a file in the data folder (the kernel drops
// it when the process dies, however it dies) and listens on a socket beside it; a
// later start finds the lock taken, asks the running one to bring its window to the
// front, and ends.
#pragma once

#include <string>
#include <utility>

namespace corvantis::shell {

class SingleInstance {
 public:
  enum class Role {
    kFirst,    // this process holds the data folder
    kSecond,   // another process holds it
    kUnknown,  // no lock could be taken (folder not writable): the program must not run
  };

  // Takes the lock in `folder` (made when missing) and, when first, starts listening
  // for the requests of later starts.
  [[nodiscard]] static SingleInstance claim(const std::string& folder);

  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;
  SingleInstance(SingleInstance&& other) noexcept
      : role_(other.role_),
        lock_fd_(std::exchange(other.lock_fd_, -1)),
        listen_fd_(std::exchange(other.listen_fd_, -1)),
        socket_path_(std::move(other.socket_path_)),
        problem_(std::move(other.problem_)) {}
  SingleInstance& operator=(SingleInstance&& other) noexcept {
    if (this != &other) {
      release();
      role_ = other.role_;
      lock_fd_ = std::exchange(other.lock_fd_, -1);
      listen_fd_ = std::exchange(other.listen_fd_, -1);
      socket_path_ = std::move(other.socket_path_);
      problem_ = std::move(other.problem_);
    }
    return *this;
  }
  ~SingleInstance();

  [[nodiscard]] Role role() const noexcept { return role_; }
  // Listening socket, readable when a later start asks for the window; -1 when none.
  [[nodiscard]] int present_requests() const noexcept { return listen_fd_; }
  // What went wrong, in words for the user: why no lock could be taken (kUnknown), or
  // why a later start cannot reach this one (kFirst without a listening socket). Empty
  // when nothing did.
  [[nodiscard]] const std::string& problem() const noexcept { return problem_; }
  // Gives up the folder (before the slow part of shutting down, so a new start at once
  // finds it free).
  void release() noexcept;

 private:
  SingleInstance() = default;
  Role role_ = Role::kUnknown;
  int lock_fd_ = -1;
  int listen_fd_ = -1;
  std::string socket_path_;
  std::string problem_;
};

// Asks the process holding `folder` to bring its window to the front. False when it
// cannot be reached (it may be just starting or just ending).
[[nodiscard]] bool ask_running_instance_to_present(const std::string& folder);

// Takes one pending request off the listening socket; true when there was one.
bool accept_present_request(int listen_fd);

}  // namespace corvantis::shell

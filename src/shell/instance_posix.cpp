#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "shell/instance.hpp"

namespace corvantis::shell {

namespace {

constexpr const char* kLockName = "instance.lock";
constexpr const char* kSocketName = "instance.socket";

// Makes `folder` and its parents, private to the user where they are new.
bool make_folder(const std::string& folder) {
  // Starts at 1 to skip the root's slash: "/a/b" makes "/a", then "/a/b".
  for (std::size_t at = 1; at <= folder.size(); ++at) {
    if (at != folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  // mkdir also reports EEXIST for a plain file, so the result must still be checked to be a
  // folder.
  struct stat info {};
  return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A unix socket address for `path`; false when the path is too long for one.
bool socket_address(const std::string& path, sockaddr_un& addr) {
  addr = sockaddr_un{};
  addr.sun_family = AF_UNIX;
  // The terminating NUL must fit as well: Linux has 108 bytes here, so the longest path is 107.
  if (path.size() >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// The socket's path as bind and connect take it: a data folder deep enough to make the
// path longer than a socket address holds is reached through an open descriptor of the
// folder (/proc/self/fd/N/instance.socket). `folder_fd` is that descriptor (-1: none
// needed); the caller closes it.
bool socket_target(const std::string& folder, sockaddr_un& addr, int& folder_fd) {
  folder_fd = -1;
  if (socket_address(folder + "/" + kSocketName, addr)) return true;
  folder_fd = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd < 0) return false;
  return socket_address("/proc/self/fd/" + std::to_string(folder_fd) + "/" + kSocketName, addr);
}

std::string reason(int code) { return std::strerror(code); }

}  // namespace

SingleInstance SingleInstance::claim(const std::string& folder) {
  SingleInstance out;
  if (!make_folder(folder)) {
    out.problem_ = "cannot make the data folder " + folder + ": " + reason(errno);
    return out;
  }
  const std::string lock_path = folder + "/" + kLockName;
  out.lock_fd_ = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (out.lock_fd_ < 0) {
    out.problem_ = "cannot open " + lock_path + ": " + reason(errno);
    return out;
  }
  if (flock(out.lock_fd_, LOCK_EX | LOCK_NB) != 0) {
    const int code = errno;
    out.role_ = code == EWOULDBLOCK ? Role::kSecond : Role::kUnknown;
    if (out.role_ == Role::kUnknown) out.problem_ = "cannot lock " + lock_path + ": " + reason(code);
    close(out.lock_fd_);
    out.lock_fd_ = -1;
    return out;
  }
  out.role_ = Role::kFirst;
  // The lock says who owns the folder; a socket left by a crashed holder is stale.
  const std::string socket_path = folder + "/" + kSocketName;
  const auto unreachable = [&](int code) {
    out.problem_ = "a second start cannot reach this window through " + socket_path + ": " + reason(code);
  };
  sockaddr_un addr{};
  int folder_fd = -1;
  if (!socket_target(folder, addr, folder_fd)) {
    unreachable(ENAMETOOLONG);
    if (folder_fd >= 0) close(folder_fd);
    return out;
  }
  if (unlink(addr.sun_path) != 0 && errno != ENOENT) {
    unreachable(errno);
    if (folder_fd >= 0) close(folder_fd);
    return out;
  }
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 8) != 0) {
    unreachable(errno);
    if (fd >= 0) close(fd);
    if (folder_fd >= 0) close(folder_fd);
    return out;
  }
  if (folder_fd >= 0) close(folder_fd);
  out.listen_fd_ = fd;
  out.socket_path_ = socket_path;
  return out;
}

SingleInstance::~SingleInstance() { release(); }

void SingleInstance::release() noexcept {
  if (listen_fd_ >= 0) {
    close(listen_fd_);
    listen_fd_ = -1;
    // Must happen while the lock is still held; afterwards a new holder may already have its own
    // socket at this path.
    unlink(socket_path_.c_str());
  }
  if (lock_fd_ >= 0) {
    close(lock_fd_);  // drops the lock
    lock_fd_ = -1;
  }
}

bool ask_running_instance_to_present(const std::string& folder) {
  sockaddr_un addr{};
  int folder_fd = -1;
  const bool addressed = socket_target(folder, addr, folder_fd);
  const int fd = addressed ? socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0) : -1;
  const bool sent = fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
                    send(fd, "present\n", 8, MSG_NOSIGNAL) == 8;
  if (fd >= 0) close(fd);
  if (folder_fd >= 0) close(folder_fd);
  return sent;
}

bool accept_present_request(int listen_fd) {
  const int fd = accept4(listen_fd, nullptr, nullptr, SOCK_CLOEXEC);
  // An empty queue and a failed accept look the same to the caller.
  if (fd < 0) return false;
  // The connection itself is the request; what it says does not matter.
  close(fd);
  return true;
}

}  // namespace corvantis::shell

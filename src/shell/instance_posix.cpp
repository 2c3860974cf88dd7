/*
 * Uses an flock on one file to decide which process holds a folder, and a unix socket beside it to
 * reach that process. claim() touches the socket only once it has the lock, and release() removes
 * the socket before it drops the lock, so neither step disturbs another holder's socket. A later
 * start connects through ask_running_instance_to_present(), and the holder collects that
 * connection with accept_present_request().
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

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

}  // namespace

SingleInstance SingleInstance::claim(const std::string& folder) {
  SingleInstance out;
  if (!make_folder(folder)) return out;
  const std::string lock_path = folder + "/" + kLockName;
  out.lock_fd_ = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (out.lock_fd_ < 0) return out;
  // LOCK_NB makes a later start learn at once that the folder is held, instead of waiting for the
  // holder to end. errno is read before close(), which may change it.
  if (flock(out.lock_fd_, LOCK_EX | LOCK_NB) != 0) {
    out.role_ = errno == EWOULDBLOCK ? Role::kSecond : Role::kUnknown;
    close(out.lock_fd_);
    out.lock_fd_ = -1;
    return out;
  }
  out.role_ = Role::kFirst;
  // The lock says who owns the folder; a socket left by a crashed holder is stale.
  sockaddr_un addr{};
  const std::string socket_path = folder + "/" + kSocketName;
  // From here on a failure still leaves the role kFirst: the folder is held, but there is no
  // socket for later starts to reach.
  if (!socket_address(socket_path, addr)) return out;
  // bind() fails on an existing path, so the old socket file has to go first.
  unlink(socket_path.c_str());
  // Non-blocking, so that accept_present_request() returns at once when no request is waiting.
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return out;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 8) != 0) {
    close(fd);
    return out;
  }
  out.listen_fd_ = fd;
  out.socket_path_ = socket_path;
  return out;
}

// The source keeps its role but loses both descriptors, so its destructor closes and unlinks
// nothing.
SingleInstance::SingleInstance(SingleInstance&& other) noexcept
    : role_(other.role_),
      lock_fd_(std::exchange(other.lock_fd_, -1)),
      listen_fd_(std::exchange(other.listen_fd_, -1)),
      socket_path_(std::move(other.socket_path_)) {}

SingleInstance& SingleInstance::operator=(SingleInstance&& other) noexcept {
  if (this != &other) {
    release();
    role_ = other.role_;
    lock_fd_ = std::exchange(other.lock_fd_, -1);
    listen_fd_ = std::exchange(other.listen_fd_, -1);
    socket_path_ = std::move(other.socket_path_);
  }
  return *this;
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
  if (!socket_address(folder + "/" + kSocketName, addr)) return false;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // connect() can succeed before the holder accepts, so true means the request was delivered to
  // its queue, not that the window is in front. MSG_NOSIGNAL turns a closed peer into a failed
  // send instead of a SIGPIPE that would end this process.
  const bool sent =
      connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && send(fd, "present\n", 8, MSG_NOSIGNAL) == 8;
  close(fd);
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

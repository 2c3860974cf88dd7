// corvantis-serve's HTTP/1.1 server on POSIX systems: GET and HEAD of the asset table,
// one thread per connection, and deadlines for every stage of a request, so that no
// client holds a connection by sending slowly:
//   - the first byte of a request within 5 s of the connection (2 s between the
//     requests of a kept-alive connection), the whole head within 10 s of that byte;
//   - a request body (discarded, at most 64 KiB) within 10 s of the head;
//   - the answer written within 30 s.
// When every connection is taken, the one that has waited longest for a request head is
// closed to make room, so clients that drip their heads never keep a new one out.
#include "serve_posix.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace corvantis::serve {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kFirstByte{5000};
constexpr milliseconds kNextRequest{2000};
constexpr milliseconds kHead{10000};
constexpr milliseconds kBody{10000};
constexpr milliseconds kAnswer{30000};
constexpr std::size_t kMaxHeadBytes = 8192;
constexpr std::size_t kMaxBodyBytes = 64 * 1024;
constexpr int kMaxConnections = 4096;

// The connections, and since when each waits for a request head (none: it is busy).
class Connections {
 public:
  // Waits for a free place, closing the longest-waiting connection when there is none.
  void admit(int fd) {
    std::unique_lock<std::mutex> lock(mutex_);
    while (static_cast<int>(open_.size()) >= kMaxConnections) {
      const auto oldest = std::min_element(open_.begin(), open_.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
      if (oldest->second != Clock::time_point::max() && evicted_.insert({oldest->first, true}).second) {
        ::shutdown(oldest->first, SHUT_RDWR);
      }
      freed_.wait_for(lock, milliseconds(100));
    }
    open_[fd] = Clock::now();
  }
  void waiting(int fd) {
    std::lock_guard<std::mutex> lock(mutex_);
    open_[fd] = Clock::now();
  }
  void busy(int fd) {
    std::lock_guard<std::mutex> lock(mutex_);
    open_[fd] = Clock::time_point::max();
  }
  void leave(int fd) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      open_.erase(fd);
      evicted_.erase(fd);
    }
    freed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable freed_;
  std::map<int, Clock::time_point> open_;
  std::map<int, bool> evicted_;
};

// Waits until `fd` is ready for `events` or `until` has passed; false on the deadline.
bool ready(int fd, short events, Clock::time_point until) {
  for (;;) {
    const auto left = std::chrono::duration_cast<milliseconds>(until - Clock::now()).count();
    if (left <= 0) return false;
    pollfd p{fd, events, 0};
    const int n = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 60000)));
    if (n > 0) return true;
    if (n < 0 && errno != EINTR) return false;
  }
}

// Reads more bytes into `buffer` before `until`; false on the deadline, an error or the end.
bool read_more(int fd, std::string& buffer, Clock::time_point until) {
  if (!ready(fd, POLLIN, until)) return false;
  char chunk[8192];
  const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
  if (n <= 0) return false;
  buffer.append(chunk, static_cast<std::size_t>(n));
  return true;
}

bool write_all(int fd, const std::string& data, Clock::time_point until) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    if (!ready(fd, POLLOUT, until)) return false;
    const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

const char* reason_phrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 408:
      return "Request Timeout";
    case 413:
      return "Payload Too Large";
    case 431:
      return "Request Header Fields Too Large";
    case 501:
      return "Not Implemented";
    default:
      return status < 400 ? "OK" : status < 500 ? "Bad Request" : "Internal Server Error";
  }
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

void answer(int fd, int status, const std::string& type, const std::string& body, bool with_body, bool keep,
            const char* extra = "") {
  std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reason_phrase(status) + "\r\n";
  head += "Content-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
  head += "Cache-Control: no-cache\r\n";
  head += extra;
  head += keep ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
  write_all(fd, with_body ? head + body : head, Clock::now() + kAnswer);
}

void refuse(int fd, int status) { answer(fd, status, "text/plain; charset=utf-8", "error", true, false); }

// Serves the requests of one connection until it ends, a deadline passes or it asks to close.
void serve_connection(int fd, const shell::AssetTable& assets, Connections& connections) {
  std::string buffer;
  bool first = true;
  for (;;) {
    connections.waiting(fd);
    // The wait for the first byte, then the whole head from it.
    if (buffer.empty() && !read_more(fd, buffer, Clock::now() + (first ? kFirstByte : kNextRequest))) return;
    first = false;
    const Clock::time_point head_until = Clock::now() + kHead;
    std::size_t head_end;
    while ((head_end = buffer.find("\r\n\r\n")) == std::string::npos) {
      if (buffer.size() > kMaxHeadBytes) return refuse(fd, 431);
      if (!read_more(fd, buffer, head_until)) {
        if (Clock::now() >= head_until) refuse(fd, 408);
        return;
      }
    }
    if (head_end > kMaxHeadBytes) return refuse(fd, 431);
    connections.busy(fd);
    const std::string head = buffer.substr(0, head_end);
    buffer.erase(0, head_end + 4);

    // "METHOD TARGET HTTP/1.x", then the header lines.
    const std::size_t line_end = head.find("\r\n");
    const std::string line = head.substr(0, line_end);
    const std::size_t sp1 = line.find(' ');
    const std::size_t sp2 = sp1 == std::string::npos ? std::string::npos : line.find(' ', sp1 + 1);
    if (sp2 == std::string::npos || line.find(' ', sp2 + 1) != std::string::npos) return refuse(fd, 400);
    const std::string method = line.substr(0, sp1);
    const std::string target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    const std::string version = line.substr(sp2 + 1);
    if (version != "HTTP/1.1" && version != "HTTP/1.0") return refuse(fd, 400);
    bool keep = version == "HTTP/1.1";
    std::size_t body_length = 0;
    std::size_t at = line_end == std::string::npos ? head.size() : line_end + 2;
    while (at < head.size()) {
      std::size_t next = head.find("\r\n", at);
      if (next == std::string::npos) next = head.size();
      const std::string field = head.substr(at, next - at);
      at = next + 2;
      const std::size_t colon = field.find(':');
      if (colon == std::string::npos || colon == 0) return refuse(fd, 400);
      const std::string name = lower(field.substr(0, colon));
      const std::string value = trim(field.substr(colon + 1));
      if (name == "connection") {
        const std::string v = lower(value);
        if (v.find("close") != std::string::npos)
          keep = false;
        else if (v.find("keep-alive") != std::string::npos)
          keep = true;
      } else if (name == "content-length") {
        if (value.empty() || value.size() > 9 || value.find_first_not_of("0123456789") != std::string::npos) {
          return refuse(fd, 400);
        }
        body_length = std::stoul(value);
        if (body_length > kMaxBodyBytes) return refuse(fd, 413);
      } else if (name == "transfer-encoding") {
        return refuse(fd, 501);
      }
    }
    // A body is read (within its own deadline) and dropped: no request here has one.
    const Clock::time_point body_until = Clock::now() + kBody;
    while (buffer.size() < body_length) {
      if (!read_more(fd, buffer, body_until)) {
        if (Clock::now() >= body_until) refuse(fd, 408);
        return;
      }
    }
    buffer.erase(0, body_length);

    if (method != "GET" && method != "HEAD") {
      answer(fd, 405, "text/plain; charset=utf-8", "error", true, keep, "Allow: GET, HEAD\r\n");
    } else {
      // The raw request target, so that decoding happens in serve() exactly as for the window.
      const shell::Response out = shell::serve(assets, target);
      answer(fd, out.status, out.content_type, out.body, method == "GET", keep);
    }
    if (!keep) return;
  }
}

}  // namespace

int listen_on(const std::string& address, int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  // Only SO_REUSEADDR: a second server on a port already served must fail, not share it.
  int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  if (::inet_pton(AF_INET, address.c_str(), &addr.sin_addr) != 1 ||
      ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, SOMAXCONN) != 0) {
    ::close(fd);
    return -1;
  }
  socklen_t size = sizeof addr;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size) == 0) port = ntohs(addr.sin_port);
  return fd;
}

void serve_forever(int listening, const shell::AssetTable& assets) {
  static Connections connections;
  for (;;) {
    const int fd = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EMFILE || errno == ENFILE) std::this_thread::sleep_for(milliseconds(50));
      continue;
    }
    int yes = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    connections.admit(fd);
    try {
      std::thread([fd, &assets] {
        serve_connection(fd, assets, connections);
        connections.leave(fd);
        ::close(fd);
      }).detach();
    } catch (...) {
      connections.leave(fd);
      ::close(fd);
    }
  }
}

}  // namespace corvantis::serve

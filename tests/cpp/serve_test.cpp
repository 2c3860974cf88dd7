// corvantis-serve as a process: a new request is answered while many other
// connections sit idle (opened and silent, or kept alive after an answer) or drip their
// requests, and each stage of a request has its deadline.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// The answer time-out of every socket of this test: far above any healthy answer.
constexpr int kAnswerSeconds = 20;

class Server {
 public:
  Server() {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char bin[] = CORVANTIS_SERVE_BIN;
    char flag[] = "--port";
    char zero[] = "0";
    char* argv[] = {bin, flag, zero, nullptr};
    if (posix_spawn(&pid_, bin, &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    // "corvantis-serve listening on http://127.0.0.1:PORT"
    FILE* text = fdopen(out[0], "r");
    char line[256] = {};
    if (text != nullptr && std::fgets(line, sizeof line, text) != nullptr) {
      const std::string s(line);
      const std::size_t colon = s.rfind(':');
      if (colon != std::string::npos) port_ = std::atoi(s.c_str() + colon + 1);
    }
    if (text != nullptr) std::fclose(text);
  }
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;
  ~Server() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  [[nodiscard]] int port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

int connect_to(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  timeval limit{kAnswerSeconds, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Sends one request and reads until the head of the answer is in; "" on a time-out.
std::string ask(int fd, const std::string& connection) {
  const std::string request = "GET /index.html HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: " + connection + "\r\n\r\n";
  if (send(fd, request.data(), request.size(), 0) != static_cast<ssize_t>(request.size())) return "";
  std::string answer;
  char buf[4096];
  while (answer.find("\r\n\r\n") == std::string::npos) {
    const ssize_t n = recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    answer.append(buf, static_cast<std::size_t>(n));
  }
  return answer.substr(0, answer.find("\r\n"));
}

}  // namespace

TEST(Serve, AnswersANewRequestWhile300ConnectionsSitIdle) {
  Server server;
  ASSERT_GT(server.port(), 0);
  std::vector<int> idle;
  // 20 have had an answer and are kept alive; 280 more never say a word.
  for (int i = 0; i < 300; ++i) {
    const int fd = connect_to(server.port());
    ASSERT_GE(fd, 0) << "connection " << i;
    if (i < 20) {
      ASSERT_EQ(ask(fd, "keep-alive"), "HTTP/1.1 200 OK") << "connection " << i;
    }
    idle.push_back(fd);
  }
  const int fresh = connect_to(server.port());
  ASSERT_GE(fresh, 0);
  EXPECT_EQ(ask(fresh, "close"), "HTTP/1.1 200 OK");
  close(fresh);
  for (const int fd : idle) close(fd);
}

namespace {

// Whether the server has closed `fd` (an end or a reset), waiting at most `seconds`.
bool closed_by_server(int fd, int seconds) {
  timeval limit{seconds, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  char buf[512];
  for (;;) {
    const ssize_t n = recv(fd, buf, sizeof buf, 0);
    if (n == 0) return true;
    if (n < 0) return errno == ECONNRESET;
  }
}

}  // namespace

// A client that sends its request a byte at a time, too slowly to ever finish, is cut
// off by the head's deadline instead of holding its connection for as long as it drips.
TEST(Serve, AHeadDrippedByteByByteIsCutOffAtItsDeadline) {
  Server server;
  ASSERT_GT(server.port(), 0);
  const int drip = connect_to(server.port());
  ASSERT_GE(drip, 0);
  const std::string request = "GET /index.html HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: " + std::string(100, 'a');
  bool cut = false;
  // One byte every 1.5 s: 40 bytes would take a minute; the deadline is 10 s.
  for (std::size_t i = 0; i < 40 && !cut; ++i) {
    if (send(drip, request.data() + i, 1, MSG_NOSIGNAL) != 1) {
      cut = true;
      break;
    }
    pollfd p{drip, POLLIN, 0};
    if (poll(&p, 1, 1500) > 0) cut = closed_by_server(drip, 1);
  }
  EXPECT_TRUE(cut) << "the dripping connection was still open after a minute";
  close(drip);
}

// A body is held to its own deadline too.
TEST(Serve, ABodyThatNeverArrivesIsCutOffAtItsDeadline) {
  Server server;
  ASSERT_GT(server.port(), 0);
  const int fd = connect_to(server.port());
  ASSERT_GE(fd, 0);
  const std::string head = "GET /index.html HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\nab";
  ASSERT_EQ(send(fd, head.data(), head.size(), 0), static_cast<ssize_t>(head.size()));
  std::string answer;
  char buf[512];
  ssize_t n;
  while ((n = recv(fd, buf, sizeof buf, 0)) > 0) answer.append(buf, static_cast<std::size_t>(n));
  EXPECT_EQ(answer.substr(0, answer.find("\r\n")), "HTTP/1.1 408 Request Timeout");
  close(fd);
}

// Every connection taken by clients that drip their heads: a new request is answered,
// because the longest-waiting of them makes room.
TEST(Serve, ANewRequestIsAnsweredWhileEveryConnectionIsTakenByDrippingClients) {
  Server server;
  ASSERT_GT(server.port(), 0);
  std::vector<int> drips;
  for (int i = 0; i < 4200; ++i) {
    const int fd = connect_to(server.port());
    if (fd < 0) break;
    (void)!send(fd, "G", 1, MSG_NOSIGNAL);
    drips.push_back(fd);
  }
  ASSERT_GE(drips.size(), 4100u);
  const int fresh = connect_to(server.port());
  ASSERT_GE(fresh, 0);
  // They go on dripping, a byte each every 1.5 s, while the new request waits.
  std::atomic<bool> done{false};
  std::thread dripper([&] {
    while (!done) {
      for (const int fd : drips) (void)!send(fd, "E", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
      for (int i = 0; i < 15 && !done; ++i) usleep(100 * 1000);
    }
  });
  EXPECT_EQ(ask(fresh, "close"), "HTTP/1.1 200 OK");
  done = true;
  dripper.join();
  close(fresh);
  for (const int fd : drips) close(fd);
}

TEST(Serve, RequestsItCannotServeAreRefusedWithTheirStatus) {
  Server server;
  ASSERT_GT(server.port(), 0);
  const struct {
    const char* request;
    const char* status;
  } cases[] = {
      {"POST /index.html HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\nab", "HTTP/1.1 405 Method Not Allowed"},
      {"GET /index.html HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", "HTTP/1.1 501 Not Implemented"},
      {"GET /index.html HTTP/1.1\r\nContent-Length: 99999999\r\n\r\n", "HTTP/1.1 413 Payload Too Large"},
      {"GET /index.html SPDY/3\r\n\r\n", "HTTP/1.1 400 Bad Request"},
      {"GET /nothing-here HTTP/1.0\r\n\r\n", "HTTP/1.1 404 Not Found"},
  };
  for (const auto& c : cases) {
    const int fd = connect_to(server.port());
    ASSERT_GE(fd, 0);
    ASSERT_GT(send(fd, c.request, std::strlen(c.request), 0), 0);
    std::string answer;
    char buf[512];
    ssize_t n;
    while (answer.find("\r\n") == std::string::npos && (n = recv(fd, buf, sizeof buf, 0)) > 0) {
      answer.append(buf, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(answer.substr(0, answer.find("\r\n")), c.status) << c.request;
    close(fd);
  }
}

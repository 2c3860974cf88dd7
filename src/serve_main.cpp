// corvantis-serve: the desktop program's asset table over HTTP on 127.0.0.1, for
// browser tests and the offline demo. Every answer comes from the same serve() the
// desktop program's scheme handler calls, with the same bytes and content types.
// On POSIX systems the server is the program's own, with a deadline for each stage of
// a request (serve_posix.cpp); on Windows it is cpp-httplib's.
//
//   corvantis-serve [--port N]     (N = 0 picks a free port)
#ifdef _WIN32
#include <httplib.h>
#else
#include "serve_posix.hpp"
#endif
#include <unistd.h>

#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include "shell/assets.hpp"

namespace {

// The server keeps no state worth saving, so a stop request ends the process at once;
// _exit is safe inside a signal handler, where stopping the server's threads is not.
void stop_server(int) { _exit(0); }

bool parse_port(const char* text, int& port) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < 0 || value > 65535) return false;
  port = static_cast<int>(value);
  return true;
}

#ifdef _WIN32
// One thread per connection instead of httplib's fixed pool, where every idle
// keep-alive connection holds a worker until its time-out and a few dozen of them
// stall every new request. Idle connections still end after the short time-outs set
// below; past kMaxConnections a new connection waits for one of them to end.
class ThreadPerConnection final : public httplib::TaskQueue {
 public:
  static constexpr int kMaxConnections = 4096;

  void enqueue(std::function<void()> fn) override {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      idle_.wait(lock, [&] { return active_ < kMaxConnections; });
      ++active_;
    }
    std::thread([this, fn = std::move(fn)] {
      fn();
      std::lock_guard<std::mutex> lock(mutex_);
      --active_;
      idle_.notify_all();
    }).detach();
  }

  void shutdown() override {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [&] { return active_ == 0; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable idle_;
  int active_ = 0;
};

#endif

}  // namespace

int main(int argc, char** argv) {
  int port = CORVANTIS_SERVE_DEFAULT_PORT;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--port" && i + 1 < argc && parse_port(argv[i + 1], port)) {
      ++i;
    } else {
      std::cerr << "usage: corvantis-serve [--port N]\n";
      return 2;
    }
  }

  const std::optional<corvantis::shell::AssetTable> assets = corvantis::shell::embedded_assets();
  if (!assets) {
    std::cerr << "corvantis-serve: the embedded asset table is invalid\n";
    return 1;
  }

  std::signal(SIGTERM, stop_server);
  std::signal(SIGINT, stop_server);
#ifndef _WIN32
  const int listening = corvantis::serve::listen_on("127.0.0.1", port);
  if (listening < 0) {
    std::cerr << "corvantis-serve: cannot listen on 127.0.0.1\n";
    return 1;
  }
  std::cout << "corvantis-serve listening on http://127.0.0.1:" << port << std::endl;
  corvantis::serve::serve_forever(listening, *assets);
#else
  httplib::Server server;
  server.new_task_queue = [] { return new ThreadPerConnection(); };
  // Browsers keep a few connections open; an idle one is closed after two seconds.
  server.set_keep_alive_timeout(2);
  server.set_read_timeout(5);
  const auto answer = [&assets](const httplib::Request& req, httplib::Response& res) {
    // The raw request target, so that decoding happens in serve() exactly as for the window.
    const corvantis::shell::Response out = corvantis::shell::serve(*assets, req.target);
    res.status = out.status;
    res.set_header("Cache-Control", "no-cache");
    res.set_content(out.body, out.content_type.c_str());
  };
  server.Get(".*", answer);
  server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    res.status = 500;
    res.set_content("error", "text/plain; charset=utf-8");
  });

  // The port taken exclusively: a second server on a port already served must fail, not
  // share it (SO_REUSEADDR would share it on Windows).
  socket_t listening = INVALID_SOCKET;
  server.set_socket_options([&listening](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&yes), sizeof yes);
    listening = sock;
  });

  if (port == 0) {
    port = server.bind_to_any_port("127.0.0.1");
  } else if (!server.bind_to_port("127.0.0.1", port)) {
    port = -1;
  }
  if (port <= 0) {
    std::cerr << "corvantis-serve: cannot listen on 127.0.0.1\n";
    return 1;
  }
  // The system's library listens with a queue of 5: a burst of new connections would
  // wait a second for each retry. Listening again only lengthens the queue.
  if (listening != INVALID_SOCKET) ::listen(listening, SOMAXCONN);
  std::cout << "corvantis-serve listening on http://127.0.0.1:" << port << std::endl;
  server.listen_after_bind();
  return 0;
#endif
}

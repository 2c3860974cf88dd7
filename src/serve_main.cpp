// corvantis-serve: the desktop program's asset table over HTTP on 127.0.0.1, for
// browser tests and the offline demo. Every answer comes from the same serve() the
// desktop program's scheme handler calls, with the same bytes and content types.
//
//   corvantis-serve [--port N]     (N = 0 picks a free port)
#include <httplib.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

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

}  // namespace

int main(int argc, char** argv) {
  int port = 17800;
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

  httplib::Server server;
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

  // Only SO_REUSEADDR: a second server on a port already served must fail, not share it.
  server.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const void*>(&yes), sizeof yes);
  });
  std::signal(SIGTERM, stop_server);
  std::signal(SIGINT, stop_server);

  if (port == 0) {
    port = server.bind_to_any_port("127.0.0.1");
  } else if (!server.bind_to_port("127.0.0.1", port)) {
    port = -1;
  }
  if (port <= 0) {
    std::cerr << "corvantis-serve: cannot listen on 127.0.0.1\n";
    return 1;
  }
  std::cout << "corvantis-serve listening on http://127.0.0.1:" << port << std::endl;
  server.listen_after_bind();
  return 0;
}

// corvantis-serve's own HTTP/1.1 server on POSIX systems (see serve_posix.cpp).
#pragma once

#include <string>

#include "shell/assets.hpp"

namespace corvantis::serve {

// A listening socket on `address`:`port` (0 picks a free port, written back); -1 when none.
[[nodiscard]] int listen_on(const std::string& address, int& port);

// Answers the connections of `listening` until the process ends.
[[noreturn]] void serve_forever(int listening, const shell::AssetTable& assets);

}  // namespace corvantis::serve

// Milliseconds since this process started, from the kernel's own start time, so that
// the figure includes everything before main(). Used for the start-up report.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace corvantis::shell {

inline long process_uptime_ms() {
  struct timespec now {};
  clock_gettime(CLOCK_BOOTTIME, &now);
  long ticks_start = 0;
  if (FILE* f = std::fopen("/proc/self/stat", "r")) {
    char buf[1024];
    const std::size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = '\0';
    // Field 22 (starttime) follows the command name in parentheses.
    const char* p = std::strrchr(buf, ')');
    for (int field = 2; p != nullptr && field < 22; ++field) p = std::strchr(p + 1, ' ');
    if (p != nullptr) ticks_start = std::strtol(p + 1, nullptr, 10);
  }
  return static_cast<long>(now.tv_sec * 1000 + now.tv_nsec / 1000000) - ticks_start * 1000 / sysconf(_SC_CLK_TCK);
}

}  // namespace corvantis::shell

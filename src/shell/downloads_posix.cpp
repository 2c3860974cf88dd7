// Making a download's file on a POSIX file system, and naming why writing one failed.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "shell/downloads.hpp"

namespace corvantis::shell {

namespace {

std::string system_text(int code) { return std::strerror(code); }

// Something is at `path` (a link counts, even one that points nowhere).
bool taken(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

}  // namespace

ReservedDownload reserve_download_file(const std::string& folder, const std::string& name, long long expected_bytes) {
  // A name taken between the look and the creation is skipped like any other.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string path = unique_download_path(folder, name, taken);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return {"", system_text(errno)};
    }
    if (expected_bytes > 0) {
      const int code = ::posix_fallocate(fd, 0, static_cast<off_t>(expected_bytes));
      // A file system without preallocation says so; it is no reason to refuse.
      if (code != 0 && code != EOPNOTSUPP && code != EINVAL) {
        ::close(fd);
        ::unlink(path.c_str());
        return {"", system_text(code)};
      }
      if (::ftruncate(fd, 0) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(path.c_str());
        return {"", system_text(error)};
      }
    }
    if (::close(fd) != 0) {
      const int error = errno;
      ::unlink(path.c_str());
      return {"", system_text(error)};
    }
    return {path, ""};
  }
  return {"", system_text(EEXIST)};
}

std::string download_failure_reason(const std::string& folder, long long expected_bytes,
                                    const std::string& engine_message) {
  if (::access(folder.c_str(), W_OK) != 0) return system_text(errno);
  struct statvfs fs {};
  if (::statvfs(folder.c_str(), &fs) == 0) {
    if ((fs.f_flag & ST_RDONLY) != 0) return system_text(EROFS);
    const auto room = static_cast<long long>(fs.f_bavail) * static_cast<long long>(fs.f_frsize);
    if (room == 0 || (expected_bytes > 0 && room < expected_bytes)) return system_text(ENOSPC);
  }
  return engine_message;
}

}  // namespace corvantis::shell

// Making a download's file on Windows, and naming why writing one failed.
// windows.h first: the other Windows headers build on it.
#include <windows.h>

#include <string>

#include "shell/downloads.hpp"
#include "shell/windows_platform.hpp"

namespace corvantis::shell {

namespace {

// Something is at `path` (a link counts, even one that points nowhere).
bool taken(const std::string& path) {
  if (GetFileAttributesW(widen(path).c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  const DWORD code = GetLastError();
  return code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND;
}

// Room for `bytes` more in `folder`, as far as the volume says (quotas included).
bool has_room(const std::string& folder, long long bytes) {
  ULARGE_INTEGER available{};
  if (!GetDiskFreeSpaceExW(widen(folder).c_str(), &available, nullptr, nullptr)) return true;
  return available.QuadPart > 0 && (bytes <= 0 || available.QuadPart >= static_cast<unsigned long long>(bytes));
}

std::string backslashes(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

}  // namespace

ReservedDownload reserve_download_file(const std::string& folder, const std::string& name, long long expected_bytes) {
  if (expected_bytes > 0 && GetFileAttributesW(widen(folder).c_str()) != INVALID_FILE_ATTRIBUTES &&
      !has_room(folder, expected_bytes)) {
    return {"", windows_error_text(ERROR_DISK_FULL)};
  }
  // A name taken between the look and the creation is skipped like any other.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string path = backslashes(unique_download_path(folder, name, taken));
    const std::wstring wide = widen(path);
    // CREATE_NEW: never over anything that is there; the reparse-point flag keeps a
    // link from being followed.
    const HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      const DWORD code = GetLastError();
      if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS) continue;
      return {"", windows_error_text(code)};
    }
    DWORD code = ERROR_SUCCESS;
    if (expected_bytes > 0) {
      // The room is taken for a moment and given back: a full volume says so now.
      LARGE_INTEGER size{};
      size.QuadPart = expected_bytes;
      const LARGE_INTEGER start{};
      if (!SetFilePointerEx(file, size, nullptr, FILE_BEGIN) || !SetEndOfFile(file) ||
          !SetFilePointerEx(file, start, nullptr, FILE_BEGIN) || !SetEndOfFile(file)) {
        code = GetLastError();
      }
    }
    if (!CloseHandle(file) && code == ERROR_SUCCESS) code = GetLastError();
    if (code != ERROR_SUCCESS) {
      DeleteFileW(wide.c_str());
      return {"", windows_error_text(code)};
    }
    return {path, ""};
  }
  return {"", windows_error_text(ERROR_FILE_EXISTS)};
}

std::string download_failure_reason(const std::string& folder, long long expected_bytes,
                                    const std::string& engine_message) {
  const std::wstring wide = widen(folder);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return windows_error_text(GetLastError());
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return windows_error_text(ERROR_DIRECTORY);
  // Whether this user may write there, as Windows decides it: a probe file that goes
  // again when closed.
  const std::wstring probe = wide + L"\\.corvantis-write-probe";
  const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    if (code != ERROR_FILE_EXISTS) return windows_error_text(code);
  } else {
    CloseHandle(file);
  }
  if (!has_room(folder, expected_bytes)) return windows_error_text(ERROR_DISK_FULL);
  return engine_message;
}

}  // namespace corvantis::shell

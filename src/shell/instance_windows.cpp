// One running program per data folder on Windows. The lock is a file in the folder
// opened without sharing: Windows closes it when the process ends, however it ends.
// The holder also owns an event named after the folder; a later start sets it to
// ask for the window. The int that SingleInstance hands out is that event's handle:
// kernel handles keep their value when narrowed to 32 bits (HandleToLong /
// LongToHandle), and -1 stands for none.
#include <windows.h>

#include <cwctype>

#include "shell/instance.hpp"
#include "shell/windows_platform.hpp"

namespace corvantis::shell {

namespace {

constexpr const wchar_t* kLockName = L"\\instance.lock";

// The event's name: the folder's full path, case-folded (Windows names are not case
// sensitive), hashed (FNV-1a) into the session's own namespace.
std::wstring present_event_name(const std::string& folder) {
  std::wstring path = widen(folder);
  wchar_t full[MAX_PATH * 4];
  const DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(std::size(full)), full, nullptr);
  if (length > 0 && length < std::size(full)) path.assign(full, length);
  while (!path.empty() && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
  unsigned long long hash = 14695981039346656037ull;
  for (wchar_t c : path) {
    if (c == L'/') c = L'\\';
    hash = (hash ^ static_cast<unsigned long long>(std::towlower(c))) * 1099511628211ull;
  }
  wchar_t name[64];
  swprintf(name, std::size(name), L"Local\\Corvantis-present-%016llx", hash);
  return name;
}

HANDLE handle_of(int value) { return LongToHandle(value); }

}  // namespace

SingleInstance SingleInstance::claim(const std::string& folder) {
  SingleInstance out;
  if (!make_folders(folder)) return out;
  const std::wstring lock_path = widen(folder) + kLockName;
  const HANDLE lock = CreateFileW(lock_path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (lock == INVALID_HANDLE_VALUE) {
    out.role_ = GetLastError() == ERROR_SHARING_VIOLATION ? Role::kSecond : Role::kUnknown;
    return out;
  }
  out.role_ = Role::kFirst;
  out.lock_fd_ = HandleToLong(lock);
  const HANDLE present = CreateEventW(nullptr, FALSE, FALSE, present_event_name(folder).c_str());
  if (present != nullptr) out.listen_fd_ = HandleToLong(present);
  return out;
}

SingleInstance::~SingleInstance() { release(); }

void SingleInstance::release() noexcept {
  if (listen_fd_ != -1) {
    CloseHandle(handle_of(listen_fd_));
    listen_fd_ = -1;
  }
  if (lock_fd_ != -1) {
    CloseHandle(handle_of(lock_fd_));  // frees the folder
    lock_fd_ = -1;
  }
}

bool ask_running_instance_to_present(const std::string& folder) {
  const HANDLE present = OpenEventW(EVENT_MODIFY_STATE, FALSE, present_event_name(folder).c_str());
  if (present == nullptr) return false;
  // This start is what the user just did, so it may hand the foreground on.
  AllowSetForegroundWindow(ASFW_ANY);
  const bool sent = SetEvent(present) != 0;
  CloseHandle(present);
  return sent;
}

bool accept_present_request(int listen_fd) {
  if (listen_fd == -1) return false;
  return WaitForSingleObject(handle_of(listen_fd), 0) == WAIT_OBJECT_0;
}

}  // namespace corvantis::shell

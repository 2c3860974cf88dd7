/*
 * Carries text and paths between the shell's UTF-8 and the UTF-16 that Windows calls take. widen
 * and narrow do the conversion, and the folder and error helpers pass their strings through them.
 * Folder lookups throw when no path comes back, while make_folders reports failure by returning
 * false.
 */
#include "shell/windows_platform.hpp"

// windows.h first: the other Windows headers build on it.
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <cstdio>
#include <stdexcept>

#include "shell/window.hpp"

namespace corvantis::shell {

std::wstring widen(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  // The first call only measures. With an explicit size no terminator is counted, so "ä" (2 bytes)
  // gives length 1. Empty text has returned before, because the call fails for a size of 0.
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), length);
  return out;
}

std::string narrow(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int size = static_cast<int>(utf16.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, out.data(), length, nullptr, nullptr);
  return out;
}

namespace {

std::string known_folder(REFKNOWNFOLDERID id, const char* what) {
  PWSTR path = nullptr;
  const HRESULT hr = SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &path);
  std::string out = SUCCEEDED(hr) && path != nullptr ? narrow(path) : std::string();
  // Needed on failure too; a null pointer is accepted. narrow has already copied the text.
  CoTaskMemFree(path);
  if (out.empty()) throw std::runtime_error(std::string("Windows names no ") + what + " folder");
  return out;
}

}  // namespace

std::string local_app_data_folder() { return known_folder(FOLDERID_LocalAppData, "local application data"); }

std::string downloads_folder() { return known_folder(FOLDERID_Downloads, "download"); }

std::string data_folder_for(std::string_view app_id) { return local_app_data_folder() + "\\" + std::string(app_id); }

std::string platform_data_folder(const ShellConfig& config) { return data_folder_for(config.app_id); }

bool make_folders(const std::string& folder) {
  const std::wstring path = widen(folder);
  const auto is_folder = [](const std::wstring& p) {
    const DWORD attributes = GetFileAttributesW(p.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  };
  if (path.empty()) return false;
  if (is_folder(path)) return true;
  const std::size_t cut = path.find_last_of(L"\\/");
  // Parents are made first, by recursion that stops below a drive or a leading double backslash:
  // C:\a\b first makes C:\a, whose own cut follows the colon.
  if (cut != std::wstring::npos && cut > 0 && path[cut - 1] != L':' && path[cut - 1] != L'\\' &&
      !make_folders(narrow(path.substr(0, cut)))) {
    return false;
  }
  // Another program making the folder in between is no failure, but a file of that name gives the
  // same error, so is_folder decides.
  return (CreateDirectoryW(path.c_str(), nullptr) != 0 || GetLastError() == ERROR_ALREADY_EXISTS) && is_folder(path);
}

std::string windows_error_text(unsigned long code) {
  wchar_t* text = nullptr;
  // Windows allocates the text and stores its address in the pointer, hence the cast and the
  // LocalFree below. Placeholders such as %1 stay as they are, since no arguments are passed.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
      MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string out = length > 0 ? narrow(std::wstring_view(text, length)) : std::string("error");
  LocalFree(text);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' ')) out.pop_back();
  return out + " (" + std::to_string(code) + ")";
}

void attach_parent_console() {
  const auto unset = [](DWORD which) {
    const HANDLE h = GetStdHandle(which);
    return h == nullptr || h == INVALID_HANDLE_VALUE;
  };
  // Asked before attaching, so the answers describe the handles the program was started with. Each
  // stream is judged alone: a redirected stdout stays while an unset stderr is reopened.
  const bool out = unset(STD_OUTPUT_HANDLE);
  const bool err = unset(STD_ERROR_HANDLE);
  if ((!out && !err) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (out) std::freopen("CONOUT$", "w", stdout);
  if (err) std::freopen("CONOUT$", "w", stderr);
}

}  // namespace corvantis::shell

// What the Windows code shares below the window: text in Windows' own UTF-16 and the
// user's folders. The shell keeps its text in UTF-8 everywhere; conversions happen
// only where a Windows call takes or gives a path or a text.
#pragma once

#include <string>
#include <string_view>

namespace corvantis::shell {

// UTF-8 to UTF-16 and back; a malformed sequence becomes U+FFFD.
[[nodiscard]] std::wstring widen(std::string_view utf8);
[[nodiscard]] std::string narrow(std::wstring_view utf16);

// The user's local application data (%LOCALAPPDATA%) and download folders; they
// throw std::runtime_error when Windows names none.
[[nodiscard]] std::string local_app_data_folder();
[[nodiscard]] std::string downloads_folder();

// The program's per-user data folder for `app_id`: the web view's storage, the lock of
// the running program and the sealed session live there.
[[nodiscard]] std::string data_folder_for(std::string_view app_id);

// Makes `folder` and its missing parents; true when it is a folder afterwards.
[[nodiscard]] bool make_folders(const std::string& folder);

// The text of a Windows error code, with its number ("Access is denied. (5)").
[[nodiscard]] std::string windows_error_text(unsigned long code);

// For a windowed program started from a console: standard output and error that go
// nowhere go to that console (a redirection to a file or a pipe stays as it is).
void attach_parent_console();

}  // namespace corvantis::shell

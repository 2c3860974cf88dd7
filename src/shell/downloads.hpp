// Where a file the pages offer for saving (an exported team, say) is written: the
// user's download folder, under the page's suggested name reduced to a plain file
// name, never over an existing file.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace corvantis::shell {

// Longest name before the extension, in characters; in bytes it stays short enough
// that the name with " (N)" and its extension fits every file system's 255 bytes.
inline constexpr std::size_t kMaxDownloadStemChars = 120;
inline constexpr std::size_t kMaxDownloadStemBytes = 240;

// A plain file name from a page's suggestion: no folders, no control characters, no
// leading dots, valid UTF-8 (a broken sequence becomes "_"), cut at a character
// boundary before the extension, which is kept; "download" when nothing is left.
[[nodiscard]] std::string safe_file_name(const std::string& suggested);

// A cleaned name as Windows may create it: a name that Windows keeps for a device
// (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, with any extension, in any case)
// gets a leading "_"; any other name stays as it is.
[[nodiscard]] std::string windows_file_name(const std::string& clean);

// `folder`/`name`, or `folder`/"stem (N).ext" with the first N for which `exists` is false.
[[nodiscard]] std::string unique_download_path(const std::string& folder, const std::string& name,
                                               const std::function<bool(const std::string&)>& exists);

// The file a download goes to, made here before the engine writes it: created new
// (never through a symbolic link, never over anything that is there, a dangling link
// included), with room for `expected_bytes` reserved when that is known (> 0). On
// failure `path` is empty and `error` says why in the system's words ("No space left
// on device", "Read-only file system", …).
struct ReservedDownload {
  std::string path;
  std::string error;
};
[[nodiscard]] ReservedDownload reserve_download_file(const std::string& folder, const std::string& name,
                                                     long long expected_bytes);

// Why a download into `folder` failed, when the engine's own message names no cause
// (it says "Load request cancelled" for a write that failed): a folder that cannot be
// written, or too little room for `expected_bytes`; else `engine_message`.
[[nodiscard]] std::string download_failure_reason(const std::string& folder, long long expected_bytes,
                                                  const std::string& engine_message);

}  // namespace corvantis::shell

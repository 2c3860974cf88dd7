/*
 * Reduces a suggested download name to a single plain file name and finds a free path for it.
 * Cleaning drops folders, replaces broken or reserved bytes, then trims and shortens the stem, and
 * is repeated because a cut can change what counts as the extension. The Windows step and the
 * numbering both work on a finished name. The file system is not touched here; whether a path is
 * taken is asked through the caller's function.
 */
#include "shell/downloads.hpp"

#include <string_view>

namespace corvantis::shell {

namespace {

// Length of the well-formed UTF-8 character at the start of `text` (no overlong
// forms, no surrogates, nothing above U+10FFFF), or 0.
std::size_t utf8_char_length(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // The text must hold at least one byte, as the lead is read before any size check.
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // These bounds apply to the second byte only, and four leads narrow them. ED A0 80 would be the
  // surrogate U+D800: lead ED lowers the upper bound to 9F, A0 lies above it, and the answer is 0.
  unsigned char low = 0x80;
  unsigned char high = 0xbf;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  // The size is tested first, so a character cut off at the end is never read past.
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
  }
  return length;
}

bool reserved(unsigned char c) {
  return c < 0x20 || c == 0x7f || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|';
}

// 240 + " (9999)" + 8 = 255, the longest file name most file systems take.
constexpr std::size_t kMaxExtensionBytes = 8;

// The extension to keep: a short final ".word" that is not the whole name.
std::size_t extension_start(const std::string& name) {
  const std::size_t dot = name.find_last_of('.');
  // Returning the full size means "no extension". The limit includes the dot: ".json" is 5 bytes
  // and kept, ".longextn" is 9 and stays in the stem.
  if (dot == std::string::npos || dot == 0 || name.size() - dot > kMaxExtensionBytes) return name.size();
  if (name.find(' ', dot) != std::string::npos) return name.size();
  return dot;
}

void trim_end(std::string& text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '.')) text.pop_back();
}

std::string clean_once(const std::string& suggested);

}  // namespace

std::string safe_file_name(const std::string& suggested) {
  // A cut can leave a new extension at the end ("stem.." + "._"); once more settles it,
  // so that a cleaned name is its own clean form.
  std::string name = clean_once(suggested);
  for (int pass = 0; pass < 3; ++pass) {
    std::string again = clean_once(name);
    if (again == name) break;
    name = std::move(again);
  }
  return name;
}

namespace {

std::string clean_once(const std::string& suggested) {
  std::string_view base = suggested;
  // Both separators count on every platform, so no slash reaches the reserved check.
  const std::size_t slash = base.find_last_of("/\\");
  if (slash != std::string_view::npos) base = base.substr(slash + 1);

  std::string clean;
  for (std::size_t i = 0; i < base.size();) {
    const std::size_t length = utf8_char_length(base.substr(i));
    if (length == 0 || (length == 1 && reserved(static_cast<unsigned char>(base[i])))) {
      clean.push_back('_');
      // Only one byte is skipped, so a good character right after a broken one survives.
      ++i;
    } else {
      clean.append(base.substr(i, length));
      i += length;
    }
  }
  const std::size_t first = clean.find_first_not_of(". ");
  clean = first == std::string::npos ? "" : clean.substr(first);
  trim_end(clean);

  const std::size_t ext_at = extension_start(clean);
  const std::string ext = clean.substr(ext_at);
  std::string stem;
  std::size_t chars = 0;
  // Whichever limit comes first ends the stem: three-byte characters stop at 80 (240 bytes), ASCII
  // at 120.
  for (std::size_t i = 0; i < ext_at && chars < kMaxDownloadStemChars; ++chars) {
    const std::size_t length = utf8_char_length(std::string_view(clean).substr(i, ext_at - i));
    if (stem.size() + length > kMaxDownloadStemBytes) break;
    stem.append(clean, i, length);
    i += length;
  }
  trim_end(stem);
  if (stem.empty()) stem = "download";
  return stem + ext;
}

}  // namespace

std::string windows_file_name(const std::string& clean) {
  // The first dot ends the device name, so "con.tar.gz" is tested as "CON" and becomes
  // "_con.tar.gz".
  std::string stem = clean.substr(0, clean.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  for (char& c : stem) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  const bool numbered = stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
                        stem[3] >= '1' && stem[3] <= '9';
  const bool device = stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" || numbered;
  return device ? "_" + clean : clean;
}

std::string unique_download_path(const std::string& folder, const std::string& name,
                                 const std::function<bool(const std::string&)>& exists) {
  const std::string first = folder + "/" + name;
  if (!exists(first)) return first;
  const std::size_t dot = name.find_last_of('.');
  // A leading dot starts no extension here. "team.json" becomes "team (1).json", then "team
  // (2).json".
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  const std::string ext = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
  for (int n = 1;; ++n) {
    const std::string candidate = folder + "/" + stem + " (" + std::to_string(n) + ")" + ext;
    if (!exists(candidate)) return candidate;
  }
}

}  // namespace corvantis::shell

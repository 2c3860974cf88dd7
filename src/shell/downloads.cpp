#include "shell/downloads.hpp"

namespace corvantis::shell {

std::string safe_file_name(const std::string& suggested) {
  std::string base = suggested;
  const std::size_t slash = base.find_last_of("/\\");
  if (slash != std::string::npos) base = base.substr(slash + 1);
  std::string out;
  for (unsigned char c : base) {
    if (c < 0x20 || c == 0x7f || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|') {
      out.push_back('_');
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  const std::size_t first = out.find_first_not_of(". ");
  out = first == std::string::npos ? "" : out.substr(first);
  while (!out.empty() && (out.back() == ' ' || out.back() == '.')) out.pop_back();
  if (out.size() > 200) out.resize(200);
  return out.empty() ? "download" : out;
}

std::string unique_download_path(const std::string& folder, const std::string& name,
                                 const std::function<bool(const std::string&)>& exists) {
  const std::string first = folder + "/" + name;
  if (!exists(first)) return first;
  const std::size_t dot = name.find_last_of('.');
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  const std::string ext = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
  for (int n = 1;; ++n) {
    const std::string candidate = folder + "/" + stem + " (" + std::to_string(n) + ")" + ext;
    if (!exists(candidate)) return candidate;
  }
}

}  // namespace corvantis::shell

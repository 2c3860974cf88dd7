// The session store on Windows: one file per key in the data folder's "session"
// folder, its bytes sealed with DPAPI for the current user (CryptProtectData), with
// the key as the extra secret, so a file renamed to another key does not open. Only
// the same user on the same machine can open them; the files never hold the session
// in the clear. Every call answers at once.
// windows.h first: the other Windows headers build on it.
#include <windows.h>

#include <wincrypt.h>

#include <cctype>
#include <memory>
#include <string>

#include "shell/session_store.hpp"
#include "shell/windows_platform.hpp"

namespace corvantis::shell {

namespace {

constexpr const wchar_t* kDescription = L"Corvantis account session";

// File names on Windows ignore case while keys do not: an upper-case letter is
// written as '^' and the letter, a character no key holds.
std::string file_name_for(const std::string& key) {
  std::string name;
  for (const char c : key) {
    if (c >= 'A' && c <= 'Z') {
      name.push_back('^');
      name.push_back(static_cast<char>(c - 'A' + 'a'));
    } else {
      name.push_back(c);
    }
  }
  return name + ".bin";
}

StoreResult failure(const std::string& what, DWORD code) {
  return StoreResult{false, std::nullopt, what + ": " + windows_error_text(code)};
}

struct LocalBlob {
  DATA_BLOB blob{0, nullptr};
  ~LocalBlob() {
    if (blob.pbData != nullptr) {
      SecureZeroMemory(blob.pbData, blob.cbData);
      LocalFree(blob.pbData);
    }
  }
};

struct FileHandle {
  HANDLE h;
  ~FileHandle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};

class DpapiStore final : public SessionStore {
 public:
  explicit DpapiStore(std::string folder) : folder_(std::move(folder)) {}

  void get(const std::string& key, StoreDone done) override {
    std::string sealed;
    const DWORD code = read_file(path_of(key), sealed);
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) {
      return done(StoreResult{true, std::nullopt, ""});
    }
    if (code != ERROR_SUCCESS) return done(failure("cannot read the stored session", code));
    DATA_BLOB in{static_cast<DWORD>(sealed.size()), reinterpret_cast<BYTE*>(sealed.data())};
    DATA_BLOB entropy = entropy_of(key);
    LocalBlob out;
    if (!CryptUnprotectData(&in, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out.blob)) {
      return done(failure("protected storage cannot open the stored session", GetLastError()));
    }
    done(StoreResult{true, std::string(reinterpret_cast<const char*>(out.blob.pbData), out.blob.cbData), ""});
  }

  void set(const std::string& key, const std::string& value, StoreDone done) override {
    if (!make_folders(folder_)) return done(failure("cannot create " + folder_, GetLastError()));
    DATA_BLOB in{static_cast<DWORD>(value.size()), reinterpret_cast<BYTE*>(const_cast<char*>(value.data()))};
    DATA_BLOB entropy = entropy_of(key);
    LocalBlob sealed;
    if (!CryptProtectData(&in, kDescription, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &sealed.blob)) {
      return done(failure("protected storage refused the session", GetLastError()));
    }
    // Written beside the old file and then put in its place, so that a failure leaves
    // the old session whole.
    const std::wstring path = path_of(key);
    const std::wstring temporary = path + L".new";
    DWORD code = write_file(temporary, sealed.blob);
    if (code == ERROR_SUCCESS &&
        !MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      code = GetLastError();
    }
    if (code != ERROR_SUCCESS) {
      DeleteFileW(temporary.c_str());
      return done(failure("cannot store the session", code));
    }
    done(StoreResult{true, std::nullopt, ""});
  }

  void remove(const std::string& key, StoreDone done) override {
    if (!DeleteFileW(path_of(key).c_str())) {
      const DWORD code = GetLastError();
      if (code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND) {
        return done(failure("cannot remove the stored session", code));
      }
    }
    done(StoreResult{true, std::nullopt, ""});
  }

 private:
  std::wstring path_of(const std::string& key) const { return widen(folder_ + "\\" + file_name_for(key)); }

  static DATA_BLOB entropy_of(const std::string& key) {
    return DATA_BLOB{static_cast<DWORD>(key.size()), reinterpret_cast<BYTE*>(const_cast<char*>(key.data()))};
  }

  static DWORD read_file(const std::wstring& path, std::string& out) {
    FileHandle file{CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (file.h == INVALID_HANDLE_VALUE) return GetLastError();
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.h, &size)) return GetLastError();
    // A sealed session is its value and about 200 bytes of DPAPI's own.
    if (size.QuadPart > static_cast<LONGLONG>(4 * kMaxSessionValueBytes)) return ERROR_FILE_TOO_LARGE;
    out.assign(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!ReadFile(file.h, out.data(), static_cast<DWORD>(out.size()), &read, nullptr)) return GetLastError();
    if (read != out.size()) return ERROR_HANDLE_EOF;
    return ERROR_SUCCESS;
  }

  static DWORD write_file(const std::wstring& path, const DATA_BLOB& data) {
    FileHandle file{
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (file.h == INVALID_HANDLE_VALUE) return GetLastError();
    DWORD written = 0;
    if (!WriteFile(file.h, data.pbData, data.cbData, &written, nullptr)) return GetLastError();
    if (written != data.cbData) return ERROR_WRITE_FAULT;
    if (!FlushFileBuffers(file.h)) return GetLastError();
    return ERROR_SUCCESS;
  }

  const std::string folder_;
};

}  // namespace

std::unique_ptr<SessionStore> make_sealed_session_store(const std::string& folder) {
  return std::make_unique<DpapiStore>(folder);
}

std::unique_ptr<SessionStore> make_platform_session_store(std::string_view app_id) {
  return make_sealed_session_store(data_folder_for(app_id) + "\\session");
}

}  // namespace corvantis::shell

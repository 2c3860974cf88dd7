// The Windows side below the window, run under Wine: text at the UTF-16 edge, the
// user's folders, the session sealed by DPAPI, a killed holder of the data folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "shell/downloads.hpp"
#include "shell/instance.hpp"
#include "shell/session_store.hpp"
#include "shell/windows_platform.hpp"

using namespace corvantis::shell;
namespace fs = std::filesystem;

namespace {

fs::path temp_folder(const char* what) {
  static std::mt19937_64 rng{std::random_device{}()};
  return fs::temp_directory_path() / (std::string("corvantis-") + what + "-" + std::to_string(rng()));
}

StoreResult call(const std::function<void(StoreDone)>& op) {
  StoreResult out;
  bool answered = false;
  op([&](StoreResult r) {
    out = std::move(r);
    answered = true;
  });
  EXPECT_TRUE(answered) << "the store answers at once";
  return out;
}

std::string read_all(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream buf;
  buf << in.rdbuf();
  return buf.str();
}

constexpr const char* kKey = "sb-127-auth-token";

}  // namespace

TEST(WindowsText, Utf8AndUtf16RoundTrip) {
  const std::string text = "Team \xc3\x84 \xc3\x9f \xf0\x9f\x98\x80 \xe2\x80\x93";
  const std::wstring wide = widen(text);
  EXPECT_EQ(wide, L"Team \u00c4 \u00df \U0001F600 \u2013");
  EXPECT_EQ(narrow(wide), text);
  EXPECT_EQ(narrow(widen("")), "");
  EXPECT_EQ(widen("a\xff"
                  "b"),
            L"a\ufffd"
            L"b")
      << "a broken sequence is one replacement character";
}

TEST(WindowsFolders, DataFolderLivesUnderLocalAppData) {
  const std::string local = local_app_data_folder();
  EXPECT_EQ(data_folder_for("app.corvantis.windows"), local + "\\app.corvantis.windows");
  EXPECT_FALSE(downloads_folder().empty());

  const fs::path nested = temp_folder("folders") / "a" / "\xc3\xa4" / "c";
  EXPECT_TRUE(make_folders(nested.string()));
  EXPECT_TRUE(fs::is_directory(nested));
  EXPECT_TRUE(make_folders(nested.string())) << "an existing folder is fine";
  std::ofstream(nested / "file") << "x";
  EXPECT_FALSE(make_folders((nested / "file" / "below").string()));
  fs::remove_all(nested.parent_path().parent_path().parent_path());
}

TEST(SealedSessionStore, RoundTripAndNothingInTheClear) {
  const fs::path folder = temp_folder("session") / "session";
  auto store = make_sealed_session_store(folder.string());
  const std::string session = R"({"access_token":"eyJ.x.y","refresh_token":"r","user":{"email":"ä@example.org"}})";

  const StoreResult none = call([&](StoreDone d) { store->get(kKey, d); });
  EXPECT_TRUE(none.ok) << none.reason;
  EXPECT_EQ(none.value, std::nullopt);

  ASSERT_TRUE(call([&](StoreDone d) { store->set(kKey, session, d); }).ok) << "the folder is made when missing";
  EXPECT_EQ(call([&](StoreDone d) { store->get(kKey, d); }).value, std::optional<std::string>(session));
  const std::string sealed = read_all(folder / "sb-127-auth-token.bin");
  EXPECT_FALSE(sealed.empty());
  EXPECT_EQ(sealed.find("refresh_token"), std::string::npos);
  EXPECT_EQ(sealed.find("eyJ"), std::string::npos);

  // A new value replaces the old one whole; a reopened store reads it.
  ASSERT_TRUE(call([&](StoreDone d) { store->set(kKey, "second", d); }).ok);
  auto again = make_sealed_session_store(folder.string());
  EXPECT_EQ(call([&](StoreDone d) { again->get(kKey, d); }).value, std::optional<std::string>("second"));

  EXPECT_TRUE(call([&](StoreDone d) { store->remove(kKey, d); }).ok);
  EXPECT_EQ(call([&](StoreDone d) { store->get(kKey, d); }).value, std::nullopt);
  EXPECT_TRUE(call([&](StoreDone d) { store->remove(kKey, d); }).ok) << "removing nothing is fine";
  fs::remove_all(folder.parent_path());
}

TEST(SealedSessionStore, KeysThatDifferInCaseStayApart) {
  const fs::path folder = temp_folder("case");
  auto store = make_sealed_session_store(folder.string());
  ASSERT_TRUE(call([&](StoreDone d) { store->set("sb-abc-auth-token", "lower", d); }).ok);
  ASSERT_TRUE(call([&](StoreDone d) { store->set("sb-ABC-auth-token", "upper", d); }).ok);
  EXPECT_EQ(call([&](StoreDone d) { store->get("sb-abc-auth-token", d); }).value, std::optional<std::string>("lower"));
  EXPECT_EQ(call([&](StoreDone d) { store->get("sb-ABC-auth-token", d); }).value, std::optional<std::string>("upper"));
  fs::remove_all(folder);
}

TEST(SealedSessionStore, DamagedOrMovedFilesFailWithAReasonAndNoSession) {
  const fs::path folder = temp_folder("damaged");
  auto store = make_sealed_session_store(folder.string());
  ASSERT_TRUE(call([&](StoreDone d) { store->set(kKey, "secret-session", d); }).ok);

  // Sealed for one key, the file does not open as another's.
  fs::copy_file(folder / "sb-127-auth-token.bin", folder / "sb-128-auth-token.bin");
  const StoreResult moved = call([&](StoreDone d) { store->get("sb-128-auth-token", d); });
  EXPECT_FALSE(moved.ok);
  EXPECT_EQ(moved.value, std::nullopt);

  std::string bytes = read_all(folder / "sb-127-auth-token.bin");
  bytes[bytes.size() - 5] = static_cast<char>(bytes[bytes.size() - 5] ^ 0x5a);
  std::ofstream(folder / "sb-127-auth-token.bin", std::ios::binary | std::ios::trunc) << bytes;
  const StoreResult damaged = call([&](StoreDone d) { store->get(kKey, d); });
  EXPECT_FALSE(damaged.ok);
  EXPECT_EQ(damaged.value, std::nullopt);
  EXPECT_NE(damaged.reason.find("protected storage"), std::string::npos) << damaged.reason;
  EXPECT_EQ(damaged.reason.find("secret-session"), std::string::npos);
  fs::remove_all(folder);
}

TEST(SealedSessionStore, AFolderThatCannotBeMadeIsAReasonNotACrash) {
  const fs::path file = temp_folder("file");
  std::ofstream(file) << "x";
  auto store = make_sealed_session_store((file / "session").string());
  const StoreResult set = call([&](StoreDone d) { store->set(kKey, "secret-session", d); });
  EXPECT_FALSE(set.ok);
  EXPECT_NE(set.reason.find("cannot create"), std::string::npos) << set.reason;
  EXPECT_TRUE(call([&](StoreDone d) { store->get(kKey, d); }).ok) << "nothing stored is nothing to read";
  fs::remove(file);
}

TEST(WindowsDownloads, TheFileIsMadeNewNeverOverAnother) {
  const fs::path folder = temp_folder("downloads");
  fs::create_directories(folder);
  std::ofstream(folder / "team.json") << "kept";
  const ReservedDownload file = reserve_download_file(folder.string(), "team.json", 100);
  EXPECT_EQ(file.error, "");
  EXPECT_EQ(file.path, folder.string() + "\\team (1).json");
  EXPECT_EQ(fs::file_size(file.path), 0u) << "made empty, its room given back";
  EXPECT_EQ(read_all(folder / "team.json"), "kept");
  EXPECT_EQ(reserve_download_file(folder.string(), "team.json", 0).path, folder.string() + "\\team (2).json");

  const ReservedDownload missing = reserve_download_file((folder / "missing").string(), "team.json", 0);
  EXPECT_EQ(missing.path, "");
  EXPECT_NE(missing.error.find("(3)"), std::string::npos) << missing.error;  // ERROR_PATH_NOT_FOUND
  // More than the volume holds: refused before a byte is written, in Windows' words.
  const ReservedDownload huge = reserve_download_file(folder.string(), "huge.json", 1LL << 60);
  EXPECT_EQ(huge.path, "");
  EXPECT_NE(huge.error.find("(112)"), std::string::npos) << huge.error;  // ERROR_DISK_FULL
  EXPECT_FALSE(fs::exists(folder / "huge.json"));
  fs::remove_all(folder);
}

TEST(WindowsDownloads, AFailureNamesTheFoldersState) {
  const fs::path folder = temp_folder("failure");
  fs::create_directories(folder);
  EXPECT_EQ(download_failure_reason(folder.string(), 1024, "interrupted"), "interrupted");
  EXPECT_NE(download_failure_reason(folder.string(), 1LL << 60, "interrupted").find("(112)"), std::string::npos);
  EXPECT_NE(download_failure_reason((folder / "gone").string(), 0, "interrupted"), "interrupted");
  std::ofstream(folder / "file") << "x";
  EXPECT_NE(download_failure_reason((folder / "file").string(), 0, "interrupted").find("(267)"), std::string::npos);
  EXPECT_FALSE(fs::exists(folder / ".corvantis-write-probe")) << "the probe goes again";
  fs::remove_all(folder);
}

// The holder of the data folder in a process of its own, killed outright: Windows
// closes its lock and the folder is free again.
TEST(SingleInstance, AHolderKilledOutrightFreesTheFolder) {
  const fs::path folder = temp_folder("killed") / "app";
  wchar_t self[MAX_PATH];
  ASSERT_GT(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
  const std::wstring command = L"\"" + std::wstring(self) + L"\" --gtest_filter=SingleInstanceHolder.*";
  SetEnvironmentVariableW(L"CORVANTIS_TEST_HOLD", widen(folder.string()).c_str());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  std::wstring line = command;
  ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child));
  SetEnvironmentVariableW(L"CORVANTIS_TEST_HOLD", nullptr);
  // The child says it holds the folder by making the file "held" beside it.
  for (int i = 0; i < 300 && !fs::exists(folder / "held"); ++i) Sleep(20);
  ASSERT_TRUE(fs::exists(folder / "held"));
  EXPECT_EQ(SingleInstance::claim(folder.string()).role(), SingleInstance::Role::kSecond);
  TerminateProcess(child.hProcess, 9);
  WaitForSingleObject(child.hProcess, 10000);
  CloseHandle(child.hProcess);
  CloseHandle(child.hThread);
  EXPECT_EQ(SingleInstance::claim(folder.string()).role(), SingleInstance::Role::kFirst);
  fs::remove_all(folder.parent_path());
}

// Only as the child of the test above.
TEST(SingleInstanceHolder, HoldsTheFolderUntilKilled) {
  const char* folder = std::getenv("CORVANTIS_TEST_HOLD");
  if (folder == nullptr) GTEST_SKIP() << "the child of AHolderKilledOutrightFreesTheFolder";
  SingleInstance held = SingleInstance::claim(folder);
  ASSERT_EQ(held.role(), SingleInstance::Role::kFirst);
  std::ofstream(fs::path(folder) / "held") << "1";
  Sleep(60000);
}

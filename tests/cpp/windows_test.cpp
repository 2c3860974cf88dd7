// The Windows side below the window, run under Wine: text at the UTF-16 edge, the
// user's folders, the session sealed by DPAPI, the download's file, a killed holder
// of the data folder, and what the program file says of itself.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "shell/build_info.hpp"
#include "shell/downloads.hpp"
#include "shell/instance.hpp"
#include "shell/session_store.hpp"
#include "shell/windows_platform.hpp"

using namespace corvantis::shell;
namespace fs = std::filesystem;

namespace {

// Only makes up a name; nothing is created on disk. Tests that need the folder to exist create it
// themselves, and others rely on its being absent.
fs::path temp_folder(const char* what) {
  static std::mt19937_64 rng{std::random_device{}()};
  return fs::temp_directory_path() / (std::string("corvantis-") + what + "-" + std::to_string(rng()));
}

// There is no waiting here: the operation must call back before it returns, or the check below
// fails and an empty result comes back.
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

// Binary mode matters on Windows, where text mode would turn CR LF into LF and could stop early at
// a 0x1A byte in sealed data. A file that cannot be opened reads as an empty string.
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
  // The emoji is the interesting case: four bytes in UTF-8 and a surrogate pair, two units, in
  // UTF-16.
  const std::wstring wide = widen(text);
  EXPECT_EQ(wide, L"Team \u00c4 \u00df \U0001F600 \u2013");
  EXPECT_EQ(narrow(wide), text);
  EXPECT_EQ(narrow(widen("")), "");
  // The literal is split because a hex escape takes every hex digit that follows, so \xffb would
  // be read as one escape.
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

  // None of these levels exists yet, so make_folders has to create the whole chain, a non-ASCII
  // name included.
  const fs::path nested = temp_folder("folders") / "a" / "\xc3\xa4" / "c";
  EXPECT_TRUE(make_folders(nested.string()));
  EXPECT_TRUE(fs::is_directory(nested));
  EXPECT_TRUE(make_folders(nested.string())) << "an existing folder is fine";
  std::ofstream(nested / "file") << "x";
  // A regular file stands in the middle of this path, so no folder can be made below it.
  EXPECT_FALSE(make_folders((nested / "file" / "below").string()));
  // Three steps up from a/ä/c lead back to the temporary folder itself.
  fs::remove_all(nested.parent_path().parent_path().parent_path());
}

TEST(SealedSessionStore, RoundTripAndNothingInTheClear) {
  const fs::path folder = temp_folder("session") / "session";
  auto store = make_sealed_session_store(folder.string());
  const std::string session = R"({"access_token":"eyJ.x.y","refresh_token":"r","user":{"email":"ä@example.org"}})";

  // Asked before anything was stored, when even the folder is missing: that counts as success
  // without a value, not as a failure.
  const StoreResult none = call([&](StoreDone d) { store->get(kKey, d); });
  EXPECT_TRUE(none.ok) << none.reason;
  EXPECT_EQ(none.value, std::nullopt);

  ASSERT_TRUE(call([&](StoreDone d) { store->set(kKey, session, d); }).ok) << "the folder is made when missing";
  EXPECT_EQ(call([&](StoreDone d) { store->get(kKey, d); }).value, std::optional<std::string>(session));
  const std::string sealed = read_all(folder / "sb-127-auth-token.bin");
  EXPECT_FALSE(sealed.empty());
  // Neither a field name nor the start of the token may be found in the file's raw bytes.
  EXPECT_EQ(sealed.find("refresh_token"), std::string::npos);
  EXPECT_EQ(sealed.find("eyJ"), std::string::npos);

  // A new value replaces the old one whole; a reopened store reads it.
  ASSERT_TRUE(call([&](StoreDone d) { store->set(kKey, "second", d); }).ok);
  // A second store object on the same folder has only the file to go by, so this shows that the
  // value really reached the disk.
  auto again = make_sealed_session_store(folder.string());
  EXPECT_EQ(call([&](StoreDone d) { again->get(kKey, d); }).value, std::optional<std::string>("second"));

  EXPECT_TRUE(call([&](StoreDone d) { store->remove(kKey, d); }).ok);
  EXPECT_EQ(call([&](StoreDone d) { store->get(kKey, d); }).value, std::nullopt);
  EXPECT_TRUE(call([&](StoreDone d) { store->remove(kKey, d); }).ok) << "removing nothing is fine";
  fs::remove_all(folder.parent_path());
}

// Windows file names normally ignore case, so file names taken straight from these two keys would
// meet in one file and the second set would overwrite the first.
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
  // XOR with a non-zero value is certain to change the byte, whatever it was, and the file keeps
  // its length. The stream on the next line is a temporary, closed at the end of its statement, so
  // the damage is on disk before the get.
  bytes[bytes.size() - 5] = static_cast<char>(bytes[bytes.size() - 5] ^ 0x5a);
  std::ofstream(folder / "sb-127-auth-token.bin", std::ios::binary | std::ios::trunc) << bytes;
  const StoreResult damaged = call([&](StoreDone d) { store->get(kKey, d); });
  EXPECT_FALSE(damaged.ok);
  EXPECT_EQ(damaged.value, std::nullopt);
  EXPECT_NE(damaged.reason.find("protected storage"), std::string::npos) << damaged.reason;
  // The message may name the cause but must not quote the session.
  EXPECT_EQ(damaged.reason.find("secret-session"), std::string::npos);
  fs::remove_all(folder);
}

TEST(SealedSessionStore, AFolderThatCannotBeMadeIsAReasonNotACrash) {
  const fs::path file = temp_folder("file");
  std::ofstream(file) << "x";
  // The parent of this folder is a regular file, so set cannot create it. The get below still
  // succeeds, as it does for any key with nothing stored.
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
  // team.json is taken, so the reservation moves on to "team (1).json". That file then exists,
  // which is why the next request for the same name gets "team (2).json".
  const ReservedDownload file = reserve_download_file(folder.string(), "team.json", 100);
  EXPECT_EQ(file.error, "");
  EXPECT_EQ(file.path, folder.string() + "\\team (1).json");
  // The 100 bytes asked for are only tested for room; the reserved file itself has length 0.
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
  // With a usable folder and enough room there is nothing better to say, so the caller's own text
  // comes back unchanged. In the cases below the state of the folder replaces it.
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
  // The child is this same test program, filtered down to the one test that claims the folder and
  // sleeps.
  const std::wstring command = L"\"" + std::wstring(self) + L"\" --gtest_filter=SingleInstanceHolder.*";
  // A child inherits the environment as it is when CreateProcessW runs, so the variable is set
  // before the call and can be cleared straight after it.
  SetEnvironmentVariableW(L"CORVANTIS_TEST_HOLD", widen(folder.string()).c_str());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  // CreateProcessW may write into its command line, so it gets a modifiable copy.
  std::wstring line = command;
  ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child));
  SetEnvironmentVariableW(L"CORVANTIS_TEST_HOLD", nullptr);
  // The child says it holds the folder by making the file "held" beside it.
  for (int i = 0; i < 1000 && !fs::exists(folder / "held"); ++i) Sleep(20);
  ASSERT_TRUE(fs::exists(folder / "held"));
  EXPECT_EQ(SingleInstance::claim(folder.string()).role(), SingleInstance::Role::kSecond);
  TerminateProcess(child.hProcess, 9);
  // TerminateProcess only starts the ending. Without this wait the claim below could run while the
  // child's handles, its lock among them, are still open.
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
  // Has to stay a named local: the claim must last through the sleep, whereas a temporary would be
  // destroyed at the end of this statement.
  SingleInstance held = SingleInstance::claim(folder);
  ASSERT_EQ(held.role(), SingleInstance::Role::kFirst);
  // Written only once the claim has succeeded, since the parent takes this file as proof that the
  // folder is held. The sleep is bounded, so a child that is not killed still ends.
  std::ofstream(fs::path(folder) / "held") << "1";
  Sleep(60000);
}

namespace {

// corvantis.exe beside this test program (both are built into one folder).
std::wstring program_path() {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path = self;
  // The + 1 keeps the separator. Without any separator, npos + 1 wraps to 0 and the bare file name
  // remains.
  return path.substr(0, path.find_last_of(L"\\/") + 1) + L"corvantis.exe";
}

std::wstring version_string(const std::vector<char>& info, const wchar_t* name) {
  wchar_t* value = nullptr;
  UINT length = 0;
  const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
  if (!VerQueryValueW(info.data(), key.c_str(), reinterpret_cast<void**>(&value), &length) || value == nullptr) {
    return L"(none)";
  }
  // The length counts characters and may include the closing NUL, which is dropped so that the
  // result compares equal to a plain literal: 10 with the NUL becomes 9 for "Corvantis".
  return std::wstring(value, length > 0 && value[length - 1] == L'\0' ? length - 1 : length);
}

#pragma pack(push, 2)
// One entry of the icon group as it lies in the resource: 4 + 4 + 4 + 2 = 14 bytes. Default
// alignment would pad it to 16, and from the second entry on the array would be read at the wrong
// offsets.
struct IconGroupEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bit_count;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

}  // namespace

// What Windows shows of the program file: a windowed program, its version resource,
// its icon in every size and the manifest.
TEST(ProgramFile, WindowedWithVersionIconAndManifest) {
  const std::wstring exe = program_path();
  // Mapped as data only, so none of the program's code runs. Such a handle serves resource lookups
  // but is not a plain base address, and the headers are read from the file instead.
  const HMODULE image = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE | LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(image, nullptr) << narrow(exe);

  std::ifstream file(fs::path(exe), std::ios::binary);
  std::string head(4096, '\0');
  file.read(head.data(), static_cast<std::streamsize>(head.size()));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(head.data());
  // e_lfanew is the offset of the NT headers from the start of the file, and they have to lie
  // within the 4096 bytes read.
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(head.data() + dos->e_lfanew);
  EXPECT_EQ(nt->FileHeader.Machine, IMAGE_FILE_MACHINE_AMD64);
  EXPECT_EQ(nt->OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI) << "no console window";

  DWORD ignored = 0;
  // A size of 0 means that there is no version information, and the empty vector then stops the
  // test.
  std::vector<char> info(GetFileVersionInfoSizeW(exe.c_str(), &ignored));
  ASSERT_FALSE(info.empty());
  ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));
  // Will point into info, which owns the memory and has to outlive it.
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  // Each 32-bit half packs two 16-bit parts: 9.2.6 gives 0x00090002 here and 0x00060000 below.
  const DWORD ms = (kVersionMajor << 16) | kVersionMinor;
  const DWORD ls = kVersionPatch << 16;
  EXPECT_EQ(fixed->dwFileVersionMS, ms);
  EXPECT_EQ(fixed->dwFileVersionLS, ls);
  EXPECT_EQ(fixed->dwProductVersionMS, ms);
  EXPECT_EQ(fixed->dwProductVersionLS, ls);
  EXPECT_EQ(version_string(info, L"CompanyName"), L"corvantis");
  EXPECT_EQ(version_string(info, L"FileDescription"), L"Corvantis");
  EXPECT_EQ(version_string(info, L"ProductName"), L"Corvantis");
  EXPECT_EQ(version_string(info, L"FileVersion"), widen(kVersion));
  EXPECT_EQ(version_string(info, L"ProductVersion"), widen(kVersion));

  // The icon: 256, 128, 64, 48, 32 and 16 pixels, each at 32 bits per pixel.
  const HRSRC group = FindResourceW(image, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
  ASSERT_NE(group, nullptr);
  const auto* dir = static_cast<const WORD*>(LockResource(LoadResource(image, group)));
  ASSERT_NE(dir, nullptr);
  // The group starts with three words, the third being the number of images; the entries follow
  // directly, 6 bytes in.
  const WORD count = dir[2];
  const auto* entries = reinterpret_cast<const IconGroupEntry*>(dir + 3);
  std::set<int> sizes;
  for (WORD i = 0; i < count; ++i) {
    // The width is a single byte and cannot hold 256, so the format writes 0 for it.
    sizes.insert(entries[i].width == 0 ? 256 : entries[i].width);
    EXPECT_EQ(entries[i].bit_count, 32) << "image " << i;
  }
  EXPECT_EQ(sizes, (std::set<int>{16, 32, 48, 64, 128, 256}));

  const HRSRC manifest = FindResourceW(image, MAKEINTRESOURCEW(1), RT_MANIFEST);
  ASSERT_NE(manifest, nullptr);
  // The resource has no closing NUL to rely on, so its length is passed. The text is a copy and
  // does not depend on the image staying loaded.
  const std::string text(static_cast<const char*>(LockResource(LoadResource(image, manifest))),
                         SizeofResource(image, manifest));
  EXPECT_NE(text.find("Microsoft.Windows.Common-Controls"), std::string::npos);
  EXPECT_NE(text.find("version=\"6.0.0.0\""), std::string::npos);
  FreeLibrary(image);
}

// The store on a real file system that fills up: a tmpfs of 32 KiB, mounted in a mount
// namespace of the test's own (a user namespace lets an unprivileged user mount it). A machine
// that allows no such namespace skips the test and says why.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "app/preference_codec.h"
#include "tests/unit/preference_test_folders.h"

namespace {

using app::StoredValue;

constexpr std::string_view kSkip = "skip: ";

bool writeProcFile(const char* file, const std::string& text) {
  std::ofstream out(file);
  out << text;
  out.flush();
  return static_cast<bool>(out);
}

// In this (child) process: a user and mount namespace of its own, with a tmpfs of `size` on
// `folder`. Empty when it is mounted, else why not.
std::string mountTinyFileSystem(const std::filesystem::path& folder, const char* size) {
  const uid_t uid = ::getuid();
  const gid_t gid = ::getgid();
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
    return "no user namespace (" + std::string(std::strerror(errno)) + ")";
  }
  if (!writeProcFile("/proc/self/setgroups", "deny") ||
      !writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
      !writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
    return "the user namespace takes no id map";
  }
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount("tmpfs", folder.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) != 0) {
    return "no tmpfs mount in the namespace (" + std::string(std::strerror(errno)) + ")";
  }
  return "";
}

// Runs `body` in a child process on a tiny tmpfs at `folder`; its report comes back: failures
// one a line, or a line starting with "skip: ".
std::string onTinyFileSystem(const std::filesystem::path& folder,
                             const std::function<std::string()>& body) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    const std::string refused = mountTinyFileSystem(folder, "32k");
    const std::string report = refused.empty() ? body() : std::string(kSkip) + refused;
    const bool sent =
        ::write(pipeEnds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
    ::_exit(sent ? 0 : 1);
  }
  ::close(pipeEnds[1]);
  std::string report;
  char chunk[512];
  for (ssize_t got; (got = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0;)
    report.append(chunk, got);
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += "\nthe child did not end cleanly";
  return report;
}

// Fills the file system with one file until it takes no more.
void fill(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const std::string block(4096, 'f');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  ::close(fd);
}

const StoredValue oldTable = StoredValue::list({StoredValue::list({1, 0, 0, 0})});
const StoredValue newTable = StoredValue::list({StoredValue::list({1, 1, 1, 1})});
const StoredValue oldName("小明");
const StoredValue newName(std::string(3000, 'x'));

void expect(std::string& failures, bool holds, const char* what) {
  if (!holds) failures += std::string(what) + "\n";
}

// The store on the full disk, in the child: the old values stay on disk, the run keeps the new
// ones, and once there is room again the next save writes them.
std::string fullDiskKeepsTheOldValues(const test_support::TestFolders& folders) {
  std::string failures;
  std::filesystem::create_directories(folders.documents);
  test_support::AppRun run(folders);
  run.store.save({{"game_table", oldTable}, {"userName", oldName}});
  fill(folders.root / "filler");
  run.store.save({{"game_table", newTable}, {"userName", newName}});
  expect(failures, run.store.getValue("game_table") == newTable, "the run lost the new table");
  expect(failures, app::decodeStoredValue(folders.document("game_table")) == oldTable,
         "the table's file does not hold the old table");
  expect(failures, app::decodeStoredValue(folders.document("userName")) == oldName,
         "the name's file does not hold the old name");
  expect(
      failures,
      folders.documentNames() == std::set<std::string>{"game_table", "preference.bin", "userName"},
      "the full disk kept a temporary file");
  {
    test_support::AppRun restart(folders);
    expect(failures, restart.store.getValue("game_table") == oldTable,
           "a restart on the full disk read no old table");
    expect(failures, restart.store.getValue("userName") == oldName,
           "a restart on the full disk read no old name");
  }
  std::filesystem::remove(folders.root / "filler");
  run.store.save("testMode", StoredValue(true));
  test_support::AppRun restart(folders);
  expect(failures, restart.store.getValue("game_table") == newTable,
         "the save after the disk had room did not write the table");
  expect(failures, restart.store.getValue("userName") == newName,
         "the save after the disk had room did not write the name");
  return failures;
}

TEST(FullDisk, TheStoreKeepsItsOldValuesAndWritesTheNewOnesOnceThereIsRoom) {
  test_support::TestFolders folders;
  const std::string report =
      onTinyFileSystem(folders.root, [&] { return fullDiskKeepsTheOldValues(folders); });
  if (report.starts_with(kSkip)) GTEST_SKIP() << report.substr(kSkip.size());
  EXPECT_EQ(report, "");
}

}  // namespace

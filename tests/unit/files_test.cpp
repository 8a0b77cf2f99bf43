// The file layer: whole-file reads and safe writes inside the app's folders, and names that
// can never leave their folder.
#include "platform/core/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>

#include "tests/unit/preference_test_folders.h"

namespace {

using platform::Files;
using platform::Folder;
using test_support::TestFolders;

// These tests drive `Files`, the layer that reads, writes and removes whole files by folder and
// plain name. They run it on real folders made by `TestFolders`, usually a fresh set for each test
// or case, so one result cannot leak into the next. Most write or plant files first, call `Files`,
// then look at the disk as well as at the returned value. Three promises recur: a write replaces
// the whole file or leaves the old one, no temporary file stays behind, and a name that is not
// plain is refused.
TEST(Files, WriteReplacesTheWholeFileAndLeavesNoTemporaryFile) {
  TestFolders folders;
  Files files = folders.files();
  // The explicit length 5 keeps the zero byte inside the string; without it the text would end
  // after "a".
  const std::string binary("a\0b\nc", 5);
  // The order matters: the short content follows a longer one, so a write that failed to cut off
  // the old tail would show. The empty string must read back as a present, empty value, which is
  // different from no value.
  for (const std::string& bytes :
       {std::string("a longer first content"), std::string("short"), std::string(), binary}) {
    ASSERT_TRUE(files.write(Folder::Documents, "key", bytes));
    EXPECT_EQ(files.read(Folder::Documents, "key"), bytes);
  }
  EXPECT_EQ(folders.documentNames(), std::set<std::string>{"key"});
}

// A write replaces the file by a new one, so a file left as it was keeps its inode.
TEST(Files, WriteChangedLeavesAFileThatHoldsTheBytesAlready) {
  struct Case {
    const char* before;
    const char* bytes;
    bool kept;
  };
  // "sane" has the same length as "same", so comparing sizes alone would miss the change. "same
  // and more" begins with the old bytes, so comparing only that far would miss it too.
  const Case cases[] = {{"same", "same", true},
                        {"same", "sane", false},
                        {"same", "same and more", false},
                        {"", "", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " -> " + c.bytes);
    TestFolders folders;
    Files files = folders.files();
    ASSERT_TRUE(files.write(Folder::Temporary, "picture", c.before));
    const auto before = files.stamp(Folder::Temporary, "picture");
    ASSERT_TRUE(files.writeChanged(Folder::Temporary, "picture", c.bytes));
    EXPECT_EQ(files.read(Folder::Temporary, "picture"), c.bytes);
    EXPECT_EQ(files.stamp(Folder::Temporary, "picture")->inode == before->inode, c.kept);
  }
  // With no file there is nothing to compare with, so the bytes must be written.
  TestFolders folders;
  Files files = folders.files();
  ASSERT_TRUE(files.writeChanged(Folder::Temporary, "missing", "new"));
  EXPECT_EQ(files.read(Folder::Temporary, "missing"), "new");
}

TEST(Files, EachFolderIsSeparate) {
  TestFolders folders;
  Files files = folders.files();
  ASSERT_TRUE(files.write(Folder::Temporary, "12", "picture"));
  EXPECT_FALSE(files.exists(Folder::Documents, "12"));
  EXPECT_TRUE(files.exists(Folder::Temporary, "12"));
  EXPECT_EQ(files.path(Folder::Temporary, "12"), folders.temporary / "12");
  EXPECT_EQ(files.folder(Folder::Resources), folders.resources);
}

TEST(Files, NamesThatAreNotPlainFileNamesAreRefused) {
  const std::string names[] = {"",
                               ".",
                               "..",
                               "a/b",
                               "../x",
                               "/etc/passwd",
                               "x/",
                               ".zolbi-tmp-abc",
                               ".app-tmp-abc",
                               ".hidden",
                               std::string("a\0b", 3)};
  for (const std::string& name : names) {
    SCOPED_TRACE("name \"" + name + "\"");
    TestFolders folders;
    Files files = folders.files();
    // The folder "a" has to exist, or "a/b" would fail merely for want of a directory and prove
    // nothing about the check of names.
    std::filesystem::create_directory(folders.documents / "a");
    EXPECT_FALSE(files.write(Folder::Documents, name, "x"));
    EXPECT_FALSE(files.read(Folder::Documents, name));
    EXPECT_FALSE(files.exists(Folder::Documents, name));
    // A refused name gives false here, while a plain name with no file behind it gives true,
    // because that file is already gone.
    EXPECT_FALSE(files.remove(Folder::Documents, name));
    EXPECT_TRUE(files.path(Folder::Documents, name).empty());
    EXPECT_TRUE(std::filesystem::is_empty(folders.documents / "a"));
    EXPECT_FALSE(std::filesystem::exists(folders.root / "x"));
  }
}

TEST(Files, ReadGivesNoValueForWhatIsNotASmallEnoughRegularFile) {
  TestFolders folders;
  Files files = folders.files();
  // The link's target is a small regular file that could be read itself, so the refusal of "link"
  // can only come from its being a link.
  folders.plantDocument("target", "secret");
  folders.plantDocument("big", std::string(101, 'x'));
  std::filesystem::create_directory(folders.documents / "folder");
  std::filesystem::create_symlink(folders.documents / "target", folders.documents / "link");
  // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a reader
  // that opened it that way would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo((folders.documents / "pipe").c_str(), 0600), 0);
  for (const char* name : {"missing", "folder", "link", "pipe", "big"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(files.read(Folder::Documents, name, 100));
  }
  // The limit is inclusive: 101 bytes pass a limit of 101, and the same file was refused at 100.
  EXPECT_EQ(files.read(Folder::Documents, "big", 101), std::string(101, 'x'));
}

// A file may hold more than its size said when it was opened (one still growing; /proc's files
// all say 0): it is read to its end, within the limit.
TEST(Files, AFileLongerThanItsMeasuredSizeIsReadWhole) {
  const std::filesystem::path file = "/proc/self/cmdline";
  std::ifstream in(file, std::ios::binary);
  const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // An empty text would also make `whole.size() - 1` below wrap round to a huge limit.
  ASSERT_FALSE(whole.empty());
  EXPECT_EQ(Files::readFile(file), whole);
  // The limit has to count the bytes actually read: the size reported at opening is 0 and would
  // pass any limit.
  EXPECT_FALSE(Files::readFile(file, whole.size() - 1));
}

// A file cannot take the place of a directory, so the write can fail as late as its last step,
// when the new content is already on disk under a temporary name that must then be cleared away.
TEST(Files, WriteOverADirectoryFailsAndLeavesNoTemporaryFile) {
  TestFolders folders;
  Files files = folders.files();
  std::filesystem::create_directory(folders.documents / "key");
  EXPECT_FALSE(files.write(Folder::Documents, "key", "value"));
  EXPECT_TRUE(std::filesystem::is_directory(folders.documents / "key"));
  EXPECT_EQ(folders.documentNames(), std::set<std::string>{"key"});
}

TEST(Files, WriteIntoAFolderThatCannotHoldFilesFails) {
  TestFolders folders;
  std::filesystem::remove(folders.documents);
  Files missing = folders.files();
  EXPECT_FALSE(missing.write(Folder::Documents, "key", "value"));
  // The unnamed stream is destroyed at the end of this statement, which closes the file before
  // `Files` looks at the path.
  std::ofstream(folders.documents) << "not a folder";
  Files notAFolder = folders.files();
  EXPECT_FALSE(notAFolder.write(Folder::Documents, "key", "value"));
  EXPECT_FALSE(notAFolder.read(Folder::Documents, "key"));
}

// A write cut short by the file size limit (a full disk behaves alike) keeps the old file. The
// limit is set in a child process so that nothing else of the test run is limited.
TEST(Files, AFailedWriteKeepsTheOldFile) {
  TestFolders folders;
  Files files = folders.files();
  ASSERT_TRUE(files.write(Folder::Documents, "key", "old content"));
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child reports through its exit code: 0 when the write failed as wanted, 1 when it claimed
  // success. It leaves by `_exit`, so no destructor of its copied objects and no later test runs
  // in it.
  if (child == 0) {
    // By default this signal kills a process that passes the limit. Ignored, it lets the system
    // call fail with an error that `write` can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered. The 4096 bytes cannot fit in 16, so the new file breaks off
    // part way.
    limit.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::_exit(files.write(Folder::Documents, "key", std::string(4096, 'n')) ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child killed by a signal has no exit code to read, so this comes before `WEXITSTATUS`.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write reported success";
  EXPECT_EQ(files.read(Folder::Documents, "key"), "old content");
  EXPECT_EQ(folders.documentNames(), std::set<std::string>{"key"});
}

TEST(Files, RemoveLeftoversRemovesOnlyTemporaryFilesOfWrites) {
  TestFolders folders;
  Files files = folders.files();
  // ".tmp-a1B2c3" is another program's temporary file, as a shared folder may hold.
  for (const char* name :
       {".zolbi-tmp-a1B2c3", ".zolbi-tmp-", "keep", ".zolbi-tmpx", ".tmp-a1B2c3"}) {
    folders.plantDocument(name, "x");
  }
  // The prefix alone does not condemn an entry: a directory that carries it must stay.
  std::filesystem::create_directory(folders.documents / ".zolbi-tmp-folder");
  files.removeLeftovers(Folder::Documents);
  // The bare prefix ".zolbi-tmp-" counts as a leftover, but ".zolbi-tmpx" lacks the last hyphen
  // and is kept.
  EXPECT_EQ(folders.documentNames(),
            (std::set<std::string>{"keep", ".zolbi-tmpx", ".tmp-a1B2c3", ".zolbi-tmp-folder"}));
}

TEST(Files, RemoveSaysWhetherTheFileIsGone) {
  TestFolders folders;
  Files files = folders.files();
  folders.plantDocument("preference.bin", "x");
  std::filesystem::create_directory(folders.documents / "folder");
  EXPECT_TRUE(files.remove(Folder::Documents, "preference.bin"));
  EXPECT_FALSE(folders.hasDocument("preference.bin"));
  // The answer tells whether the name is free afterwards, not whether this call deleted something,
  // so a second removal succeeds too.
  EXPECT_TRUE(files.remove(Folder::Documents, "preference.bin"));
  EXPECT_FALSE(files.remove(Folder::Documents, "folder"));
}

TEST(Files, PlainFileNameNeverLeavesTheFolder) {
  struct Case {
    std::string text;
    std::string name;
  } cases[] = {
      {"12", "12"},
      {"0image", "0image"},
      {"video_first_12", "video_first_12"},
      {"A-z_9", "A-z_9"},
      {"..", "__"},
      {"../x", "___x"},
      {"/etc/passwd", "_etc_passwd"},
      {"a/b", "a_b"},
      {"", "_"},
      {"%2e%2e%2f", "_2e_2e_2f"},
      {"圖", "___"},  // one byte each
      {std::string("a\0b", 3), "a_b"},
  };
  // Each byte other than a letter, digit, hyphen or underscore becomes one underscore: "../x" has
  // three such bytes and gives "___x". Different texts can therefore share a name, as "a/b" and
  // "a\0b" both give "a_b".
  for (const Case& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    EXPECT_EQ(Files::plainFileName(c.text), c.name);
    EXPECT_TRUE(Files::isPlainName(Files::plainFileName(c.text)));
  }
  // The exact length of a shortened name is left open; it must only be shorter than the text, not
  // empty, and still plain.
  const std::string longName = Files::plainFileName(std::string(300, 'a'));
  EXPECT_LT(longName.size(), 300u);
  EXPECT_FALSE(longName.empty());
  EXPECT_TRUE(Files::isPlainName(longName));
}

}  // namespace

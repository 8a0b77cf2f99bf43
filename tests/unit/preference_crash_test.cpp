// A store killed in the middle of its saves, again and again, never leaves a torn file: every
// key file always holds one whole value that was saved, and the next start reads it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "app/preference.h"
#include "app/preference_codec.h"
#include "tests/unit/preference_test_folders.h"

namespace {

using app::StoredValue;
using test_support::TestFolders;

const app::PreferenceBuiltIns builtIns{"http://127.0.0.1:8080", "http://127.0.0.1:8080/banner",
                                       "http://127.0.0.1:8080/site"};

std::vector<StoredValue> gameTables() {
  std::vector<StoredValue> tables;
  for (int played = 0; played < 4; ++played) {
    StoredValue row = StoredValue::list({played, 1, 2, 0});
    tables.push_back(StoredValue::list({row, row, StoredValue::list({0, 0, 0, played})}));
  }
  return tables;
}

// Of different lengths, so that a torn file could not pass for another value.
std::vector<StoredValue> userNames() {
  return {"小明", std::string(3000, 'x'), "", "第一行\n第二行"};
}

// The child: saves both keys in turn for ever, one byte down the pipe after each round.
[[noreturn]] void saveForever(const TestFolders& folders, int progress) {
  platform::Files files = folders.files();
  app::Preference store(files, builtIns);
  store.load();
  const std::vector<StoredValue> tables = gameTables();
  const std::vector<StoredValue> names = userNames();
  for (std::size_t round = 0;; ++round) {
    store.save("game_table", tables[round % tables.size()]);
    store.save("userName", names[round % names.size()]);
    const char tick = 1;
    if (::write(progress, &tick, 1) != 1) ::_exit(1);
  }
}

// Starts the child and kills it with SIGKILL once it has reported `rounds` rounds, so that the
// kill lands somewhere inside the saves that follow.
void killWhileSaving(const TestFolders& folders, int rounds) {
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeEnds[0]);
    saveForever(folders, pipeEnds[1]);
  }
  ::close(pipeEnds[1]);
  char tick = 0;
  for (int seen = 0; seen < rounds && ::read(pipeEnds[0], &tick, 1) == 1; ++seen) {
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(pipeEnds[0]);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the child stopped before it was killed";
}

bool isOneOf(const std::optional<StoredValue>& value, const std::vector<StoredValue>& saved) {
  return value && std::find(saved.begin(), saved.end(), *value) != saved.end();
}

TEST(PreferenceCrash, AKilledStoreNeverLeavesATornFile) {
  TestFolders folders;
  const std::vector<StoredValue> tables = gameTables();
  const std::vector<StoredValue> names = userNames();
  for (int attempt = 0; attempt < 30; ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt));
    killWhileSaving(folders, 1 + attempt % 7);
    EXPECT_TRUE(isOneOf(app::decodeStoredValue(folders.document("game_table")), tables));
    if (folders.hasDocument("userName")) {
      EXPECT_TRUE(isOneOf(app::decodeStoredValue(folders.document("userName")), names));
    }
    const std::string index = folders.document("preference.bin");
    EXPECT_TRUE(index == "game_table\n" || index == "game_table\nuserName\n") << index;
  }
  platform::Files files = folders.files();
  app::Preference store(files, builtIns);
  store.load();
  EXPECT_EQ(folders.documentNames(),
            (std::set<std::string>{"game_table", "preference.bin", "userName"}));
  EXPECT_TRUE(isOneOf(store.getValue("game_table"), tables));
  EXPECT_TRUE(isOneOf(store.getValue("userName"), names));
}

}  // namespace

/*
 * Judges the app's folders after a run in two passes: each file alone, by its format and by the
 * hashes the journal allows, then the store as a whole, by loading it and looking for every key it
 * read before. The order matters, because loading the store clears temporary files from the
 * documents folder, which must be counted first. What is found goes back into ExpectedFiles, so
 * that the next round is judged from the bytes really on disk, while keysRead_ and startLeftovers_
 * carry the rest from one check to the next.
 */
#include "tests/crash/folder_check.h"
#include "app/file_names.h"

#include "app/preference.h"
#include "app/preference_codec.h"
#include "platform/core/files.h"
#include "platform/headless/write_journal.h"

namespace crash {

namespace {

constexpr std::string_view kIndex = "preference.bin";
constexpr std::string_view kPhoto = "uploadphoto.jpg";

bool isLeftover(const std::filesystem::path& file) {
  return file.filename().string().starts_with(app::fileNames.temporaryPrefix);
}

// Looks at both ends only: a JPEG opens with its start-of-image marker and closes with the
// end-of-image marker FF D9, so a picture cut short fails on its end.
bool wholeJpeg(std::string_view bytes) {
  return bytes.starts_with("\xff\xd8\xff") && bytes.ends_with("\xff\xd9");
}

// One key a line, each a plain file name and ended by a line feed.
bool wholeIndex(std::string_view index) {
  // For "a\nb" the loop takes "a" and leaves "b", which has no line feed, so the index is not
  // whole. An empty index is.
  for (std::size_t end = index.find('\n'); end != std::string_view::npos; end = index.find('\n')) {
    if (!platform::Files::isPlainName(index.substr(0, end))) return false;
    index.remove_prefix(end + 1);
  }
  return index.empty();
}

// Whether the file is whole in the format its name calls for.
bool whole(const std::filesystem::path& file, std::string_view bytes, bool inLibrary) {
  const std::string name = file.filename().string();
  if (inLibrary || name == kPhoto) return wholeJpeg(bytes);
  if (name == kIndex) return wholeIndex(bytes);
  return app::decodeStoredValue(bytes).has_value();
}

std::vector<std::filesystem::path> filesOf(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    files.push_back(entry.path());
  }
  return files;
}

}  // namespace

FolderReport FolderCheck::afterRun(ExpectedFiles& expected) {
  FolderReport report;
  std::set<std::string> present;
  std::set<std::string> startLeftovers;
  for (const auto& folder : {folders_.documents, folders_.library, folders_.temporary}) {
    for (const std::filesystem::path& file : filesOf(folder)) {
      if (isLeftover(file)) {
        report.leftovers += 1;
        if (startLeftovers_.contains(file.string())) {
          report.problems.push_back("a start of the app kept " + file.string());
        }
        // Leftovers in the documents folder are not carried over, as restartStore has to clear
        // those within this same check.
        if (folder != folders_.documents) startLeftovers.insert(file.string());
        continue;
      }
      if (folder == folders_.temporary) continue;
      present.insert(file.string());
      checkFile(file, expected, report);
    }
  }
  // files() returns a set of its own, so forgetting an entry inside the loop is harmless to the
  // iteration.
  for (const std::string& file : expected.files()) {
    if (present.contains(file) || !inAppFolder(file)) continue;
    report.lost += 1;
    report.problems.push_back(file + " is gone");
    expected.forget(file);
  }
  // Only now may the writes under way be dropped: checkFile above still needed them for mayHold.
  expected.endRound();
  startLeftovers_ = startLeftovers;
  for (const std::filesystem::path& picture : filesOf(folders_.library)) {
    if (isLeftover(picture)) continue;
    std::filesystem::remove(picture);
    // Without this the next check would report the removed picture as gone.
    expected.forget(picture);
  }
  restartStore(report);
  return report;
}

bool FolderCheck::inAppFolder(const std::filesystem::path& file) const {
  return file.parent_path() == folders_.documents || file.parent_path() == folders_.library;
}

void FolderCheck::checkFile(const std::filesystem::path& file, ExpectedFiles& expected,
                            FolderReport& report) {
  const std::optional<std::string> bytes = platform::Files::readFile(file);
  const bool inLibrary = file.parent_path() == folders_.library;
  if (!bytes || !whole(file, *bytes, inLibrary)) {
    report.torn += 1;
    report.problems.push_back(file.string() + " is not whole");
  }
  const std::string hash = platform::headless::journalHash(bytes.value_or(""));
  if (!expected.mayHold(file, hash)) {
    report.torn += 1;
    report.problems.push_back(file.string() + " holds bytes that no write gave it");
  }
  // Settles even on wrong bytes, so that one bad file is not reported again in each later round.
  expected.settle(file, hash);
}

void FolderCheck::restartStore(FolderReport& report) {
  platform::Files files(folders_.documents, folders_.documents.parent_path() / "temporary",
                        folders_.documents.parent_path(), app::fileNames.temporaryPrefix);
  app::Preference store(files, app::PreferenceBuiltIns{});
  store.load();
  for (const std::filesystem::path& file : filesOf(folders_.documents)) {
    if (isLeftover(file)) report.problems.push_back("the restart left " + file.string());
  }
  std::set<std::string> keys;
  for (const auto& [key, value] : store.getAllValues()) keys.insert(key);
  const std::string index = platform::Files::readFile(folders_.documents / kIndex).value_or("");
  for (std::size_t start = 0, end; (end = index.find('\n', start)) != std::string::npos;
       start = end + 1) {
    // Keys are only ever added, so a key that later drops out of both the index and the store
    // still counts as lost.
    keysRead_.insert(index.substr(start, end - start));
  }
  for (const std::string& key : keysRead_) {
    if (keys.contains(key)) continue;
    report.lost += 1;
    report.problems.push_back("the restart reads no value of " + key);
  }
}

}  // namespace crash

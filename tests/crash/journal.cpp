/*
 * Turns the app's journal lines into the set of hashes each file may hold after a kill. take files
 * them under finished or begun writes, mayHold looks in both, and settle replaces the finished
 * hash by what a check found on disk.
 */
#include "tests/crash/journal.h"

namespace crash {

bool ExpectedFiles::take(std::string_view line) {
  // The kind ends at the first space and the hash starts after the last, so a file name may hold
  // spaces of its own.
  const std::size_t space = line.find(' ');
  const std::size_t last = line.rfind(' ');
  if (space == std::string_view::npos || last == space) return false;
  const std::string_view kind = line.substr(0, space);
  const std::string file(line.substr(space + 1, last - space - 1));
  const std::string hash(line.substr(last + 1));
  if (kind == "begin") {
    underWay_[file].insert(hash);
  } else if (kind == "done") {
    finished_[file] = hash;
  } else {
    return false;
  }
  return true;
}

bool ExpectedFiles::mayHold(const std::filesystem::path& file, const std::string& hash) const {
  auto finished = finished_.find(file.string());
  if (finished != finished_.end() && finished->second == hash) return true;
  // The folder is looked up too, because a write may begin under its folder's name before the
  // numbered file name is known.
  for (const std::string& target : {file.string(), file.parent_path().string()}) {
    auto begun = underWay_.find(target);
    if (begun != underWay_.end() && begun->second.contains(hash)) return true;
  }
  return false;
}

void ExpectedFiles::settle(const std::filesystem::path& file, const std::string& hash) {
  finished_[file.string()] = hash;
}

std::set<std::string> ExpectedFiles::files() const {
  std::set<std::string> names;
  for (const auto& [file, hash] : finished_) names.insert(file);
  return names;
}

}  // namespace crash

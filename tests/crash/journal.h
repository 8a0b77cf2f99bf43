// What the app's write journal tells of each file after a kill: the bytes the file may hold
// (by hash), which are those of the last write that finished, or of one under way.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace crash {

class ExpectedFiles {
 public:
  // Takes one journal line ("begin FILE HASH" or "done FILE HASH"); false for anything else.
  bool take(std::string_view line);
  // Whether a file may hold bytes of this hash; a new numbered file may hold what a write into
  // its folder began.
  bool mayHold(const std::filesystem::path& file, const std::string& hash) const;
  // After a check: the file holds these bytes, and no write is under way any more.
  void settle(const std::filesystem::path& file, const std::string& hash);
  void forget(const std::filesystem::path& file) { finished_.erase(file.string()); }
  void endRound() { underWay_.clear(); }
  // The files some finished write left, by name.
  std::set<std::string> files() const;

 private:
  std::map<std::string, std::string> finished_;
  std::map<std::string, std::set<std::string>> underWay_;
};

}  // namespace crash

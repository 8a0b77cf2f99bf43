// The JSON documents the app's endpoints answer from: files of the content folder, read
// again whenever their time or size changes, with the operator's changes laid over them
// in memory until a reset.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// The documents, each the file `<name>.json` of the content folder.
namespace documents {
inline constexpr std::string_view dataVersion = "dataversion";
inline constexpr std::string_view checkIn = "checkin";
inline constexpr std::string_view activity = "activity";
inline constexpr std::string_view ads = "ads";
inline constexpr std::string_view videos = "videos";
}  // namespace documents

class ContentStore {
 public:
  explicit ContentStore(std::filesystem::path folder);

  const std::filesystem::path& folder() const { return folder_; }

  // The document as it is served (before its relative times and addresses are filled
  // in): the file's last good content, or an empty object, with every change applied.
  nlohmann::json document(std::string_view name);

  // Lays a JSON merge patch over the document; `makePatch` sees the document as it is
  // now and runs under the store's lock, so read-and-change steps do not interleave.
  nlohmann::json change(std::string_view name,
                        const std::function<nlohmann::json(const nlohmann::json&)>& makePatch);

  // Drops every change: the documents are the folder's again.
  void reset();

  // One line per document file that could not be read, for the operator.
  std::vector<std::string> problems();

 private:
  struct CachedFile {
    std::filesystem::file_time_type time{};
    std::uintmax_t size = 0;
    bool seen = false;
    nlohmann::json value = nlohmann::json::object();
    std::string problem;
  };

  const nlohmann::json& fileContent(std::string_view name);
  nlohmann::json applyChanges(std::string_view name);

  std::filesystem::path folder_;
  std::mutex mutex_;
  std::map<std::string, CachedFile, std::less<>> files_;
  std::map<std::string, std::vector<nlohmann::json>, std::less<>> changes_;
};

}  // namespace server

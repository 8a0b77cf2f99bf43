// Content documents with reload on change and in-memory changes.
#include "server/content_store.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace server {
namespace {

// Larger files are refused: a content document is a few kilobytes.
constexpr std::uintmax_t kMaxDocumentBytes = 4 * 1024 * 1024;

}  // namespace

ContentStore::ContentStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

// The caller must hold mutex_. The returned reference points into the cache, and a later call for
// the same name may change what it refers to.
const nlohmann::json& ContentStore::fileContent(std::string_view name) {
  auto [entry, added] = files_.try_emplace(std::string(name));
  CachedFile& cached = entry->second;
  std::filesystem::path path = folder_ / (std::string(name) + ".json");
  std::error_code error;
  auto time = std::filesystem::last_write_time(path, error);
  auto size = error ? 0 : std::filesystem::file_size(path, error);
  if (error) {
    // A removed file stops being served; its last content is gone with it.
    cached = CachedFile{};
    return cached.value;
  }
  if (cached.seen && cached.time == time && cached.size == size) return cached.value;
  // Time and size are noted before parsing, so a broken file is not parsed again on each request,
  // only after it changes.
  cached.seen = true;
  cached.time = time;
  cached.size = size;
  std::string problem;
  if (size > kMaxDocumentBytes) {
    problem = "larger than 4 MB";
  } else {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    // With exceptions off, bad input gives a discarded value. A file that cannot be opened yields
    // empty text and ends up here too.
    auto parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded()) {
      problem = "not valid JSON";
    } else {
      cached.value = std::move(parsed);
    }
  }
  // Reported once per problem, not again while edits leave the same one.
  if (!problem.empty() && problem != cached.problem) {
    // The last good content stays in service, so a half-saved edit breaks nothing.
    std::fprintf(stderr, "content: %s: %s; serving its last good content\n", path.c_str(),
                 problem.c_str());
  }
  cached.problem = problem;
  return cached.value;
}

nlohmann::json ContentStore::applyChanges(std::string_view name) {
  nlohmann::json value = fileContent(name);
  if (auto found = changes_.find(name); found != changes_.end()) {
    // Patches apply in the order they were made, on a copy. A null removes a key: {"a":1,"b":2}
    // patched with {"a":null,"b":3} gives {"b":3}.
    for (const auto& patch : found->second) value.merge_patch(patch);
  }
  return value;
}

nlohmann::json ContentStore::document(std::string_view name) {
  std::lock_guard lock(mutex_);
  return applyChanges(name);
}

nlohmann::json ContentStore::change(
    std::string_view name, const std::function<nlohmann::json(const nlohmann::json&)>& makePatch) {
  std::lock_guard lock(mutex_);
  // makePatch must not call back into this store, as the mutex is not recursive. If it throws, no
  // change is recorded.
  nlohmann::json patch = makePatch(applyChanges(name));
  auto [entry, added] = changes_.try_emplace(std::string(name));
  entry->second.push_back(patch);
  return applyChanges(name);
}

void ContentStore::reset() {
  std::lock_guard lock(mutex_);
  changes_.clear();
}

std::vector<std::string> ContentStore::problems() {
  std::lock_guard lock(mutex_);
  std::vector<std::string> lines;
  // Covers only documents requested so far, as of their last read; a missing file leaves no line.
  for (const auto& [name, cached] : files_) {
    if (!cached.problem.empty()) lines.push_back(name + ".json: " + cached.problem);
  }
  return lines;
}

}  // namespace server

/*
 * Turns catalogue assets into files, painting pictures and synthesising sounds. Failures to find a
 * painter or recipe, create a directory or write a file come back as an Outcome with a message, so
 * one such asset doesn't stop the rest. A batch is shared out over threads that claim assets from
 * a common counter, costliest first.
 */
#include "tools/assetgen/generate.h"

#include <algorithm>
#include <atomic>
#include <numeric>
#include <system_error>
#include <thread>

#include "tools/assetgen/mp3_writer.h"
#include "tools/assetgen/paint_kit.h"
#include "tools/assetgen/sounds.h"

namespace assetgen {

namespace {

using app::assets::Asset;
using app::assets::Kind;

bool endsWith(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

Outcome writePicture(const Asset& asset, const std::string& file) {
  const auto canvas = draw(asset);
  if (!canvas) return {asset.path, false, "no painter for this picture"};
  // Only a path ending in exactly ".jpg" becomes a JPEG, at quality 90; any other ending is
  // written as PNG.
  const bool written =
      endsWith(asset.path, ".jpg") ? canvas->writeJpeg(file, 90) : canvas->writePng(file);
  return {asset.path, written, written ? "" : "cannot write " + file};
}

Outcome writeSound(const Asset& asset, const std::string& file) {
  const auto samples = sound::synthesise(asset.path, asset.seconds);
  if (!samples) return {asset.path, false, "no recipe for this sound"};
  const bool written = sound::writeMp3(*samples, file, sound::bitrateFor(asset.seconds));
  return {asset.path, written, written ? "" : "cannot encode " + file};
}

// Rough work of an asset, so the longest jobs start first and the threads finish together.
double cost(const Asset& asset) {
  // Pixels are the unit: a sound of 2 seconds counts 120000, as much as a 400 x 300 picture.
  return asset.kind == Kind::sound ? asset.seconds * 60000.0 : double(asset.width) * asset.height;
}

}  // namespace

std::unique_ptr<art::Canvas> draw(const Asset& asset) {
  if (asset.kind == Kind::sound) return nullptr;
  const Paint* paint = painters().find(asset.path);
  if (paint == nullptr) return nullptr;
  auto canvas = std::make_unique<art::Canvas>(asset.width, asset.height);
  (*paint)(*canvas, asset);
  return canvas;
}

Outcome produce(const Asset& asset, const std::filesystem::path& out) {
  const std::filesystem::path file = out / asset.path;
  std::error_code error;
  // A directory that already exists is not an error here, so assets can share one.
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) return {asset.path, false, "cannot create " + file.parent_path().string()};
  return asset.kind == Kind::sound ? writeSound(asset, file.string())
                                   : writePicture(asset, file.string());
}

std::vector<Outcome> produceAll(const std::vector<const Asset*>& selection,
                                const std::filesystem::path& out, int jobs) {
  // Sorts indices rather than assets, so the outcomes stay in the order of the selection.
  std::vector<std::size_t> order(selection.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return cost(*selection[a]) > cost(*selection[b]);
  });
  std::vector<Outcome> outcomes(selection.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // The atomic increment hands each position to one thread. Each result goes to its own element
    // of a vector that never grows, so no lock is needed.
    for (std::size_t i = next++; i < order.size(); i = next++) {
      outcomes[order[i]] = produce(*selection[order[i]], out);
    }
  };
  // With 3 assets, 8 jobs become 3 and 0 becomes 1. The inner max keeps the upper bound at 1 for
  // an empty selection, as std::clamp needs low <= high.
  const int threads = std::clamp(jobs, 1, static_cast<int>(std::max<std::size_t>(1, order.size())));
  std::vector<std::jthread> workers;
  // Starts at 1 because the calling thread does a share of the work too.
  for (int t = 1; t < threads; ++t) workers.emplace_back(work);
  work();
  workers.clear();  // joins the workers before their results are handed out
  return outcomes;
}

}  // namespace assetgen

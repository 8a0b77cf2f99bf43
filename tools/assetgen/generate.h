// Producing the assets: each catalog entry is drawn or synthesised and written under the
// output folder at its catalog path; independent assets run on worker threads.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/asset_catalog.h"
#include "tools/assetgen/art.h"

namespace assetgen {

struct Outcome {
  std::string path;
  bool written = false;
  std::string problem;  // why it was not written
};

// Draws a picture, sheet or mask of the catalog; nullptr for sounds and unknown paths.
std::unique_ptr<art::Canvas> draw(const app::assets::Asset& asset);

// Writes one asset to `out` / asset.path, creating folders as needed.
Outcome produce(const app::assets::Asset& asset, const std::filesystem::path& out);

// Writes every asset of `selection` using up to `jobs` threads; outcomes in selection order.
std::vector<Outcome> produceAll(const std::vector<const app::assets::Asset*>& selection,
                                const std::filesystem::path& out, int jobs);

}  // namespace assetgen

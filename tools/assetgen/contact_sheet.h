// The contact sheet: every selected picture scaled into a grid cell over a checkerboard, with
// its frame boundaries, its path and its size, for looking the whole set over at once.
#pragma once

#include <string>
#include <vector>

#include "app/asset_catalog.h"

namespace assetgen {

// Writes the sheet as a PNG; sounds in the selection are skipped. False when nothing could be
// drawn or the file cannot be written.
bool writeContactSheet(const std::vector<const app::assets::Asset*>& selection,
                       const std::string& path);

}  // namespace assetgen

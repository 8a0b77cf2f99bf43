// Draws the content server's sample pictures with the project's drawing kit: every picture
// the manifest (content/pictures.json) lists, as a card or a two-frame card sheet.
//
// usage: zolbi_sample_pictures MANIFEST OUTPUT_FOLDER
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>

#include "tools/assetgen/art.h"

namespace {

constexpr std::array<std::pair<std::string_view, art::Rgb>, 10> kColours{{
    {"yellow", art::palette::yellow},
    {"green", art::palette::green},
    {"pink", art::palette::pink},
    {"sky", art::palette::sky},
    {"blue", art::palette::blue},
    {"orange", art::palette::orange},
    {"red", art::palette::red},
    {"purple", art::palette::purple},
    {"grass", art::palette::grass},
    {"cream", art::palette::cream},
}};

// The match is exact, including case. An empty name matches no entry, so a picture without a
// colour is refused by drawPicture.
std::optional<art::Rgb> colourNamed(std::string_view name) {
  for (const auto& [colourName, colour] : kColours) {
    if (colourName == name) return colour;
  }
  return std::nullopt;
}

// Draws one manifest entry; false with a message when it is wrong or cannot be written.
bool drawPicture(const nlohmann::json& entry, const std::filesystem::path& folder) {
  std::string file = entry.value("file", "");
  auto motif = art::motifNamed(entry.value("motif", ""));
  auto colour = colourNamed(entry.value("colour", ""));
  // Missing sizes become 0 so that the check below refuses them, while a missing frame count is
  // accepted and means two frames.
  int width = entry.value("width", 0), height = entry.value("height", 0);
  int frames = entry.value("frames", 2);
  // A slash is refused because the name is joined to the output folder and could otherwise lead
  // into another one. This check must also come before motif and colour are dereferenced for the
  // card.
  if (file.empty() || file.find('/') != std::string::npos || !motif || !colour || width <= 0 ||
      height <= 0 || (frames != 1 && frames != 2)) {
    std::fprintf(stderr, "sample_pictures: bad entry %s\n", entry.dump().c_str());
    return false;
  }
  art::Card card{entry.value("caption", ""), *motif, *colour};
  std::string path = (folder / file).string();
  // The check above leaves only 1 and 2, so anything other than 2 here is a single card.
  bool written = frames == 2 ? art::writeCardStrip(path, width, height, card)
                             : art::writeCard(path, width, height, card);
  if (!written) std::fprintf(stderr, "sample_pictures: cannot write %s\n", path.c_str());
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: zolbi_sample_pictures MANIFEST OUTPUT_FOLDER\n", stderr);
    return 2;
  }
  std::ifstream manifestFile(argv[1]);
  // The last argument turns exceptions off, so broken JSON comes back as a discarded value. A
  // manifest that cannot be opened reads as empty input and ends the same way, with the one
  // message below.
  auto manifest = nlohmann::json::parse(manifestFile, nullptr, false);
  if (manifest.is_discarded() || !manifest.contains("pictures") ||
      !manifest["pictures"].is_array()) {
    std::fprintf(stderr, "sample_pictures: %s is not a picture manifest\n", argv[1]);
    return 1;
  }
  std::filesystem::path folder = argv[2];
  std::error_code error;
  // This form reports through error instead of throwing, and succeeds quietly when the folder
  // already exists. The code is not examined; without a folder, the pictures fail one by one in
  // drawPicture.
  std::filesystem::create_directories(folder, error);
  bool allDrawn = true;
  // drawPicture stands on the left of && so that it runs for every entry; the other way round, the
  // first failure would skip all later pictures.
  for (const auto& entry : manifest["pictures"]) allDrawn = drawPicture(entry, folder) && allDrawn;
  // One failed picture is enough for exit code 1, which a bad manifest gives too; 2 is kept for
  // wrong usage.
  return allDrawn ? 0 : 1;
}

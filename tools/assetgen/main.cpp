// assetgen: draws every picture and synthesises every sound of the asset catalog.
//
//   assetgen --out DIR [--only PATH]... [--jobs N]   writes DIR/assets/...
//   assetgen --contact-sheet FILE [--only PATH]... [--match TEXT]
//
// Exit status: 0 when everything was written, 1 when an asset failed, 2 for a usage error.
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/asset_catalog.h"
#include "tools/assetgen/contact_sheet.h"
#include "tools/assetgen/generate.h"

namespace {

using app::assets::Asset;

struct Options {
  std::string out;
  std::string contactSheet;
  std::vector<std::string> only;
  std::string match;
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
};

constexpr const char* usage =
    "usage: assetgen --out DIR [--only PATH]... [--jobs N]\n"
    "       assetgen --contact-sheet FILE [--only PATH]... [--match TEXT]\n";

bool parseJobs(const std::string& text, int& jobs) {
  if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  jobs = std::stoi(text);
  return jobs > 0;
}

// Reads the arguments; false (after a message) when they make no sense.
bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (i + 1 >= argc) {
      std::fprintf(stderr, "assetgen: %s needs a value\n", argv[i]);
      return false;
    }
    const std::string value = argv[++i];
    if (flag == "--out") {
      options.out = value;
    } else if (flag == "--contact-sheet") {
      options.contactSheet = value;
    } else if (flag == "--only") {
      options.only.push_back(value);
    } else if (flag == "--match") {
      options.match = value;
    } else if (flag == "--jobs") {
      if (!parseJobs(value, options.jobs)) {
        std::fprintf(stderr, "assetgen: --jobs wants a whole number from 1 to 999\n");
        return false;
      }
    } else {
      std::fprintf(stderr, "assetgen: unknown option %s\n", argv[i - 1]);
      return false;
    }
  }
  if (options.out.empty() == options.contactSheet.empty()) {
    std::fputs("assetgen: give exactly one of --out and --contact-sheet\n", stderr);
    return false;
  }
  return true;
}

// The assets to make: the --only paths (each must be in the catalog), else all, filtered by
// --match.
bool select(const Options& options, std::vector<const Asset*>& selection) {
  for (const auto& path : options.only) {
    const Asset* asset = app::assets::find(path);
    if (asset == nullptr) {
      std::fprintf(stderr, "assetgen: %s is not in the asset catalog\n", path.c_str());
      return false;
    }
    selection.push_back(asset);
  }
  if (options.only.empty()) {
    for (const Asset& asset : app::assets::all()) {
      if (asset.path.find(options.match) != std::string::npos) selection.push_back(&asset);
    }
  }
  if (selection.empty())
    std::fprintf(stderr, "assetgen: no asset matches %s\n", options.match.c_str());
  return !selection.empty();
}

int generate(const Options& options, const std::vector<const Asset*>& selection) {
  int failures = 0;
  for (const auto& outcome : assetgen::produceAll(selection, options.out, options.jobs)) {
    if (outcome.written) continue;
    std::fprintf(stderr, "assetgen: %s: %s\n", outcome.path.c_str(), outcome.problem.c_str());
    ++failures;
  }
  std::printf("assetgen: wrote %zu of %zu assets to %s/assets\n", selection.size() - failures,
              selection.size(), options.out.c_str());
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::vector<const Asset*> selection;
  if (!parse(argc, argv, options) || !select(options, selection)) {
    std::fputs(usage, stderr);
    return 2;
  }
  if (!options.contactSheet.empty()) {
    if (assetgen::writeContactSheet(selection, options.contactSheet)) return 0;
    std::fprintf(stderr, "assetgen: cannot write the contact sheet %s\n",
                 options.contactSheet.c_str());
    return 1;
  }
  return generate(options, selection);
}

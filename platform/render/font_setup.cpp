#include "platform/render/internal/font_setup.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <filesystem>
#include <future>
#include <mutex>
#include <sstream>
#include <string>

#include "platform/render/internal/text_layout.h"
#include "platform/render/renderer.h"

namespace platform::render {

namespace {

// The folders of the app's CJK font and of the system's sans-serif font, as the build found
// them, separated by ':'.
constexpr const char* kFontFolders = ZOLBI_FONT_FOLDERS;

// The look of the app's text: slight hinting, grey anti-aliasing and the default LCD filter,
// as Debian's own configuration gives it. The caches are fontconfig's system and user ones.
std::string configuration(const std::string& folders) {
  std::ostringstream xml;
  xml << "<fontconfig>";
  std::istringstream list(folders);
  for (std::string folder; std::getline(list, folder, ':');) xml << "<dir>" << folder << "</dir>";
  xml << "<cachedir>/var/cache/fontconfig</cachedir>"
         "<cachedir prefix=\"xdg\">fontconfig</cachedir>"
         "<match target=\"pattern\">"
         "<edit name=\"hintstyle\" mode=\"append\"><const>hintslight</const></edit>"
         "<edit name=\"antialias\" mode=\"append\"><bool>true</bool></edit>"
         "<edit name=\"lcdfilter\" mode=\"append\"><const>lcddefault</const></edit>"
         "</match></fontconfig>";
  return xml.str();
}

bool anyFolderThere(const std::string& folders) {
  std::istringstream list(folders);
  std::error_code error;
  for (std::string folder; std::getline(list, folder, ':');) {
    if (!folder.empty() && std::filesystem::is_directory(folder, error)) return true;
  }
  return false;
}

void useAppConfiguration() {
  const std::string folders = kFontFolders;
  if (!anyFolderThere(folders)) return;
  FcConfig* config = FcConfigCreate();
  const std::string xml = configuration(folders);
  if (config != nullptr &&
      FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.c_str()),
                                     FcTrue) &&
      FcConfigBuildFonts(config)) {
    FcConfigSetCurrent(config);
  }
  if (config != nullptr) FcConfigDestroy(config);
}

// A font map of its own with the app's font loaded, its characters' coverage and shaping
// ready: what the first text of a run otherwise waits for.
PangoFontMap* preparedFontMap() {
  setUpFonts();
  PangoFontMap* map = pango_cairo_font_map_new();
  const PangoContextPtr context = contextOn(map);
  const LayoutPtr layout(pango_layout_new(context.get()));
  const FontPtr font = appFont(26);
  pango_layout_set_font_description(layout.get(), font.get());
  pango_layout_set_text(layout.get(), "好消息", -1);
  pango_layout_get_extents(layout.get(), nullptr, nullptr);
  return map;
}

std::mutex preparing;
std::future<PangoFontMap*> prepared;  // under `preparing`

PangoFontMap* takePreparedFontMap() {
  const std::lock_guard lock(preparing);
  return prepared.valid() ? prepared.get() : nullptr;
}

}  // namespace

void setUpFonts() {
  static const bool done = (useAppConfiguration(), true);
  (void)done;
}

void startSettingUpFonts() {
  const std::lock_guard lock(preparing);
  if (!prepared.valid()) prepared = std::async(std::launch::async, preparedFontMap);
}

PangoFontMap* appFontMap() {
  // pango's font maps are not shared between threads; the prepared one passes to the first
  // thread that asks, once the thread that made it has finished with it.
  thread_local PangoFontMap* map = nullptr;
  if (map != nullptr) return map;
  setUpFonts();
  map = takePreparedFontMap();
  if (map != nullptr) {
    pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(map));
  } else {
    map = pango_cairo_font_map_get_default();
  }
  return map;
}

}  // namespace platform::render

#include "platform/render/internal/font_setup.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <sstream>
#include <string>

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

}  // namespace

void setUpFonts() {
  static const bool done = (useAppConfiguration(), true);
  (void)done;
}

}  // namespace platform::render

// The fonts the app's text is set in, named to fontconfig by the app itself.
#pragma once

#include <pango/pango.h>

namespace platform::render {

// Makes the app's own fontconfig configuration the process's, once, before pango first asks
// for fonts: only the folders of the app's fonts (read from the system's font caches), and
// the look its text has always had. Without it fontconfig would read the system's whole
// configuration, some sixty files, and every font folder's cache before the first text. When
// none of the folders is there, the system's configuration is left to be used.
void setUpFonts();

// The font map the calling thread lays text out with: the one startSettingUpFonts prepared,
// for the first thread that asks, else the thread's pango default on the app's fonts.
PangoFontMap* appFontMap();

}  // namespace platform::render

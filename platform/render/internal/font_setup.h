// The fonts the app's text is set in, named to fontconfig by the app itself.
#pragma once

namespace platform::render {

// Makes the app's own fontconfig configuration the process's, once, before pango first asks
// for fonts: only the folders of the app's fonts (read from the system's font caches), and
// the look its text has always had. Without it fontconfig would read the system's whole
// configuration, some sixty files, and every font folder's cache before the first text. When
// none of the folders is there, the system's configuration is left to be used.
void setUpFonts();

}  // namespace platform::render

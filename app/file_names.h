// The names of the app's own files: its pictures in the photo library, and the temporary files
// of its writes, which the start removes when a kill left one and no other program's.
#pragma once

#include "platform/core/files.h"

namespace app {

inline const platform::FileNames fileNames{.temporaryPrefix = ".zolbi-tmp-",
                                           .pictureStem = "ZOLBI_DEDU_"};

}  // namespace app

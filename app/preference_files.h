// The store's writes into the documents folder, made only when a file's bytes change. It keeps
// what it last wrote to each file with the file's stamp: a write of the same bytes over a file
// whose settled stamp is unchanged is skipped with one stat. A file it does not know, one
// changed behind its back or one whose stamp is too fresh to tell is read back when its size
// matches, and written only if its bytes differ. A file whose last write failed is written
// again whole: a failed folder sync can leave the new bytes in place but not yet durable.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/files.h"

namespace app {

class PreferenceFiles {
 public:
  explicit PreferenceFiles(platform::Files& files) : files_(files) {}

  // Afterwards the file holds `bytes`, unless the write failed (false; the old file stays).
  bool write(std::string_view name, std::string_view bytes);

 private:
  struct Written {
    std::string bytes;
    platform::FileStamp stamp;
    bool settled = false;
  };

  // Keeps the bytes with the file's stamp; no stamp forgets the file.
  void remember(std::string_view name, std::string_view bytes,
                const std::optional<platform::FileStamp>& stamp);

  platform::Files& files_;
  std::map<std::string, Written, std::less<>> written_;
  std::set<std::string, std::less<>> failed_;
};

}  // namespace app

// Relative times and addresses of served documents.
#include "server/answer_document.h"

#include <array>
#include <string_view>

namespace server {
namespace {

// Rewrites a JSON document in place, going down through objects and arrays to each string. A
// string that reads as a relative time is replaced whatever its key; otherwise the key decides
// whether it is an address. answerDocument takes its document by value, so the caller's own is
// left untouched.
constexpr std::array<std::string_view, 6> kAddressFields = {"url",     "image",   "image_1",
                                                            "image_2", "image_3", "image_4"};

bool isAddressField(std::string_view key) {
  for (auto field : kAddressFields) {
    if (field == key) return true;
  }
  return false;
}

void fill(nlohmann::json& value, std::string_view key, WallSeconds now, const std::string& base) {
  if (value.is_structured()) {
    for (auto item = value.begin(); item != value.end(); ++item) {
      // Array items get an empty key, so a plain string in an array is never prefixed, even under
      // `image`.
      fill(*item, value.is_object() ? std::string_view(item.key()) : std::string_view{}, now, base);
    }
    return;
  }
  if (!value.is_string()) return;
  const auto& text = value.get_ref<const std::string&>();
  if (auto time = readRelativeTime(text, now)) {
    value = taipeiTimeText(*time);
  } else if (isAddressField(key) && text.starts_with('/') && !text.starts_with("//")) {
    value = base + text;
  }
}

}  // namespace

nlohmann::json answerDocument(nlohmann::json document, WallSeconds now, const std::string& base) {
  fill(document, {}, now, base);
  return document;
}

}  // namespace server

/*
 * Builds the HTML page of one video by walking the three levels of the videos document upward.
 * videoPage finds the video by its url in "third", whose keys are ids of "second" entries; the
 * keys of "second" are in turn ids of "first" entries. The names found on the way go to page(),
 * which escapes them. Members of an unexpected type are skipped or read as empty.
 */
#include "server/video_pages.h"

#include "server/html_text.h"

namespace server {
namespace {

using nlohmann::json;

// A value that is not a string is given as its JSON text, so a numeric id 12 equals the object key
// "12" when levels are matched.
std::string textOf(const json& item, const char* field) {
  if (!item.is_object() || !item.contains(field)) return "";
  const json& value = item[field];
  return value.is_string() ? value.get<std::string>() : value.dump();
}

// The entry of `lists` (a member per parent id, each an array) whose own id is `id`, with the
// parent it is listed under.
std::optional<std::pair<std::string, json>> entryWithId(const json& lists, const std::string& id) {
  if (!lists.is_object()) return std::nullopt;
  for (const auto& [parent, list] : lists.items()) {
    if (!list.is_array()) continue;
    for (const json& item : list) {
      if (textOf(item, "id") == id) return std::pair{parent, item};
    }
  }
  return std::nullopt;
}

// Gives a null value when the member is absent. Looping over null runs zero times, so the callers
// need no check of their own before a loop.
json member(const json& document, const char* name) {
  return document.is_object() && document.contains(name) ? document[name] : json();
}

std::string page(const std::string& video, const std::string& series, const std::string& show) {
  const std::string name = escapeHtml(video);
  return "<!DOCTYPE html>\n<html lang=\"zh-Hant\"><head><meta charset=\"utf-8\"><title>" + name +
         "</title>\n<link rel=\"stylesheet\" href=\"/pages/style.css\"></head>\n"
         "<body class=\"video\">\n<h1>" +
         name + "</h1>\n<div class=\"screen\"><p>▶</p><p>" + escapeHtml(show) + "・" + name +
         "</p></div>\n<p>和 ZOLBI 的好朋友們一起看" + escapeHtml(series) +
         "！看完記得跟爸爸媽媽說說你最喜歡哪一段喔。</p>\n</body></html>\n";
}

}  // namespace

std::optional<std::string> videoPage(const json& videos, const std::string& path) {
  const json third = member(videos, "third");
  if (!third.is_object()) return std::nullopt;
  for (const auto& [parent, list] : third.items()) {
    if (!list.is_array()) continue;
    for (const json& video : list) {
      if (textOf(video, "url") != path) continue;
      auto series = entryWithId(member(videos, "second"), parent);
      std::string show;
      if (series) {
        // The value member() returns lives until the loop ends, so entry stays valid.
        for (const json& entry : member(videos, "first")) {
          if (textOf(entry, "id") == series->first) show = textOf(entry, "name");
        }
      }
      // A video whose parents cannot be found still gets its page, with the series or show name
      // left blank.
      return page(textOf(video, "name"), series ? textOf(series->second, "name") : "", show);
    }
  }
  return std::nullopt;
}

}  // namespace server

// Pages, style sheets and pictures: the news page and every file of the content folders.
#include "server/content_files.h"
#include "server/internal/app_paths.h"
#include "server/internal/http_helpers.h"
#include "server/internal/routes.h"
#include "server/internal/services.h"
#include "server/video_pages.h"

namespace server {
namespace {

std::vector<std::filesystem::path> servedFolders(const ServerConfig& config) {
  std::vector<std::filesystem::path> folders{config.contentFolder};
  folders.insert(folders.end(), config.extraFolders.begin(), config.extraFolders.end());
  return folders;
}

void answerFile(const std::vector<std::filesystem::path>& folders, const std::string& path,
                httplib::Response& res) {
  if (auto file = readContentFile(folders, path)) {
    res.set_content(file->bytes, file->mediaType);
  } else {
    res.status = 404;
    res.set_content("<!DOCTYPE html><meta charset=\"utf-8\"><title>404</title><p>找不到這個頁面。",
                    kHtmlType);
  }
}

}  // namespace

void addFileRoutes(httplib::Server& http, ContentServer::Services& services) {
  auto folders = servedFolders(services.config);
  http.Get(app_paths::newsList, [folders](const httplib::Request&, httplib::Response& res) {
    answerFile(folders, "/news/list.html", res);
  });
  // A video page is made from the catalogue unless a file of its name is there.
  http.Get("/videos/.*", [folders, &services](const httplib::Request& req, httplib::Response& res) {
    auto page = readContentFile(folders, req.path)
                    ? std::nullopt
                    : videoPage(services.content.document(documents::videos), req.path);
    if (page) return res.set_content(*page, kHtmlType);
    answerFile(folders, req.path, res);
  });
  http.Get("/.*", [folders](const httplib::Request& req, httplib::Response& res) {
    answerFile(folders, req.path, res);
  });
}

}  // namespace server

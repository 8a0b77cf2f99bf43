// Pages and pictures served from the content folders, and nothing outside them.
#include "server_fixture.h"

#include <fstream>

namespace server {
namespace {

// These tests place files and links in and around the content folder, then request them over HTTP
// to see which are served. Content files win over the extra folders, and whatever lies outside, is
// hidden or is of an unserved kind answers 404.
class FilesTest : public ServerTest {};

TEST_F(FilesTest, ServesFilesOfTheContentFolderThenOfTheExtraFolders) {
  // q1.png exists in both folders with different text, so the body tells which copy was served;
  // q2.png exists only in the extra folder and shows the fallback.
  writeContent("pictures/q1.png", "content picture");
  std::filesystem::create_directories(contentFolder() / "../extra/pictures");
  std::ofstream(contentFolder() / "../extra/pictures/q1.png") << "generated picture";
  std::ofstream(contentFolder() / "../extra/pictures/q2.png") << "generated picture 2";
  auto first = get("/pictures/q1.png");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->body, "content picture");
  EXPECT_EQ(first->get_header_value("Content-Type"), "image/png");
  EXPECT_EQ(get("/pictures/q2.png")->body, "generated picture 2");
}

TEST_F(FilesTest, RefusesPathsOutsideTheFoldersAndUnservedKinds) {
  std::ofstream(contentFolder() / "../secret.html") << "secret";
  writeContent(".hidden.html", "hidden");
  // "%2e%2e" is ".." once decoded, so the check has to hold for the decoded path too.
  for (const char* path :
       {"/../secret.html", "/pages/../../secret.html", "/%2e%2e/secret.html", "/.hidden.html",
        "/checkin.json", "/pages//activity.html", "/pages/activity", "/nothing.html"}) {
    auto answer = get(path);
    ASSERT_TRUE(answer) << path;
    EXPECT_EQ(answer->status, 404) << path;
    EXPECT_EQ(answer->body.find("secret"), std::string::npos) << path;
  }
}

// A link may lead elsewhere inside the content folder, never out of it.
TEST_F(FilesTest, ServesALinkOnlyWhenItLeadsToAFileInsideTheFolder) {
  std::ofstream(contentFolder() / "../secret.html") << "secret";
  writeContent("pages/real.html", "inside");
  std::filesystem::create_symlink("real.html", contentFolder() / "pages/alias.html");
  // A link's target is resolved from the folder holding the link, so this one reaches the existing
  // secret.html beside the content folder. The 404 is therefore not due to a dangling link.
  std::filesystem::create_symlink("../../secret.html", contentFolder() / "pages/out.html");
  std::filesystem::create_symlink("/etc/passwd", contentFolder() / "pages/passwd.txt");
  std::filesystem::create_directory_symlink("../..", contentFolder() / "up");
  EXPECT_EQ(get("/pages/alias.html")->body, "inside");
  for (const char* path : {"/pages/out.html", "/pages/passwd.txt", "/up/secret.html"}) {
    auto answer = get(path);
    ASSERT_TRUE(answer) << path;
    EXPECT_EQ(answer->status, 404) << path;
  }
}

}  // namespace
}  // namespace server

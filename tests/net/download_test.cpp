// Downloads into the temporary folder: stored only when whole and of the expected picture,
// otherwise the old file stays as it was.
#include <gtest/gtest.h>

#include <string>

#include "tests/net/loopback_server.h"
#include "tests/net/net_engine.h"
#include "tests/net/png_bytes.h"

namespace nettest {
namespace {

using platform::DownloadRequest;
using platform::Folder;
using platform::PictureSize;

// Wider than high, so the swapped 260 by 520 expectation in the last case tells width from height.
constexpr PictureSize kSheet{520, 260};

// The cases share one engine and one file name. Each starts with the file holding "old", so a
// refused download shows by that text still being there.
TEST(Download, StoresOnlyAWholePictureOfTheExpectedSize) {
  const std::string sheet = pngBytes(520, 260);
  LoopbackServer server;
  server.answer("/sheet.png", sheet, 200, "image/png");
  server.answer("/tiny.png", pngBytes(8, 8), 200, "image/png");
  server.answer("/cut.png", sheet.substr(0, sheet.size() / 2), 200, "image/png");
  server.answer("/page.png", "<html>not a picture</html>", 200, "text/html");
  server.answer("/missing.png", "<html>404</html>", 404, "text/html");
  // 5242880 bytes that are no picture, asked for below with no expected size. The HTML page is
  // stored on those same terms, so failing to be a picture cannot be what refuses this body.
  server.answer("/huge.png", std::string(5 * 1024 * 1024, 'x'), 200, "image/png");
  server.answer("/declares_huge.png", pngDeclaring(30000, 30000), 200, "image/png");
  server.start();
  struct Case {
    const char* path;
    std::optional<PictureSize> expected;
    bool stored;
  };
  const Case cases[] = {
      {"/sheet.png", kSheet, true},
      {"/tiny.png", kSheet, false},
      {"/cut.png", kSheet, false},
      {"/page.png", kSheet, false},
      {"/missing.png", kSheet, false},
      {"/missing.png", std::nullopt, false},
      {"/huge.png", std::nullopt, false},
      {"/page.png", std::nullopt, true},
      {"/declares_huge.png", kSheet, false},
      // The same bytes as a picture checked and stored before: taken, but only for its size.
      {"/sheet.png", kSheet, true},
      {"/sheet.png", kSheet, true},
      {"/sheet.png", PictureSize{260, 520}, false},
  };
  NetEngine net;
  for (const auto& c : cases) {
    // Written anew for each case: a picture stored by one case would otherwise still be there when
    // the next refusal is checked for "old".
    ASSERT_TRUE(net.files().write(Folder::Temporary, "picture.png", "old"));
    auto result = net.fetch(DownloadRequest{
        .url = server.base() + c.path, .fileName = "picture.png", .expectedPicture = c.expected});
    // An empty result means that no completion came within the frame limit, and the lines below
    // dereference it.
    ASSERT_TRUE(result) << c.path;
    EXPECT_EQ(result->ok, c.stored) << c.path << ": " << result->error;
    EXPECT_EQ(result->fileName, "picture.png");
    const auto content = net.files().read(Folder::Temporary, "picture.png");
    ASSERT_TRUE(content) << c.path;
    if (!c.stored) {
      EXPECT_EQ(*content, "old") << c.path;
    }
  }
  // The loop does not compare the bytes of a stored file, so this download checks them against the
  // whole sheet.
  auto stored = net.fetch(DownloadRequest{
      .url = server.base() + "/sheet.png", .fileName = "sheet.png", .expectedPicture = kSheet});
  ASSERT_TRUE(stored && stored->ok);
  EXPECT_EQ(net.files().read(Folder::Temporary, "sheet.png"), sheet);
}

TEST(Download, ANameThatIsNotAPlainFileNameStoresNothing) {
  LoopbackServer server;
  server.answer("/page", "bytes", 200, "text/plain");
  server.start();
  NetEngine net;
  for (const char* name : {"../escaped.txt", "a/b", "", ".."}) {
    auto result = net.fetch(DownloadRequest{.url = server.base() + "/page", .fileName = name});
    ASSERT_TRUE(result) << name;
    EXPECT_FALSE(result->ok) << name;
  }
  // `lastRequest` stays default-constructed until an answered path is asked for, so an empty
  // method shows that the names were refused before a request reached `/page`.
  EXPECT_EQ(server.lastRequest().method, "");
  // "../escaped.txt" taken from the temporary folder would land beside that folder, in its parent.
  EXPECT_FALSE(
      std::filesystem::exists(net.files().folder(Folder::Temporary).parent_path() / "escaped.txt"));
}

TEST(Download, CancelledDownloadsReportNothing) {
  LoopbackServer server;
  server.answer("/sheet.png", pngBytes(520, 260), 200, "image/png");
  server.start();
  NetEngine net;
  platform::Scope scene;
  platform::Scope other;
  int sceneCalls = 0;
  int otherCalls = 0;
  auto download = [&](const platform::Scope& owner, int& calls, const char* name) {
    net.network().download(
        DownloadRequest{.url = server.base() + "/sheet.png", .fileName = name},
        [&calls](const platform::DownloadResult&) { ++calls; }, owner.token());
  };
  download(scene, sceneCalls, "a.png");
  download(scene, sceneCalls, "b.png");
  download(other, otherCalls, "c.png");
  net.network().cancelDownloads(scene.token());
  // No frame has run since the three downloads started, so the cancelling call itself must bring
  // the count from three down to one.
  EXPECT_EQ(net.network().inFlight(), 1u);
  EXPECT_TRUE(net.runUntil([&] { return net.network().inFlight() == 0; }));
  EXPECT_EQ(sceneCalls, 0);
  EXPECT_EQ(otherCalls, 1);

  download(other, otherCalls, "d.png");
  net.network().cancelAllDownloads();
  EXPECT_EQ(net.network().inFlight(), 0u);
  // Five frames give a late completion the chance to arrive; the count staying at 1 shows that
  // d.png reported nothing.
  for (int i = 0; i < 5; ++i) net.frame();
  EXPECT_EQ(otherCalls, 1);
}

}  // namespace
}  // namespace nettest

// The system's permissions: the alert for the kinds the app presents, the host's own prompt for
// the others, one file of answers, and the answer of an older build's file taken over once.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/unit/engine_fixture.h"

namespace {

using platform::Folder;
using platform::PermissionState;
using platform::testing::EngineFixture;

// Checks that the answers to permission requests are kept in one stored file. A kind with a host
// prompt calls that prompt and waits for answer, while another kind raises an alert whose button
// answers it. Further Permissions objects built on the same files then show what was really
// stored. The table starts with an answer in the old file and checks that it is taken over once,
// without replacing a newer one.
constexpr const char* oldFile = "notifications.permission";

TEST(Permissions, AHostPresentedKindWaitsWithoutAnAlertAndSharesTheOneFile) {
  EngineFixture fixture;
  auto& permissions = fixture.engine->permissions();
  platform::Scope owner;
  int panels = 0;
  // Each callback appends, so an early or a second answer would show in the length.
  std::vector<bool> heard;
  fixture.engine->notifications().permission().setPrompt([&panels] { ++panels; });
  fixture.engine->notifications().permission().request(
      [&heard](bool allowed) { heard.push_back(allowed); }, owner.token());
  EXPECT_EQ(panels, 1);
  EXPECT_EQ(fixture.engine->alerts().current(), nullptr) << "the host's panel, not an alert";
  EXPECT_EQ(permissions.state("notifications"), PermissionState::asking);

  permissions.request(
      "microphone", {"麥克風", "聽節目的聲音"}, [](bool) {}, owner.token());
  ASSERT_TRUE(fixture.engine->alerts().pressLabel(platform::Permissions::allowLabel));
  EXPECT_TRUE(heard.empty()) << "answering the microphone leaves the notifications asking";
  ASSERT_TRUE(fixture.engine->notifications().permission().answer(false));
  EXPECT_EQ(heard, std::vector<bool>{false});

  // A separate object did not receive the answers given above, so its states have to come from the
  // stored file.
  platform::Permissions again(fixture.engine->files(), fixture.engine->alerts());
  EXPECT_EQ(again.state("microphone"), PermissionState::granted);
  EXPECT_EQ(again.state("notifications"), PermissionState::denied);
  EXPECT_FALSE(fixture.engine->files().read(Folder::Documents, oldFile, 64));
}

struct OldAnswerCase {
  const char* name;
  std::optional<std::string> kept;  // the one file's content before the start
  std::string old;                  // the older build's file
  PermissionState expected;
};

class OldAnswer : public ::testing::TestWithParam<OldAnswerCase> {};

TEST_P(OldAnswer, IsTakenOverOnceAndItsFileGoes) {
  const OldAnswerCase& c = GetParam();
  EngineFixture fixture;
  auto& files = fixture.engine->files();
  // Both files are in place before first is built, since first plays the app's start.
  if (c.kept) {
    ASSERT_TRUE(files.write(Folder::Documents, "system_permissions.json", *c.kept));
  }
  ASSERT_TRUE(files.write(Folder::Documents, oldFile, c.old));

  platform::Permissions first(files, fixture.engine->alerts());
  EXPECT_EQ(first.state("notifications"), c.expected);
  EXPECT_FALSE(files.read(Folder::Documents, oldFile, 64)) << "read once";
  // The old file is gone by now, so an answer that survives here must have been written to the one
  // file.
  platform::Permissions next(files, fixture.engine->alerts());
  EXPECT_EQ(next.state("notifications"), c.expected) << "kept in the one file";
}

// A newer answer wins: granted in the one file beats denied in the old one. A word that is neither
// answer leaves the kind notAsked, yet the old file is still removed.
INSTANTIATE_TEST_SUITE_P(
    Permissions, OldAnswer,
    ::testing::Values(OldAnswerCase{"Allowed", std::nullopt, "allowed", PermissionState::granted},
                      OldAnswerCase{"Denied", std::nullopt, "denied", PermissionState::denied},
                      OldAnswerCase{"BesideTheMicrophone", R"({"microphone":"granted"})", "denied",
                                    PermissionState::denied},
                      OldAnswerCase{"UnderANewerAnswer", R"({"notifications":"granted"})", "denied",
                                    PermissionState::granted},
                      OldAnswerCase{"Unreadable", std::nullopt, "maybe",
                                    PermissionState::notAsked}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace

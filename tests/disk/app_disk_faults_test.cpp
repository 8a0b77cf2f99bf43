// The app's two picture saves on a disk that fails at any step: the framed photo of the camera
// (written to the documents folder for the share) and the check-in reward picture (added to
// the photo library). The app says saved only when the picture was, stays where it was when it
// was not, and the next save after the fault goes through.
#include <gtest/gtest.h>

#include "camera_fixture.h"
#include "score_fixture.h"
#include "tests/disk/disk_fault_rows.h"

namespace app {
namespace {

using test_support::DiskFault;
using test_support::DiskFaultKind;

class AppDiskFaults : public ::testing::TestWithParam<DiskFaultKind> {};

const platform::Alert* currentAlert(platform::Engine& engine) {
  return engine.alerts().current();
}

TEST_P(AppDiskFaults, TheFramedPhotoGoesToTheShareOnlyOnceItIsWritten) {
  const DiskFaultKind& row = GetParam();
  testing::CameraFixture f;
  f.openCamera();
  {
    DiskFault fault(row, f.documents());
    f.save();
    ASSERT_GT(fault.struck(), 0) << "the fault never struck";
  }
  const platform::PhotoLibrary& library = f.engine().media().photoLibrary();
  if (row.saves) {
    EXPECT_EQ(f.d().currentScene(), "fb_share");
    EXPECT_EQ(library.pictures().size(), 1u);
    return;
  }
  EXPECT_EQ(f.d().currentScene(), "score_camera");
  ASSERT_NE(currentAlert(f.engine()), nullptr);
  EXPECT_EQ(currentAlert(f.engine())->title, "照片儲存失敗");
  EXPECT_TRUE(library.pictures().empty()) << "the library got a photo the share cannot post";

  ASSERT_TRUE(f.d().pressAlert("了解"));
  f.save();
  EXPECT_EQ(f.d().currentScene(), "fb_share");
  EXPECT_EQ(library.pictures().size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(f.documents() / "uploadphoto.jpg"));
}

class RewardPicture : public testing::ScoreFixture {
 public:
  RewardPicture() : ScoreFixture("2014-08-20 10:00:00") {
    parameters().set("checkIn_index", 7.0);
    go("score_checkIn_reward");
  }
  std::size_t pictures() { return engine().media().photoLibrary().pictures().size(); }
  // Presses save and tells the alert's title, closing the alert.
  std::string saveAndRead() {
    if (!d().tap("button_save") || currentAlert(engine()) == nullptr) return "no alert";
    const std::string title = currentAlert(engine())->title;
    d().pressAlert("了解");
    return title;
  }
};

TEST_P(AppDiskFaults, TheRewardPictureIsSaidSavedOnlyWhenTheLibraryHasIt) {
  const DiskFaultKind& row = GetParam();
  RewardPicture f;
  {
    DiskFault fault(row, f.engine().media().photoLibrary().folder());
    EXPECT_EQ(f.saveAndRead(), row.saves ? "照片儲存成功" : "照片儲存失敗");
    ASSERT_GT(fault.struck(), 0) << "the fault never struck";
  }
  EXPECT_EQ(f.pictures(), row.saves ? 1u : 0u);
  EXPECT_EQ(f.saveAndRead(), "照片儲存成功");
  EXPECT_EQ(f.pictures(), row.saves ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(EveryStep, AppDiskFaults,
                         ::testing::ValuesIn(test_support::diskFaultRows()),
                         test_support::RowName());

}  // namespace
}  // namespace app

#include "platform/core/stand_in_camera.h"

#include <algorithm>
#include <system_error>

#include "platform/core/engine.h"

namespace platform {

namespace {

constexpr std::size_t kMaxPhotoBytes = 64 * 1024 * 1024;

bool isPictureName(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".jpg" || extension == ".jpeg" || extension == ".png";
}

}  // namespace

StandInCamera::StandInCamera(Engine& engine, std::filesystem::path source)
    : engine_(engine), source_(std::move(source)) {}

std::vector<std::filesystem::path> StandInCamera::photos() const {
  std::error_code error;
  if (!std::filesystem::is_directory(source_, error)) return {source_};
  std::vector<std::filesystem::path> files;
  std::filesystem::directory_iterator entries(source_, error);
  for (const auto end = std::filesystem::directory_iterator(); !error && entries != end;
       entries.increment(error)) {
    if (isPictureName(entries->path()) && entries->is_regular_file(error))
      files.push_back(entries->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

void StandInCamera::capture(CaptureDone done, Scope::Token owner) {
  std::optional<CameraPhoto> photo;
  const auto files = photos();
  if (files.empty()) {
    engine_.system().log("camera: no picture in " + source_.string());
    if (failure_) failure_("the camera finds no picture in " + source_.string());
  } else {
    const std::filesystem::path& next = files[turn_ % files.size()];
    if (!chooser_ || chooser_(next.filename().string()) == CameraChoice::take) {
      photo = take(next);
      // A picture that cannot be read is passed over, so the folder's others still come.
      ++turn_;
    }
  }
  // A camera answers after its own screen has closed, never inside the call that opened it.
  engine_.events().post([done = std::move(done), owner = std::move(owner), photo] {
    if (alive(owner)) done(photo);
  });
}

std::optional<CameraPhoto> StandInCamera::take(const std::filesystem::path& photo) {
  std::error_code error;
  auto bytes = Files::readFile(std::filesystem::canonical(photo, error), kMaxPhotoBytes);
  auto size = bytes ? engine_.media().decodedSize(*bytes) : std::nullopt;
  if (!size) {
    engine_.system().log("camera: cannot read the picture " + photo.string());
    if (failure_) failure_("the camera cannot read " + photo.filename().string());
    return std::nullopt;
  }
  Files& files = engine_.files();
  // Each photo gets a name of its own, so the picture on screen is never replaced under it;
  // the one before it is shown by no one any more and goes.
  if (taken_ >= 2) files.remove(Folder::Temporary, "camera_photo_" + std::to_string(taken_ - 2));
  std::string name = "camera_photo_" + std::to_string(taken_++);
  if (!files.write(Folder::Temporary, name, *bytes)) {
    engine_.system().log("camera: cannot store the photo");
    return std::nullopt;
  }
  return CameraPhoto{name, static_cast<int>(size->width), static_cast<int>(size->height)};
}

}  // namespace platform

// The camera of the simulator and the headless runs: a configured picture file, or a folder
// whose pictures (PNG and JPEG, in name order) are taken in turn. Nothing configured: the
// device has no camera. A tester may cancel a capture: the chooser is asked each time (the
// simulator shows a dialog; headless flows say beforehand).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/media.h"

namespace platform {

class Engine;

enum class CameraChoice { take, cancel };

class StandInCamera : public Camera {
 public:
  // Given the photo about to be taken (its file name), the tester's choice.
  using Chooser = std::function<CameraChoice(const std::string& photoName)>;

  StandInCamera(Engine& engine, std::filesystem::path source);

  bool present() const override { return !source_.empty(); }
  void capture(CaptureDone done, Scope::Token owner) override;
  void setChooser(Chooser chooser) { chooser_ = std::move(chooser); }
  // Where a capture that finds no picture it can read is told besides the console (the
  // simulator's notice): the app takes it as a cancelled photo and says nothing.
  void onFailure(std::function<void(const std::string& line)> listener) {
    failure_ = std::move(listener);
  }

 private:
  std::vector<std::filesystem::path> photos() const;
  std::optional<CameraPhoto> take(const std::filesystem::path& photo);

  Engine& engine_;
  std::filesystem::path source_;
  Chooser chooser_;
  std::function<void(const std::string&)> failure_;
  std::size_t taken_ = 0;  // photos stored, which names the next one
  std::size_t turn_ = 0;   // the folder's picture the next capture takes
};

}  // namespace platform

// The frame the three daily check-in tasks share: the task layer (background, title banner with
// the info button, three stars, the task picture, the instruction bar, the picture banner) under
// the success panel (the sponsor picture and the OK button); the day's record, test mode, the
// pause of one second after the third gesture, the success step and the automatic return three
// seconds later, and the rules page. A task derives from it and detects its own gesture.
//
// Every timer of a visit belongs to the visit: leaving the screen ends them all, so neither the
// success step nor the return can fire from a screen that was left. The gesture is not armed
// while the success panel covers the screen.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "app/app_scene.h"
#include "app/checkin_table.h"
#include "platform/core/button.h"
#include "platform/core/display.h"

namespace app {

struct TaskLook {
  const char* sheet;        // the task's image sheet: frames 1 and 2 the stars, then its own
  const char* sponsor;      // the success panel's sponsor picture
  const char* instruction;  // the text of the instruction bar
};

class CheckInTaskFrame : public AppScene {
 public:
  static constexpr int gesturesPerDay = 3;
  // The task graphics are drawn at two thirds of their size in the sheet.
  static constexpr double drawScale = 2.0 / 3;

  CheckInTaskFrame(App& app, TaskLook look) : AppScene(app), look_(look) {}

  void create() final;
  void didShow() final;
  void willHide() final;

 protected:
  void aboutToShow() final;

  // Builds the task picture into the task layer (once per scene).
  virtual void buildTask(platform::Group& layer) = 0;
  // Puts the task back to its start (each show).
  virtual void resetTask() = 0;
  // Called when the task is offered: listeners of the task's own go into visit().
  virtual void listen() {}

  // Whether the gesture counts: from the task being offered to the third gesture (or the
  // success step, or leaving).
  bool armed() const { return armed_; }
  void disarm() { armed_ = false; }

  // The `count`-th gesture (1 to 3) was made: its star lights; the third schedules the
  // success step one second later.
  void gestureMade(int count);

  // Owns the timers and tweens of this visit; closed when the screen starts to leave.
  platform::Scope& visit() { return visit_; }
  const std::shared_ptr<const platform::ImageSheet>& sheet() const { return sheet_; }
  // A sprite of the task's sheet at two thirds of the frame's size, centred at (x, y).
  std::shared_ptr<platform::SpriteObject> taskSprite(int frame, double x, double y) const;
  // Half the content height: the centre line the task is laid out around.
  double cy() const;

 private:
  void buildTaskLayer();
  void buildSuccessPanel();
  void buildStars(platform::Group& layer);
  void buildInstruction(platform::Group& layer);
  void offerTask();
  bool askOnlineUnlessTrusted();
  void showPanel();
  void succeed();
  void leave();
  void openRules();
  std::string rulesText();

  TaskLook look_;
  std::shared_ptr<const platform::ImageSheet> sheet_;
  std::shared_ptr<platform::Group> taskLayer_;
  std::shared_ptr<platform::Group> panel_;
  std::array<std::shared_ptr<platform::SpriteObject>, gesturesPerDay> stars_;
  std::shared_ptr<platform::Button> ok_;

  CheckInTable table_;
  int day_ = 0;
  bool armed_ = false;
  platform::Scope visit_;
  platform::TimerHandle return_;
};

}  // namespace app

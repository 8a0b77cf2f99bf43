/*
 * Stacks a form inside a scroll view, where each add step returns the height at which the next one
 * starts, and fills it from the preference store in aboutToShow. The picker wheel is made on the
 * engine and not inserted into the scroll content, so this code moves, shows, hides and removes it
 * by hand. At most one airing box is ticked at a time. The set button turns the wheel's five
 * columns into one text, stores it under the ticked airing's key and leaves the scene.
 */
#include "app/setting/time_setting.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "app/module/mod_colors.h"
#include "app/module/mod_schedule_text.h"
#include "app/module/mod_schedule_week.h"
#include "app/scene_kit.h"
#include "app/schedule_keys.h"

namespace app::setting {

namespace {

struct Airing {
  const char* id;
  const char* caption;
  const char* key;
};

// The same index picks an entry here and its box in airings_, both when the texts are filled in
// and when a time is saved, so the two must keep one order.
constexpr Airing airings[] = {
    {"airing1", "首播時間：", schedule_keys::airingStarts[0]},
    {"airing2", "一重時間：", schedule_keys::airingStarts[1]},
    {"airing3", "二重時間：", schedule_keys::airingStarts[2]},
};

constexpr auto& adBreakKeys = schedule_keys::adBreaks;

constexpr double topMargin = 30;
constexpr double lineHeight = 90;
constexpr double infoHeight = 56;
constexpr double textLeft = 40;
constexpr double gap = 30;

// Seconds as minutes: a whole number without a decimal part, any other with its decimals.
// Text that is no number is shown as it stands.
std::string minutes(const std::string& seconds) {
  char* end = nullptr;
  const double value = std::strtod(seconds.c_str(), &end);
  // Empty text needs its own test, because strtod leaves nothing over and it would show as "0".
  // "90" gives "1.5" and "3600" gives "60".
  if (seconds.empty() || *end != '\0' || !std::isfinite(value)) return seconds;
  char text[32];
  std::snprintf(text, sizeof text, "%.14g", value / 60);
  return text;
}

std::vector<std::string> numbers(int from, int to) {
  std::vector<std::string> values;
  for (int n = from; n <= to; ++n) values.push_back(std::to_string(n));
  return values;
}

}  // namespace

void TimeSetting::create() {
  addBackdrop(app_, view(), "時間設定", [this] { goBack(); });
  scroll_ = addScrollArea(app_, view());
  scroll_->onScroll([this] { placePicker(); });
  double bottom = addAiringBoxes(scroll_->content());
  bottom = addInfoLines(scroll_->content(), bottom);
  bottom = addPicker(bottom + gap);
  const double setY = bottom + gap + 50;
  scroll_->content().insert(wideButton(app_, "button_set", "設定", 320, setY, [this] { onSet(); }));
  scroll_->setScrollHeight(setY + 50 + spaceAfterContent);
}

double TimeSetting::addAiringBoxes(platform::Group& content) {
  // Rows are placed by their centres: the three boxes lie at 75, 165 and 255, and the returned
  // bottom edge is 300.
  double y = topMargin + lineHeight / 2;
  airings_.reserve(std::size(airings));
  for (std::size_t i = 0; i < std::size(airings); ++i, y += lineHeight) {
    airings_.emplace_back(content, TickBox::Spec{.id = airings[i].id,
                                                 .text = airings[i].caption,
                                                 .textSize = 30,
                                                 .x = 70,
                                                 .y = y,
                                                 .onTouch = [this, i] { onAiringTouch(i); }});
  }
  return y - lineHeight / 2;
}

double TimeSetting::addInfoLines(platform::Group& content, double top) {
  auto line = [&](const char* id, double y) {
    auto text = content.insert(label("", 32, textLeft, y, mod_colors::getRGB("zbc_darkbrown")));
    text->id = id;
    text->anchorX = 0;
    text->align = platform::TextAlign::left;
    return text;
  };
  adBreaks_ = line("label_adBreaks", top + infoHeight / 2);
  showLength_ = line("label_showLength", top + infoHeight * 1.5);
  return top + infoHeight * 2;
}

double TimeSetting::addPicker(double top) {
  using platform::TextAlign;
  const int thisYear = static_cast<int>(platform::civilFieldsOf(app_.schedule().taipeiNow()).year);
  // The year column cannot be empty: a clock set to 2010 would end it at 2012, so the maximum
  // leaves the single year 2014.
  std::vector<platform::PickerColumn> columns = {
      {numbers(firstYear, std::max(firstYear, thisYear + yearsAhead)), 0, 100, TextAlign::left},
      {numbers(1, 12), 5, 100, TextAlign::center},
      {numbers(1, 31), 17, 100, TextAlign::center},
      {numbers(0, 23), 0, 100, TextAlign::right},
      {numbers(0, 59), 0, 80, TextAlign::right},
  };
  // The five column widths add up to 480, so this centres the wheel.
  pickerPlace_ = {(app_.engine.content().width - 480) / 2, top};
  picker_ = platform::PickerWheel::create(app_.engine, {}, std::move(columns),
                                          {.font = "Helvetica-Bold", .fontSize = 28});
  picker_->id = "picker";
  placePicker();
  return top + platform::PickerWheel::height;
}

void TimeSetting::placePicker() {
  // Scrolling does not carry the wheel along, so the offset is subtracted here: with a place of
  // 442 and an offset of 100 it stands 342 below the top of the content box.
  const platform::Rect area = scroll_->contentBox();
  picker_->moveTo({area.x + pickerPlace_.x, area.y + pickerPlace_.y - scroll_->scrollOffset()});
}

void TimeSetting::aboutToShow() {
  for (std::size_t i = 0; i < airings_.size(); ++i) {
    airings_[i].setTicked(false);
    airings_[i].label().text =
        airings[i].caption + app_.preference.getString(airings[i].key).value_or("");
  }
  std::string breaks;
  for (const char* key : adBreakKeys) {
    if (!breaks.empty()) breaks += "/";
    breaks += minutes(app_.preference.getString(key).value_or(""));
  }
  adBreaks_->text = "廣告時間：" + breaks + "    mins";
  showLength_->text = "節目時間：" +
                      minutes(app_.preference.getString(schedule_keys::showLength).value_or("")) +
                      "mins";
  placePicker();
  picker_->visible = true;
}

void TimeSetting::willHide() {
  picker_->visible = false;
}

void TimeSetting::destroy() {
  picker_->removeSelf();
}

void TimeSetting::onAiringTouch(std::size_t index) {
  app_.sounds.play("buttonClick");
  // Read before all boxes are cleared; afterwards the touched box would look unticked and a second
  // touch could not clear it.
  const bool tick = !airings_[index].ticked();
  for (TickBox& box : airings_) box.setTicked(false);
  airings_[index].setTicked(tick);
}

void TimeSetting::onSet() {
  app_.sounds.play("buttonClick");
  std::int64_t fields[5];
  // The index follows the column order of addPicker: year, month, day, hour, minute.
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    fields[i] = std::atoll(picker_->value(i).c_str());
  }
  const std::optional<std::string> text =
      mod_schedule::writeTime(fields[0], fields[1], fields[2], fields[3], fields[4]);
  std::map<std::string, StoredValue> changes;
  for (std::size_t i = 0; i < airings_.size(); ++i) {
    // Without a tick, or when writeTime gives no text, the map stays empty: nothing is stored, but
    // the scene is still left.
    if (airings_[i].ticked() && text) changes[airings[i].key] = *text;
  }
  // A time set here holds over the week the server announces, until handed back.
  if (!changes.empty()) {
    changes[mod_schedule::scheduleByEditorKey] = true;
    app_.preference.save(changes);
  }
  app_.gotoScene(app_.global_back_sence);
}

}  // namespace app::setting

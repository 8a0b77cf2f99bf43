// The hostile-server table's paths and faults, and the outcome each pair owes.
#include "hostile_server_rows.h"

#include "platform/core/sharing.h"

namespace app::testing::hostile {
namespace {

using server::FaultKind;

bool badgeShown(platform::headless::Driver& d) {
  auto badge = d.find("news_badge");
  return badge && badge->effectivelyVisible();
}

constexpr const char* kNetworkError = "Network error!";

const Route kRoutes[] = {
    {"DataVersions", "/app/dataversion/list", Screen::home, Reader::json, Outcome::nothingOffered,
     badgeShown, kNetworkError},
    {"QuizEvent", "/app/checkIn/content", Screen::home, Reader::json, Outcome::nothingOffered,
     checkInOn, kNetworkError},
    {"ThemeActivity", "/app/activity/list", Screen::home, Reader::json, Outcome::nothingOffered,
     activityShown, kNetworkError},
    {"ActivityPicture", "/pictures/activity.png", Screen::home, Reader::picture, Outcome::failed,
     activityShown},
    // "{}" is the answer of a page type without a banner.
    {"AdPage", "/app/ad/page", Screen::home, Reader::json, Outcome::asUsual, nullptr,
     kNetworkError},
    {"BannerPage", "/banners/index.html", Screen::home, Reader::page},
    {"DeviceSave", "/app/device/save", Screen::home, Reader::unread, Outcome::asUsual, nullptr,
     kNetworkError},
    {"PushRegister", "/standin/push/register", Screen::home, Reader::json, Outcome::failed, nullptr,
     "Push registration failed"},
    {"PushPoll", "/standin/push/poll", Screen::home, Reader::json},
    {"Analytics", "/standin/analytics/event", Screen::home, Reader::unread},
    {"VideoLevel1", "/app/video/first/list", Screen::videoLevel1, Reader::list},
    {"VideoLevel2", "/app/video/second/list", Screen::videoLevel2, Reader::list},
    {"VideoLevel3", "/app/video/third/list", Screen::videoLevel3, Reader::list},
    {"Thumbnail1", "/pictures/video_1.png", Screen::videoLevel1, Reader::picture},
    {"Thumbnail2", "/pictures/video_11.png", Screen::videoLevel2, Reader::picture},
    {"Thumbnail3", "/pictures/video_11_1.png", Screen::videoLevel3, Reader::picture},
    {"QuizPicture", "/pictures/quiz_2.png", Screen::quiz, Reader::picture},
    {"LotterySend", "/app/gift/save", Screen::lotteryForm, Reader::json},
    {"NewsList", "/news/list", Screen::newsPage, Reader::page},
    {"ActivityWebPage", "/pages/activity.html", Screen::activityPage, Reader::page},
    {"VideoWebPage", "/videos/11_1.html", Screen::videoPage, Reader::page},
    {"ShareLogin", "/standin/share/login", Screen::share, Reader::json},
    {"SharePhoto", "/standin/share/photos", Screen::share, Reader::photoPost, Outcome::noPostId,
     nullptr, "", platform::Sharing::kPhotoPostTimeout},
};

// Every kind the stand-in has, and both texts a JSON reader must tell apart from its answer.
// The delay stays under the time the headless frame barrier waits for a quiet transfer, and
// the drip sends its bytes without a pause, so both answers arrive at the same virtual moment
// on every run: slow and piecemeal, but whole. The drip hits the path's first request only:
// a picture sent a byte at a time takes seconds of real time, and the home screen asks for
// its picture every 4 seconds.
const FaultRow kFaults[] = {
    {"Delay", {.kind = FaultKind::delay, .milliseconds = 100}},
    {"Drip", {.kind = FaultKind::drip, .milliseconds = 0, .count = 1}},
    {"Stall", {.kind = FaultKind::stall}},
    {"HtmlErrorPage", {.kind = FaultKind::htmlError}},
    {"MalformedJson", {.kind = FaultKind::malformedJson}},
    {"Oversized", {.kind = FaultKind::oversized}},
    {"BrokenOff", {.kind = FaultKind::brokenOff}},
    {"EmptyArrayText", {.kind = FaultKind::text, .text = "[]"}},
    {"EmptyObjectText", {.kind = FaultKind::text, .text = "{}"}},
    // The same stand-in under another name: a redirect the app follows is answered.
    {"RedirectElsewhere", {.kind = FaultKind::redirect, .status = 307, .text = "localhost"}},
};

// An answer that arrives but is not the path's: an error page, a cut answer, a text.
Outcome wrongText(const Route& route, const server::Fault& fault) {
  const bool emptyObject = fault.kind == FaultKind::text && fault.text == "{}";
  switch (route.reader) {
    case Reader::page:
    case Reader::unread:
      return Outcome::asUsual;
    case Reader::list:
      return fault.kind == FaultKind::text && fault.text == "[]" ? Outcome::emptyList
                                                                 : Outcome::failed;
    case Reader::photoPost:
      return Outcome::noPostId;
    case Reader::json:
      return emptyObject ? route.emptyObject : Outcome::failed;
    case Reader::picture:
      return Outcome::failed;
  }
  return Outcome::failed;
}

}  // namespace

bool checkInOn(platform::headless::Driver& d) {
  auto button = d.find("button_checkIn");
  return button && static_cast<platform::SpriteObject&>(*button).frame == 1;
}

bool activityShown(platform::headless::Driver& d) {
  return d.find("button_secret_game") != nullptr;
}

void PrintTo(const Route& route, std::ostream* out) {
  *out << route.path;
}

void PrintTo(const FaultRow& fault, std::ostream* out) {
  *out << fault.name;
}

std::span<const Route> routes() {
  return kRoutes;
}

std::span<const FaultRow> faultRows() {
  return kFaults;
}

Outcome expected(const Route& route, const server::Fault& fault) {
  switch (fault.kind) {
    case FaultKind::delay:
    case FaultKind::drip:
      return Outcome::asUsual;
    case FaultKind::stall:
    case FaultKind::oversized:
    case FaultKind::brokenOff:
      return route.reader == Reader::page ? Outcome::asUsual : Outcome::failed;
    case FaultKind::redirect:
      // Only pictures and pages go to another server; the channel's answers and posts refuse.
      return route.reader == Reader::page || route.reader == Reader::picture ? Outcome::asUsual
                                                                             : Outcome::failed;
    default:
      return wrongText(route, fault);
  }
}

}  // namespace app::testing::hostile

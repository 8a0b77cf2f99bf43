// The fixed paths the app asks the stand-in for: one list for the routes that answer them and
// for the fault control, which refuses a path that differs from one of them in case alone.
#pragma once

#include <array>

namespace server::app_paths {

inline constexpr const char* dataVersion = "/app/dataversion/list";
inline constexpr const char* checkIn = "/app/checkIn/content";
inline constexpr const char* activity = "/app/activity/list";
inline constexpr const char* ad = "/app/ad/page";
inline constexpr const char* videoFirst = "/app/video/first/list";
inline constexpr const char* videoSecond = "/app/video/second/list";
inline constexpr const char* videoThird = "/app/video/third/list";
inline constexpr const char* giftSave = "/app/gift/save";
inline constexpr const char* deviceSave = "/app/device/save";
inline constexpr const char* newsList = "/news/list";
inline constexpr const char* pushRegister = "/standin/push/register";
inline constexpr const char* pushPoll = "/standin/push/poll";
inline constexpr const char* analyticsEvent = "/standin/analytics/event";
inline constexpr const char* shareLogin = "/standin/share/login";
inline constexpr const char* sharePhotos = "/standin/share/photos";

inline constexpr std::array all{dataVersion,  checkIn,    activity,       ad,         videoFirst,
                                videoSecond,  videoThird, giftSave,       deviceSave, newsList,
                                pushRegister, pushPoll,   analyticsEvent, shareLogin, sharePhotos};

}  // namespace server::app_paths

/*
 * Keeps the home scene and the stored preferences in step with the server. Each round sends three
 * independent requests, and their answers may arrive in any order; an empty answer changes
 * nothing. Answers are mostly written to the preferences first, where other scenes and later
 * rounds read them, and then shown through MainMenu's setters. Since an answer can arrive after
 * the player has left, the banner retry and the activity button are guarded by onHome().
 */
#include "app/main_menu_sync.h"

#include "app/app.h"
#include "app/main_menu.h"
#include "app/module/mod_season.h"
#include "app/stored_value_number.h"

namespace app {

MainMenuSync::MainMenuSync(App& app, MainMenu& menu)
    : app_(app), menu_(menu), link_(app.engine, app.preference, app.clock) {}

bool MainMenuSync::onHome() const {
  return app_.currentScene() == "main_menu";
}

void MainMenuSync::runAll() {
  link_.dataVersions(scope_.token(), [this](const auto& versions) {
    if (versions) onDataVersions(*versions);
  });
  link_.quizContent(scope_.token(), [this](const auto& content) {
    if (content) onQuizContent(*content);
  });
  link_.themeActivity(scope_.token(), [this](const auto& content) {
    if (content && content->activity) onThemeActivity(*content->activity);
  });
}

void MainMenuSync::onDataVersions(const server_link::DataVersions& versions) {
  // Everything this answer changes is gathered here and written by one save, in the order added,
  // with any schedule entries last.
  Preference::Ordered changes{{"testMode", versions.testMode}};
  if (versions.activityVersion) changes.emplace_back("activity_version", *versions.activityVersion);
  if (versions.newsVersion) changes.emplace_back("server_news_version", *versions.newsVersion);
  if (versions.schedule) takeAnnouncedSchedule(*versions.schedule, changes);
  app_.preference.saveInOrder(changes);
  const auto local = app_.preference.getValue("local_news_version");
  // The versions are compared for equality, not order: with 12 from the server, a stored 11, a
  // stored 13 or nothing stored shows the badge, and a stored 12 hides it. No server version hides
  // it as well.
  menu_.showNewsBadge(versions.newsVersion && (!local || !(*local == *versions.newsVersion)));
  // The server answers again (it may have started after the app): a banner whose request
  // failed comes with this sync, not only at the next visit of the home screen.
  if (app_.adBanner && onHome()) app_.adBanner->retryFailed();
}

void MainMenuSync::takeAnnouncedSchedule(const server_link::AnnouncedSchedule& announced,
                                         Preference::Ordered& changes) {
  if (!announced.week) {
    app_.engine.system().log("Schedule from the server ignored: " + announced.problem);
    return;
  }
  // A schedule the tester set in the schedule editor holds until the data reset or until the
  // tester hands the schedule back to the server.
  if (app_.preference.getBool(mod_schedule::scheduleByEditorKey).value_or(false)) return;
  const Preference::Ordered week = mod_season::takeWeek(app_.preference, *announced.week);
  changes.insert(changes.end(), week.begin(), week.end());
}

void MainMenuSync::onQuizContent(const server_link::QuizContent& content) {
  if (content.notice) {
    // Stored even when there is no event, because the alert of the switched-off check-in button
    // shows these two texts.
    app_.preference.save(
        {{"next_time_title", content.notice->title}, {"next_time_text", content.notice->message}});
  }
  if (!content.event) {
    menu_.setCheckInOn(false);
    return;
  }
  const server_link::QuizEvent& event = *content.event;
  app_.preference.save({{"checkIn_name", event.name},
                        {"checkIn_descrip", event.description},
                        {"checkIn_answer", event.answer},
                        {"checkIn_image1", event.images[0]},
                        {"checkIn_image2", event.images[1]},
                        {"checkIn_image3", event.images[2]},
                        {"checkIn_image4", event.images[3]}});
  const auto now = app_.schedule().taipeiNow();
  // The start is included and the end is not: an event from 1000 to 2000 is off at 999, on at 1000
  // and 1999, and off at 2000.
  if (event.start > now || event.end <= now) {
    menu_.setCheckInOn(false);
    return;
  }
  const StoredValue opening(static_cast<double>(event.start));
  const auto storedId = app_.preference.getValue("checkIn_id");
  // The start time serves as the event's identity. A new one switches check-in on; the same one
  // leaves the flag alone, so a flag cleared elsewhere stays cleared through later rounds.
  if (!storedId || !(*storedId == opening)) {
    app_.preference.save({{"checkIn_id", opening}, {"checkIn_activity_enable", true}});
  }
  menu_.setCheckInOn(app_.preference.getBool("checkIn_activity_enable").value_or(false));
}

void MainMenuSync::onThemeActivity(const server_link::ThemeActivity& activity) {
  app_.preference.save({{"activity_name", activity.name}, {"activity_url", activity.url}});
  // Only a text can be an address to download the button's picture from.
  if (!activity.image.isString()) return;
  const StoredValue version =
      app_.preference.getValue("activity_version").value_or(StoredValue(0.0));
  link_.downloadActivityPicture(
      version, activity.image.string(), scope_.token(),
      [this, name = valueText(activity.name)](const platform::DownloadResult& result) {
        if (result.ok && onHome()) menu_.showActivityButton(result.fileName, name);
      });
}

}  // namespace app

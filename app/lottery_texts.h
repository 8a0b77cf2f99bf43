// The two long texts of the lottery entry forms, shown on the rules page: the statement on the
// use of personal data and the activity regulations. The organiser's name, web site and
// customer-service telephone are build settings.
#pragma once

#include <string>

#include "app/build_settings.h"

namespace app::lottery_texts {

std::string privacyStatement(const BuildSettings& settings);
std::string activityRegulations(const BuildSettings& settings);

}  // namespace app::lottery_texts

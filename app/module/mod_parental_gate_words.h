// Numbers written in Chinese words, as the parental gate asks them: an adult reads "三百零五"
// at once and writes 305; a child who cannot read yet has nothing to go by.
#pragma once

#include <string>

namespace app::mod_parental_gate {

// 100 to 999 in Traditional Chinese words, such as "四百七十二", "三百零五" or "九百一十".
std::string chineseWords(int number);

}  // namespace app::mod_parental_gate

// A number handed from one scene to the next, read as a whole number inside a range. The
// value may come from a flow or a stored answer, so NaN, infinities and values far past an
// int are possible, and a plain cast of those is undefined. A value outside the range is
// held to its nearer end, a fraction is dropped, and a value that is no number gives the
// fallback.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/scenes.h"

namespace app {

struct WholeRange {
  int low;
  int high;
  int fallback;
};

inline int wholeNumber(double value, WholeRange range) {
  if (std::isnan(value)) return range.fallback;
  const double held =
      std::clamp(value, static_cast<double>(range.low), static_cast<double>(range.high));
  return static_cast<int>(held);
}

inline int wholeParameter(const platform::SceneParameters& parameters, const std::string& name,
                          WholeRange range) {
  return wholeNumber(parameters.getNumber(name, range.fallback), range);
}

}  // namespace app

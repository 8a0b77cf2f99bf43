// The promises each fuzz target checks on any bytes, shared by the libFuzzer targets and the
// corpus regression test of the normal run. Each returns false when a promise is broken;
// a crash or a sanitizer report is a broken promise too.
#pragma once

#include <string_view>

namespace fuzzing {

// The store's file reader: whatever it reads writes and reads back to the same file.
bool storedValueRoundTrips(std::string_view file);

// The schedule's time texts: a time read writes and reads back to the same moment, labels
// are made for every moment read, and a length of seconds reads back from its digits.
bool timeTextsHold(std::string_view text);

// The flow file reader: a flow of any text runs to a clear outcome on a bare headless app.
bool flowRunsToAnOutcome(std::string_view text);

// The form encoder: fields cut from the bytes encode to the safe characters only and decode
// back to the same fields.
bool formEncodingRoundTrips(std::string_view bytes);

// The web view's layout: any page is refused or laid out, painted and asked for its links.
bool webPageLaysOut(std::string_view html);

// The picture decoder: any bytes give nothing or a picture of the size their header declares,
// premultiplied; a PNG that the download check passes decodes, and one that cairo's own
// reader reads gives the same pixels.
bool pictureDecodes(std::string_view bytes);

// The microphone's WAV reader (a tester's file): nothing, or finite samples within -1..1, no
// more than the bytes hold.
bool wavReadsOrRefuses(std::string_view bytes);

}  // namespace fuzzing

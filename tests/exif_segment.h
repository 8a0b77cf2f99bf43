// A JPEG with the Exif orientation a phone's camera writes: the picture's bytes with an APP1
// segment, holding just the orientation entry, right after the start marker.
#pragma once

#include <string>

namespace exif_test {

inline std::string withOrientation(const std::string& jpeg, int orientation) {
  const std::string tiff = std::string("MM\0*\0\0\0\x08", 8) +  // big-endian, directory at 8
                           std::string("\0\x01", 2) +           // one entry
                           std::string("\x01\x12\0\x03\0\0\0\x01", 8) +  // orientation, 1 short
                           std::string{'\0', static_cast<char>(orientation), '\0', '\0'} +
                           std::string("\0\0\0\0", 4);  // no next directory
  const std::string body = std::string("Exif\0\0", 6) + tiff;
  const std::size_t length = body.size() + 2;
  return jpeg.substr(0, 2) + "\xff\xe1" + static_cast<char>(length >> 8) +
         static_cast<char>(length & 0xff) + body + jpeg.substr(2);
}

}  // namespace exif_test

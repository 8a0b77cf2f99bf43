#include "platform/core/picture_header.h"

namespace platform {

namespace {

constexpr std::string_view pngSignature{"\x89PNG\r\n\x1a\n", 8};

long bigEndian(std::string_view bytes, std::size_t at, std::size_t count) {
  long value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

std::optional<PictureHeader> pngHeader(std::string_view bytes) {
  // The first chunk is IHDR: its width and height follow the signature and the chunk header.
  if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
  return PictureHeader{PictureFormat::png, bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4)};
}

// The start-of-frame markers that carry the size: C0..CF but DHT (C4), JPG (C8) and DAC (CC).
bool isStartOfFrame(unsigned char marker) {
  return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

unsigned char byteAt(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

// Where the next marker's 0xff stands, found as libjpeg finds it, so that both read the same
// frame: other bytes, fill bytes and a 0xff followed by 0 are passed over.
std::size_t nextMarker(std::string_view bytes, std::size_t at) {
  while (at + 1 < bytes.size()) {
    if (byteAt(bytes, at) != 0xff || byteAt(bytes, at + 1) == 0xff) {
      ++at;
    } else if (byteAt(bytes, at + 1) == 0) {
      at += 2;
    } else {
      return at;
    }
  }
  return bytes.size();
}

std::optional<PictureHeader> jpegHeader(std::string_view bytes) {
  std::size_t at = 2;  // after the start-of-image marker
  while ((at = nextMarker(bytes, at)) + 4 <= bytes.size()) {
    const unsigned char marker = byteAt(bytes, at + 1);
    // Markers without a length: TEM and the restart markers.
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
      at += 2;
      continue;
    }
    if (marker == 0xd9 || marker == 0xda) return std::nullopt;  // image end or data, no frame
    const auto length = static_cast<std::size_t>(bigEndian(bytes, at + 2, 2));
    if (length < 2) return std::nullopt;
    if (isStartOfFrame(marker)) {
      if (length < 7 || at + 9 > bytes.size()) return std::nullopt;
      return PictureHeader{PictureFormat::jpeg, bigEndian(bytes, at + 7, 2),
                           bigEndian(bytes, at + 5, 2)};
    }
    at += 2 + length;
  }
  return std::nullopt;
}

}  // namespace

bool pngChunksWhole(std::string_view bytes) {
  std::size_t at = pngSignature.size();
  while (at + 8 <= bytes.size()) {  // a chunk's length and type
    const auto length = static_cast<std::size_t>(bigEndian(bytes, at, 4));
    const std::size_t left = bytes.size() - at - 8;
    if (length > left || left - length < 4) return false;  // its data and CRC
    if (bytes.substr(at + 4, 4) == "IEND") return true;
    at += 12 + length;
  }
  return true;
}

std::optional<PictureHeader> readPictureHeader(std::string_view bytes) {
  if (bytes.substr(0, pngSignature.size()) == pngSignature) return pngHeader(bytes);
  if (bytes.size() > 3 && bytes.substr(0, 3) == "\xff\xd8\xff") return jpegHeader(bytes);
  return std::nullopt;
}

}  // namespace platform

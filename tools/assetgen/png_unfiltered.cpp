#include "tools/assetgen/png_unfiltered.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace art {

namespace {

struct File {
  File(const std::string& path, const char* mode) : handle(std::fopen(path.c_str(), mode)) {}
  ~File() {
    if (handle != nullptr) std::fclose(handle);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  std::FILE* handle;
};

struct Picture {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int depth = 0;
  int colourType = 0;
  std::vector<png_byte> rows;
  std::size_t rowBytes = 0;
  std::vector<png_bytep> rowStarts;  // into `rows`, for libpng's reader
};

// The rows as stored, without any transformation (libpng only undoes the filters).
bool readRows(const std::string& path, Picture& picture) {
  File in(path, "rb");
  if (in.handle == nullptr) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  const auto fail = [&] {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  };
  if (info == nullptr) return fail();
  if (setjmp(png_jmpbuf(png)) != 0) return fail();
  png_init_io(png, in.handle);
  png_read_info(png, info);
  int interlace = 0;
  png_get_IHDR(png, info, &picture.width, &picture.height, &picture.depth, &picture.colourType,
               &interlace, nullptr, nullptr);
  if (interlace != PNG_INTERLACE_NONE) png_error(png, "interlaced");
  picture.rowBytes = png_get_rowbytes(png, info);
  picture.rows.resize(picture.rowBytes * picture.height);
  // No object of this frame may be made after setjmp: a corrupt row jumps back over it.
  picture.rowStarts.resize(picture.height);
  for (png_uint_32 y = 0; y < picture.height; ++y) {
    picture.rowStarts[y] = &picture.rows[y * picture.rowBytes];
  }
  png_read_image(png, picture.rowStarts.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

bool writeRows(const std::string& path, Picture& picture) {
  File out(path, "wb");
  if (out.handle == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  const auto fail = [&] {
    png_destroy_write_struct(&png, &info);
    return false;
  };
  if (info == nullptr) return fail();
  if (setjmp(png_jmpbuf(png)) != 0) return fail();
  png_init_io(png, out.handle);
  png_set_IHDR(png, info, picture.width, picture.height, picture.depth, picture.colourType,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  // Quick to inflate: the strongest level saves a fifth of the bytes and costs half again
  // the decoding time of the app's flat-coloured art.
  png_set_compression_level(png, 3);
  png_write_info(png, info);
  for (png_uint_32 y = 0; y < picture.height; ++y) {
    png_write_row(png, &picture.rows[y * picture.rowBytes]);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return std::fflush(out.handle) == 0;
}

}  // namespace

bool writeUnfiltered(const std::string& from, const std::string& to) {
  Picture picture;
  return readRows(from, picture) && writeRows(to, picture);
}

}  // namespace art

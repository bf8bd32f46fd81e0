// SPDX-License-Identifier: MIT
#include "content/pngwriter.h"

#include <png.h>

#include <csetjmp>

namespace quillvane::content {

namespace {

void appendToBuffer(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<QByteArray*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

void noFlush(png_structp) {}

// libpng reports errors by longjmp to the setjmp in encode(); warnings
// (none are expected for what is written here) are not worth a word.
void ignoreWarning(png_structp, png_const_charp) {}

// Everything with a destructor lives in the caller, so the longjmp that
// ends a failed write skips no C++ object's clean-up.
bool encode(const std::vector<png_bytep>& rows, int width, int height, QByteArray& out)
{
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, ignoreWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, &out, appendToBuffer, noFlush);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

QByteArray encodePng(const std::vector<quint32>& pixels, int width, int height)
{
    if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * size_t(height))
        return QByteArray();
    std::vector<png_byte> rgb(static_cast<size_t>(width) * size_t(height) * 3);
    for (size_t i = 0; i < size_t(width) * size_t(height); ++i) {
        rgb[i * 3] = png_byte(pixels[i] >> 16);
        rgb[i * 3 + 1] = png_byte(pixels[i] >> 8);
        rgb[i * 3 + 2] = png_byte(pixels[i]);
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[size_t(y)] = rgb.data() + size_t(y) * size_t(width) * 3;
    QByteArray out;
    if (!encode(rows, width, height, out))
        return QByteArray();
    return out;
}

} // namespace quillvane::content

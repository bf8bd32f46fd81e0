// SPDX-License-Identifier: MIT
#include "content/pngreader.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace quillvane::content {

namespace {

struct Source {
    const QByteArray* bytes = nullptr;
    qsizetype at = 0;
};

void readFromBuffer(png_structp png, png_bytep data, png_size_t length)
{
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (length > size_t(source->bytes->size() - source->at))
        png_error(png, "cut short");
    std::memcpy(data, source->bytes->constData() + source->at, length);
    source->at += qsizetype(length);
}

void ignoreWarning(png_structp, png_const_charp) {}

// libpng's errors end the read (by longjmp to decode()'s setjmp) without a
// word on standard error: a damaged cache file is only a miss.
[[noreturn]] void quietError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

quint32 bigEndian(const QByteArray& bytes, qsizetype at)
{
    return quint32(uchar(bytes[at])) << 24 | quint32(uchar(bytes[at + 1])) << 16 |
           quint32(uchar(bytes[at + 2])) << 8 | quint32(uchar(bytes[at + 3]));
}

// Whether every chunk up to IEND lies within the bytes. Checked before
// libpng sees them, since libpng sizes a chunk's buffer by the length the
// chunk declares: no chunk then asks for more memory than the file holds.
bool chunksWithin(const QByteArray& bytes)
{
    qsizetype at = 8;
    while (at + 12 <= bytes.size()) {
        const quint32 length = bigEndian(bytes, at);
        if (length > quint32(bytes.size() - at - 12))
            return false;
        if (bytes.mid(at + 4, 4) == QByteArrayLiteral("IEND"))
            return true;
        at += 12 + qsizetype(length);
    }
    return false;
}

size_t channelsOf(PngAlpha alpha)
{
    return alpha == PngAlpha::Kept ? 4 : 3;
}

// Everything with a destructor lives in the caller, so the longjmp that
// ends a failed read skips no C++ object's clean-up. `rows` is filled
// once the header is known to be within bounds.
bool decode(Source& source, int maxSide, PngAlpha alpha, std::vector<png_byte>& rows,
            std::vector<png_bytep>& rowPointers, PngFile& out)
{
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, ignoreWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, readFromBuffer);
    // Bounds before anything is read: the sides, how many ancillary chunks
    // are kept and how large any one chunk may be.
    png_set_user_limits(png, png_uint_32(maxSide), png_uint_32(maxSide));
    png_set_chunk_cache_max(png, 64);
    png_set_chunk_malloc_max(png, 1 << 20);
    // Compressed chunks are passed over unread: what they would inflate to
    // is bounded by nothing in the file.
    static const png_byte compressed[] = "zTXt\0iTXt\0iCCP";
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, compressed, 3);
    // A bad CRC is an error in every chunk, critical or not.
    png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    png_read_info(png, info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, nullptr, nullptr, nullptr);
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (alpha == PngAlpha::Kept)
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER); // opaque where the file has none
    else
        png_set_strip_alpha(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const size_t stride = png_get_rowbytes(png, info);
    if (stride != size_t(width) * channelsOf(alpha))
        png_error(png, "unexpected row layout");
    rows.resize(stride * height);
    rowPointers.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rowPointers[y] = rows.data() + size_t(y) * stride;
    png_read_image(png, rowPointers.data());
    png_read_end(png, info);
    png_textp texts = nullptr;
    const int count = png_get_text(png, info, &texts, nullptr);
    for (int i = 0; i < count; ++i) {
        if (texts[i].compression != PNG_TEXT_COMPRESSION_NONE)
            continue; // only tEXt chunks are taken
        out.texts.emplace_back(QByteArray(texts[i].key),
                               QByteArray(texts[i].text, qsizetype(texts[i].text_length)));
    }
    out.picture.width = int(width);
    out.picture.height = int(height);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace

std::optional<PngFile> decodePng(const QByteArray& bytes, int maxSide, PngAlpha alpha)
{
    if (maxSide <= 0 || bytes.size() < 8 ||
        png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.constData()), 0, 8) != 0 ||
        !chunksWithin(bytes))
        return std::nullopt;
    Source source{&bytes, 0};
    std::vector<png_byte> rows;
    std::vector<png_bytep> rowPointers;
    PngFile file;
    if (!decode(source, maxSide, alpha, rows, rowPointers, file))
        return std::nullopt;
    const size_t count = size_t(file.picture.width) * size_t(file.picture.height);
    const size_t n = channelsOf(alpha);
    file.picture.pixels.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const png_byte* p = rows.data() + i * n;
        const quint32 a = alpha == PngAlpha::Kept ? p[3] : 0xFF;
        file.picture.pixels[i] = a << 24 | quint32(p[0]) << 16 | quint32(p[1]) << 8 | p[2];
    }
    return file;
}

QByteArray pngText(const PngFile& file, const QByteArray& keyword)
{
    for (const auto& t : file.texts)
        if (t.first == keyword)
            return t.second;
    return QByteArray();
}

} // namespace quillvane::content

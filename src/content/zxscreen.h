// SPDX-License-Identifier: MIT
#pragma once
// The Spectrum's screen memory (6912 bytes at 16384) as the picture it shows.
//
// 6144 bytes of bitmap, 32 bytes a pixel row, laid out in three thirds of 64
// rows; inside a third the rows go pixel row 0 of all eight character rows,
// then pixel row 1 of all eight, and so on. Pixel (x, y) is bit 7 - x % 8 of
// byte 2048 * (y / 64) + 256 * (y % 8) + 32 * ((y / 8) % 8) + x / 8; a set
// bit shows INK, a clear one PAPER. Then 768 attribute bytes, one per 8x8
// cell, row by row: bits 0-2 INK, 3-5 PAPER, 6 BRIGHT, 7 FLASH. FLASH cells
// swap INK and PAPER every 16 frames; the caller picks the phase.
//
// Colour numbers are G R B bits (1 blue, 2 red, 4 green); each component is
// 0 or 0xD7, or 0xFF when BRIGHT. Black stays black.

#include <QByteArray>
#include <QtGlobal>

#include <vector>

namespace quillvane::content {

namespace screen {
constexpr int Width = 256;
constexpr int Height = 192;
constexpr int BitmapSize = 6144;
constexpr int AttributeSize = 768;
constexpr int Size = BitmapSize + AttributeSize; // 6912
constexpr int MaxZoom = 4;
} // namespace screen

// The colour 0xFFRRGGBB of Spectrum colour `index` (0-7).
quint32 spectrumColour(int index, bool bright);

// The 256x192 picture, row-major, 0xFFRRGGBB per pixel, from the first
// 6912 bytes of `data`; missing bytes count as zero (black). With
// `flashInverted`, FLASH cells show their other phase (INK and PAPER
// swapped); without it they show as stored.
std::vector<quint32> decodeScreen(const QByteArray& data, bool flashInverted);

// True when some attribute byte among the first 6912 bytes has FLASH set,
// i.e. the two phases differ in the attributes (a cell may still look the
// same in both when its INK and PAPER are equal or its pixels uniform).
bool screenHasFlash(const QByteArray& data);

// `pixels` (width x height, row-major) enlarged `zoom` times (clamped to
// 1..screen::MaxZoom), each pixel becoming a zoom x zoom square.
std::vector<quint32> scalePixels(const std::vector<quint32>& pixels, int width, int height,
                                 int zoom);

// A decoded 256x192 screen enlarged `zoom` times.
std::vector<quint32> scaleScreen(const std::vector<quint32>& pixels, int zoom);

} // namespace quillvane::content

#pragma once
// The image file codecs. Decoders read an image from the start of an open file (TIFF from a path)
// and raise "Failed to load" for anything they cannot read; encoders write the source's pixels
// and raise "Failed to save bitmap" when writing fails.
//
// Loaded images keep their pixel format where the library has it: RGB24 for colour without
// alpha, ARGB32 (PARGB32 for TIFF, whose reader delivers premultiplied colour) for colour with
// alpha, RGB32 for 32-bit BMP without an alpha mask, Indexed8 or Indexed1 with a palette for
// palette, grey and black-and-white images (grey ones with a grey-ramp palette).

#include <cstdio>
#include <filesystem>

#include "codecs/image_data.h"
#include "graphics/bitmap_source.h"

namespace Graphics {

ImageData DecodePng(std::FILE* file);
ImageData DecodeJpeg(std::FILE* file);
ImageData DecodeGif(std::FILE* file);
ImageData DecodeBmp(std::FILE* file);
// The image at `page` (from 0), with the resolution the file states for it.
ImageData DecodeTiff(const std::filesystem::path& path, int page = 0);
// The number of images in the file; 0 when it cannot be read.
int CountTiffImages(const std::filesystem::path& path);

void EncodePng(const BitmapSource& source, std::FILE* file);
// Baseline JPEG of quality 75: grey for the grey and alpha formats, colour for the others.
void EncodeJpeg(const BitmapSource& source, std::FILE* file);
// Colour images are reduced to the 216 colours of the 6 x 6 x 6 cube; pixels whose alpha is below
// 128 become the transparent entry.
void EncodeGif(const BitmapSource& source, std::FILE* file);
void EncodeBmp(const BitmapSource& source, std::FILE* file);
void EncodeTiff(const BitmapSource& source, const std::filesystem::path& path);

}  // namespace Graphics

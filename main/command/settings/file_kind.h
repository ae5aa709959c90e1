#pragma once
// The file kinds of the file dialogs' type filters: a flag each and the key of its label.

#include <array>
#include <initializer_list>
#include <string_view>

#include "main/command/file_open_port.h"

namespace Command {

class FileKind {
 public:
  static constexpr int kAllSupported = 0;
  static constexpr int kPdf = 1;
  static constexpr int kPdfOptimized = 2;
  static constexpr int kWord = 4;
  static constexpr int kExcel = 8;
  static constexpr int kPowerPoint = 16;
  static constexpr int kPng = 64;
  static constexpr int kJpeg = 128;
  static constexpr int kGif = 256;
  static constexpr int kBitmap = 512;
  static constexpr int kTiff = 1024;
  static constexpr int kText = 2048;
  static constexpr int kWwf = 4096;
  static constexpr int kComicBook = 8192;
  static constexpr int kAllFiles = 16384;

  struct Label {
    int flag;
    std::string_view key;
  };
  static constexpr std::array<Label, 15> kLabels{{
      {kAllSupported, "IDF_ALL_SUPPORTED"},
      {kPdf, "IDF_PDF"},
      {kPdfOptimized, "IDF_PDF_OPTIMIZED"},
      {kWord, "IDF_MSW"},
      {kExcel, "IDF_MSE"},
      {kPowerPoint, "IDF_MSPP"},
      {kPng, "IDF_PNG"},
      {kJpeg, "IDF_JPEG"},
      {kGif, "IDF_GIF"},
      {kBitmap, "IDF_BITMAP"},
      {kTiff, "IDF_TIFF"},
      {kText, "IDF_TEXT"},
      {kWwf, "IDF_WWF"},
      {kComicBook, "IDF_COMICBOOK"},
      {kAllFiles, "IDF_ALL_FILES"},
  }};

  // The label key of a flag; empty for a flag that is no kind.
  static std::string_view LabelKey(int flag);
  // The filter of the kinds, each labelled through the localisation (its key without one).
  static FileFilterMap Filters(std::initializer_list<int> flags);
};

}  // namespace Command

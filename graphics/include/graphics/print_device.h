#pragma once
// A printer's device on this platform: a PDF or PostScript document at a resolution, written page
// by page, that the printing layer hands to the spooler. The caller begins and ends each page; a
// GdiDeviceRenderTarget made while a page is open draws that page in device pixels. The file
// replaces its target only when Close succeeds: a device destroyed before that leaves the target
// as it was.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "graphics/size.h"

namespace Graphics {

class PrintDevice {
 public:
  struct Format {
    enum Enum : std::int32_t { Pdf = 0, PostScript = 1 };
  };

  // Raises "Cannot create the print file" when the file cannot be started, and "Invalid device"
  // for a resolution that is not a positive finite number.
  PrintDevice(const std::filesystem::path& path, Format::Enum format, float dpi);
  ~PrintDevice();
  PrintDevice(const PrintDevice&) = delete;
  PrintDevice& operator=(const PrintDevice&) = delete;

  // Starts a page of the size in points (1/72 inch), ending an open one first. Raises "Invalid
  // device" for a size that is not positive and finite.
  void BeginPage(float widthPoints, float heightPoints);
  void EndPage();
  bool IsPageOpen() const;
  // The open page in device pixels (a pixel partly on the page counts); 0 x 0 while no page is open.
  Size<int> GetPageSize() const;
  float GetDpi() const;
  int GetPageCount() const;
  // Ends an open page, finishes the document and moves it in place; false when anything failed,
  // and the target is then left as it was. Pages cannot be added afterwards.
  bool Close();

  struct Impl;
  Impl& GetImpl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace Graphics

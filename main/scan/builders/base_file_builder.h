#pragma once
// What a scan job's images become: the manager hands every batch to one builder, then asks it to
// finish and to open its result. The builder reads the job's settings from its ScanData.

#include <string>
#include <vector>

#include "scanbridge/bitmap_and_info.h"
#include "scanbridge/image_path_and_info.h"

namespace Scanner {

struct ScanData;
class ScanHost;

class BaseFileBuilder {
 public:
  BaseFileBuilder(ScanData& scanData, ScanHost& host) : scanData(&scanData), host(&host) {}
  virtual ~BaseFileBuilder() = default;
  BaseFileBuilder(const BaseFileBuilder&) = delete;
  BaseFileBuilder& operator=(const BaseFileBuilder&) = delete;

  // True when the batch gave the builder something (see each builder).
  virtual bool AddImageFiles(const std::vector<Twain::ImagePathAndInfo>& files) = 0;
  virtual bool AddBitmaps(const std::vector<Twain::BitmapAndInfo>& bitmaps) = 0;
  virtual void AfterAcquisition() = 0;
  virtual bool Finish() = 0;
  virtual void OpenResult() = 0;
  virtual std::wstring GetExtension() = 0;

 protected:
  int counter = 0;
  ScanData* scanData;
  ScanHost* host;
};

}  // namespace Scanner

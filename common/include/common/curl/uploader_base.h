#pragma once
// Posts files as a multipart form.

#include <string>
#include <vector>

#include "common/curl/loader_base.h"

namespace Common::Curl {

class UploaderBase : public LoaderBase {
 public:
  ~UploaderBase() override = default;

 protected:
  UploaderBase(Progress progress, CancelQuery cancel, Completion completion)
      : LoaderBase(std::move(progress), std::move(cancel), std::move(completion)) {}

  // The address the form goes to.
  virtual std::string SetOptions() = 0;
  // Appends the parts for the files to `form_`; false when one cannot be added.
  virtual bool BuildForm(const std::vector<std::wstring>& paths) = 0;
  // Posts the form and empties it. Asks the cancel query at every progress report, also without a
  // progress callback. Completion is called on success.
  bool RunUpload();

  std::vector<Platform::HttpFormPart> form_;
};

}  // namespace Common::Curl

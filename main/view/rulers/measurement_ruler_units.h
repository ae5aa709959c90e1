#pragma once
// The rulers' units in the workspace: the measurement unit the program's host reports, converted
// by MeasurementUnits, named in the interface language, and the host's hidden mode.

#include <memory>

#include "core/page/rulers/ruler_units.h"

namespace View {

class ViewHost;

class MeasurementRulerUnits : public Core::RulerUnits {
 public:
  explicit MeasurementRulerUnits(std::shared_ptr<ViewHost> host) : host_(std::move(host)) {}

  int GetUnit() const override;
  float Convert(int from, int to, float value) const override;
  std::wstring GetName(int unit) const override;
  bool IsHiddenMode() const override;

 private:
  std::shared_ptr<ViewHost> host_;
};

}  // namespace View

#pragma once
// What the start page offers its presenter: its topic buttons, its start button and the check box
// that keeps the window from opening at start.

#include <boost/signals2/connection.hpp>

#include <functional>
#include <string>

namespace Welcomer {

class IDefaultView {
 public:
  virtual boost::signals2::connection AttachOnInfoButtonClicked(
      const std::function<void(const std::wstring&)>& slot) = 0;
  virtual boost::signals2::connection AttachOnStartClicked(const std::function<void()>& slot) = 0;
  virtual boost::signals2::connection AttachOnStartUpClicked(const std::function<void()>& slot) = 0;
  virtual bool IsStartUpChecked() = 0;

 protected:
  ~IDefaultView() = default;
};

}  // namespace Welcomer

#pragma once
// What the main window offers its presenter: its five buttons, minimising, closing and the title
// of the page it shows.

#include <boost/signals2/connection.hpp>

#include <functional>
#include <string>

namespace Welcomer {

class IMainView {
 public:
  virtual boost::signals2::connection AttachOnPrevious(const std::function<void()>& slot) = 0;
  virtual boost::signals2::connection AttachOnNext(const std::function<void()>& slot) = 0;
  virtual boost::signals2::connection AttachOnHome(const std::function<void()>& slot) = 0;
  virtual boost::signals2::connection AttachOnClose(const std::function<void()>& slot) = 0;
  virtual boost::signals2::connection AttachOnMinimize(const std::function<void()>& slot) = 0;
  virtual void Minimize() = 0;
  // Closes the window and lets the program end.
  virtual void Close() = 0;
  virtual void SetTitle(const std::wstring& text) = 0;

 protected:
  ~IMainView() = default;
};

}  // namespace Welcomer

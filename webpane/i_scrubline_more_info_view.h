#pragma once
// What the information dialog's presenter sees of its view.

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>

#include "panekit/interfaces/framework_types.h"

namespace Webpane {

class IScrublineMoreInfoView {
 public:
  using Signal = boost::signals2::signal<void()>;

  IScrublineMoreInfoView() = default;
  IScrublineMoreInfoView(const IScrublineMoreInfoView&) = default;
  IScrublineMoreInfoView& operator=(const IScrublineMoreInfoView&) = default;

  // The OK button, the close box or Enter.
  virtual boost::signals2::connection AttachOnOk(const Signal::slot_type& slot) = 0;
  virtual boost::signals2::connection AttachOnMoreInfo(const Signal::slot_type& slot) = 0;
  virtual void Cancel() = 0;
  virtual void Accept() = 0;
  virtual Panekit::WindowHandle GetWindowHandler() = 0;

 protected:
  ~IScrublineMoreInfoView() = default;
};

}  // namespace Webpane

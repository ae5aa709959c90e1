#pragma once
// What a topic page offers its presenter: the link clicks, and the screenshot to show.

#include <boost/signals2/connection.hpp>

#include <functional>

#include "welcomer/attribute.h"

namespace Welcomer {

class IBaseView {
 public:
  virtual boost::signals2::connection AttachOnLinkClicked(const std::function<void(Attribute::Id)>& slot) = 0;
  // Hides the shown screenshot and shows the one numbered `number` (none when there is none).
  virtual void ShowSubview(int number) = 0;

 protected:
  ~IBaseView() = default;
};

}  // namespace Welcomer

#pragma once
// The user's custom stamps as the stamp annotations of the document views see them: the main
// frame's stamps gallery stands behind it, installed for the program's life; the views copy the
// map each time they need it. GUI thread only.

#include <map>
#include <memory>

namespace Controls {

struct StampInfoCustom;

class CustomStampSource {
 public:
  virtual ~CustomStampSource() = default;
  // By id, ascending.
  virtual std::map<int, std::shared_ptr<StampInfoCustom>> GetCustomStampMap() const = 0;
};

// The main frame's, null while there is none (hidden mode, before the frame, tests).
std::shared_ptr<CustomStampSource> GetInstalledCustomStamps();
// Held weakly: the frame owns it.
void InstallCustomStamps(std::weak_ptr<CustomStampSource> source);

}  // namespace Controls

#pragma once
// One change of a tree model's items: which kind, and the paths of the items it concerns. A path is
// the list of child indices from the top level down.

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace Panekit {

class ITreeModelEvent {
 public:
  struct Type {
    enum Enum { Insert = 0, Delete = 1, Update = 2 };
  };
  using Path = std::vector<std::uint32_t>;
  using Paths = std::vector<boost::shared_ptr<Path>>;

  virtual Type::Enum Type() const = 0;
  virtual boost::shared_ptr<const Paths> ItemsChanged() const = 0;

 protected:
  ITreeModelEvent() = default;
  ITreeModelEvent(const ITreeModelEvent&) = default;
  ITreeModelEvent& operator=(const ITreeModelEvent&) = default;
  ~ITreeModelEvent() = default;
};

}  // namespace Panekit

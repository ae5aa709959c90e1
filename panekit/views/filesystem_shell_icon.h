#pragma once
// The behaviour "panekit-filesystem-shell-icon": draws into an element the small icon that the
// desktop shows for the file or folder its attribute "filename" names (as the file-system tree
// writes it), centred in the element's box, over what the page drew there. An element without the
// attribute shows nothing more. One object, made when the library loads, serves every element.

#include <map>
#include <string>

#include "panekit/behaviors/custom_behavior.h"
#include "platform/ui/box_painter.h"

namespace Panekit {

class FilesystemShellIcon : public custom_behavior {
 public:
  FilesystemShellIcon();

  bool handle_draw(const Element& he, Platform::Ui::BoxPainter& painter, const Engine::ElementRect& box) override;

 private:
  struct Picture {
    Platform::Ui::ImageHandle image = 0;
    int width = 0, height = 0;
  };
  // Each type's picture, decoded once: images stay valid in every painter of the process.
  std::map<std::string, Picture> pictures_;
  // The type of each entry name seen, folders and files apart.
  std::map<std::string, std::string> typeOfName_;
};

}  // namespace Panekit

#pragma once
// The active document view by role, as the frame hands it to the commands: a command asks for the
// roles it uses and names no other. A role the view does not have is null.

#include <type_traits>

namespace Command {

class ViewCommentsPort;
class ViewDocumentPort;
class ViewDocumentFilesPort;
class ViewEditPort;
class ViewImagesPort;
class ViewNavigationPort;
class ViewPagesPort;
class ViewSignaturesPort;
class ViewTextPort;
class ViewToolsPort;
class ViewZoomPort;

struct ActiveViewPorts {
  ViewToolsPort* tools = nullptr;
  ViewNavigationPort* navigation = nullptr;
  ViewZoomPort* zoom = nullptr;
  ViewImagesPort* images = nullptr;
  ViewEditPort* edit = nullptr;
  ViewTextPort* text = nullptr;
  ViewCommentsPort* comments = nullptr;
  ViewPagesPort* pages = nullptr;
  ViewSignaturesPort* signatures = nullptr;
  ViewDocumentFilesPort* files = nullptr;
  ViewDocumentPort* document = nullptr;

  // Every role of `view`, a view that implements all eleven (a complete type here); all null for
  // no view.
  template <class View>
  static ActiveViewPorts Of(View* view) {
    if (!view) return {};
    return {view, view, view, view, view, view, view, view, view, view, view};
  }

  // Whether the view has any role at all.
  bool Any() const {
    return tools || navigation || zoom || images || edit || text || comments || pages || signatures || files ||
           document;
  }

  // The port of the role `Port`, one of the eleven above.
  template <class Port>
  Port* Get() const {
    if constexpr (std::is_same_v<Port, ViewToolsPort>) {
      return tools;
    } else if constexpr (std::is_same_v<Port, ViewNavigationPort>) {
      return navigation;
    } else if constexpr (std::is_same_v<Port, ViewZoomPort>) {
      return zoom;
    } else if constexpr (std::is_same_v<Port, ViewImagesPort>) {
      return images;
    } else if constexpr (std::is_same_v<Port, ViewEditPort>) {
      return edit;
    } else if constexpr (std::is_same_v<Port, ViewTextPort>) {
      return text;
    } else if constexpr (std::is_same_v<Port, ViewCommentsPort>) {
      return comments;
    } else if constexpr (std::is_same_v<Port, ViewPagesPort>) {
      return pages;
    } else if constexpr (std::is_same_v<Port, ViewSignaturesPort>) {
      return signatures;
    } else if constexpr (std::is_same_v<Port, ViewDocumentFilesPort>) {
      return files;
    } else {
      static_assert(std::is_same_v<Port, ViewDocumentPort>, "not a role port of the view");
      return document;
    }
  }
};

}  // namespace Command

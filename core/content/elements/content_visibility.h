#pragma once
// What a marked-content sequence asks of its optional-content membership before drawing. The
// optional-content membership implements it; a membership that does not answers "visible".

namespace Core {

class IContentVisibility {
 public:
  virtual ~IContentVisibility() = default;
  virtual bool IsContentVisible() const = 0;

 protected:
  IContentVisibility() = default;
  IContentVisibility(const IContentVisibility&) = default;
  IContentVisibility& operator=(const IContentVisibility&) = default;
};

}  // namespace Core

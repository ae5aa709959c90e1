#pragma once
// Remembers a view's place between runs in a placement file: loaded when the view is ready,
// saved when it closes. A missing, unreadable or off-screen place gives the page's minimum size
// centred on the primary work area.

#include <boost/shared_ptr.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "common/math/win_rect.h"
#include "panekit/interfaces/i_html_view_strategy.h"

namespace Panekit {

class HtmlWindowPlacementStrategy : public IHtmlViewStrategy {
 public:
  // A window's restored rectangle and whether it is maximised.
  class Placement {
   public:
    Placement() = default;
    Placement(const Math::RECT& rect, bool maximized);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Right() const { return right_; }
    int Bottom() const { return bottom_; }
    bool Maximized() const { return maximized_; }
    void Left(int value) { left_ = value; }
    void Top(int value) { top_ = value; }
    void Right(int value) { right_ = value; }
    void Bottom(int value) { bottom_ = value; }
    void Maximized(bool value) { maximized_ = value; }
    unsigned Width() const { return static_cast<unsigned>(right_ - left_); }
    unsigned Height() const { return static_cast<unsigned>(bottom_ - top_); }
    Math::RECT GetRect() const { return {left_, top_, right_, bottom_}; }
    // minimum width ≤ width ≤ screen width, and the rectangle meets the screen (0, 0, w, h).
    bool Valid(unsigned minWidth, unsigned minHeight, unsigned screenWidth, unsigned screenHeight) const;

   private:
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
    bool maximized_ = false;
  };

  class IWindowPlacementSerializer {
   public:
    // Gets ready to keep the placement at `path`.
    virtual void Prepare(const std::wstring& path) = 0;
    virtual void Serialize(Placement& placement) = 0;
    // Leaves `placement` as it is when nothing usable is kept.
    virtual void Deserialize(Placement& placement) = 0;

   protected:
    ~IWindowPlacementSerializer() = default;
  };

  // Twenty bytes: left, top, right, bottom and maximised (1 or 0), 32-bit little-endian each. The
  // file is replaced whole or not at all; one of another length is ignored.
  class WindowPlacementSerializerDefault : public IWindowPlacementSerializer {
   public:
    WindowPlacementSerializerDefault() = default;
    virtual ~WindowPlacementSerializerDefault() = default;
    WindowPlacementSerializerDefault(const WindowPlacementSerializerDefault&) = default;
    WindowPlacementSerializerDefault& operator=(const WindowPlacementSerializerDefault&) = default;

    // Creates the file's folder with its parents; a file-system error leaves as
    // std::filesystem::filesystem_error.
    void Prepare(const std::wstring& path) override;
    // A file that cannot be written is left as it was, silently.
    void Serialize(Placement& placement) override;
    void Deserialize(Placement& placement) override;

   private:
    std::wstring path_;
  };

  // Prepares the serializer for the path; its error leaves the constructor.
  HtmlWindowPlacementStrategy(const std::wstring& path, boost::shared_ptr<IWindowPlacementSerializer> serializer);
  HtmlWindowPlacementStrategy(const HtmlWindowPlacementStrategy&) = default;
  HtmlWindowPlacementStrategy& operator=(const HtmlWindowPlacementStrategy&) = default;
  virtual ~HtmlWindowPlacementStrategy() = default;

  unsigned int Priority() override { return 0; }
  // Saves on every close that reaches it; consumes nothing.
  MessageResult DispatchWindowMessage(WindowHandle window, MessageCode message, MessageWParam wParam,
                                      MessageLParam lParam, int* handled) override;
  bool DispatchHtmlMouseMessage(WindowHandle, const Engine::Element&, MouseParams&) override { return false; }
  bool InitializeComplete(WindowHandle window) override;

  void SavePlacement(WindowHandle window);
  void LoadPlacement(WindowHandle window);

  // The screens found by the last load.
  const std::vector<Math::RECT>& Monitors() const { return monitors_; }

 private:
  bool LoadPlacement(WindowHandle window, Placement& placement);

  boost::shared_ptr<IWindowPlacementSerializer> serializer_;
  std::wstring path_;
  std::vector<Math::RECT> monitors_;
};

}  // namespace Panekit

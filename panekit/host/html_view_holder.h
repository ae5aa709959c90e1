#pragma once
// What an application makes before its first view and drops after its last: the engine's start
// (Init) and stop, the GUI loop, and a new strategy or localizer on each request. Copies share the
// loop and the engine, which stops when the last of them goes. GUI thread.

#include <boost/shared_ptr.hpp>

#include <filesystem>
#include <memory>
#include <string>

#include "panekit/interfaces/i_html_view_strategy.h"
#include "panekit/interfaces/i_localizer.h"
#include "panekit/interfaces/i_view_holder.h"

namespace Panekit {

class HTMLayoutInitGuard;

class HtmlViewHolder : public BaseViewHolder {
 public:
  HtmlViewHolder();
  HtmlViewHolder(const HtmlViewHolder&) = default;
  HtmlViewHolder& operator=(const HtmlViewHolder&) = default;
  virtual ~HtmlViewHolder();

  // Starts the engine for the module set before and makes a new loop. A derived Init calls it first.
  void Init() override;
  // Empty before Init.
  boost::shared_ptr<IGuiLoop> GetLoop() override;

  virtual boost::shared_ptr<IHtmlViewStrategy> GetAnimateWindowStrategy();
  virtual boost::shared_ptr<IHtmlViewStrategy> GetMoveWindowStrategy(bool showSystemMenu);
  // Always empty.
  virtual boost::shared_ptr<IHtmlViewStrategy> GetCloseStrategy();
  // Empty when the placement file's folder cannot be made: the view then goes without placement.
  virtual boost::shared_ptr<IHtmlViewStrategy> GetWindowPlacementStrategy(const std::wstring& path);
  virtual boost::shared_ptr<IHtmlViewStrategy> GetWindowPlacementStrategy(const std::filesystem::path& path);
  virtual boost::shared_ptr<IHtmlViewStrategy> GetResizeWindowStrategy();
  virtual boost::shared_ptr<IHtmlViewStrategy> GetHtmlWindowRoundRectStrategy(unsigned cornerWidth,
                                                                              unsigned cornerHeight);
  virtual boost::shared_ptr<IHtmlViewStrategy> GetIgnoreExitStrategy();
  virtual boost::shared_ptr<IHtmlLocalizer> GetHtmlLocalizer();
  virtual boost::shared_ptr<ILocalizer> GetLocalizer();

 private:
  std::shared_ptr<HTMLayoutInitGuard> engine_;
  boost::shared_ptr<IGuiLoop> loop_;
};

}  // namespace Panekit

#include "main/tools/edit/text_block_build_mng.h"

#include <boost/signals2/connection.hpp>
#include <exception>
#include <thread>

#include "core/page/page/page.h"
#include "main/dialogs/progress/progress_dialog.h"

namespace Tools {

void TextBlockBuildMng::Build() {
  try {
    page_.PrepareTextBlocks([this](float percent) {
      progress_ = static_cast<int>(percent);
      ObserverGUI::ProgressModel::Fire(ObserverGUI::Events::ChangeEvent<ObserverGUI::ProgressModel>(this));
    });
  } catch (const std::exception&) {
    // A page whose text cannot be read has no blocks: there is nothing to select in it.
  }
  done_ = true;
  ObserverGUI::Future::Fire({this, PropertyDone});
}

bool TextBlockBuildMng::Run() {
  if (page_.AreTextBlocksBuilt()) return true;
  std::thread builder;
  {
    ObserverGUI::Controls::ProgressDialog dialog(this, this);
    boost::signals2::scoped_connection started =
        dialog.AddActionHandler([this, &builder] { builder = std::thread([this] { Build(); }); });
    dialog.DoModal();
    if (builder.joinable()) builder.join();
    dialog.Detach();
  }
  // A dialog that could not be shown started nothing: the blocks are built here then.
  if (!done_) Build();
  return page_.AreTextBlocksBuilt();
}

bool TextBlockBuildMng::RunInPlace() {
  if (!page_.AreTextBlocksBuilt()) Build();
  return page_.AreTextBlocksBuilt();
}

}  // namespace Tools

#pragma once
// What a change of the page layout or of full screen makes others recompute: fitting, zoom,
// rotation, the page box and the page commands.

#include <initializer_list>

#include "main/command/command_ids.h"

namespace Commands {

inline constexpr std::initializer_list<int> kLayoutFollowers{
    CommandId::kActualSize,       CommandId::kFitPage,        CommandId::kFitWidth,       CommandId::kFittingMenu,
    CommandId::kPageLayoutMenu,   CommandId::kZoom,           CommandId::kZoomIn,         CommandId::kZoomOut,
    CommandId::kLeftRotate,       CommandId::kRightRotate,    CommandId::kGoToPage,       CommandId::kInsertPage,
    CommandId::kMovePage,         CommandId::kDeletePage,     CommandId::kExtractPages,   CommandId::kRotatePage,
    CommandId::kPageBackground,   CommandId::kPageNumber,     CommandId::kPageSizeChange, CommandId::kPageSizeSetup,
    CommandId::kPageMarginChange, CommandId::kPageMarginSetup};

}  // namespace Commands

#pragma once
// The whole of a document view as the frame hands it to the commands: its role ports joined. The
// view binding implements it; each role port says what one group of commands uses.

#include "main/command/view_comments_port.h"
#include "main/command/view_edit_port.h"
#include "main/command/view_images_port.h"
#include "main/command/view_navigation_port.h"
#include "main/command/view_text_port.h"
#include "main/command/view_tools_port.h"
#include "main/command/view_zoom_port.h"

namespace Command {

class DocumentViewPort : public ViewToolsPort,
                         public ViewNavigationPort,
                         public ViewZoomPort,
                         public ViewImagesPort,
                         public ViewEditPort,
                         public ViewTextPort,
                         public ViewCommentsPort {};

}  // namespace Command

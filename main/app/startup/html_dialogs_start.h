#pragma once
// The HTML dialogs at start-up: the dialog module reads its pages from the archive compiled into
// this program, in the program's interface language, and follows it when it changes.

namespace HtmlDialogsStart {

// False, and the dialogs unavailable, when the module cannot read the archive.
bool Start();
// Gives the dialogs the program's current interface language.
void FollowLanguage();

}  // namespace HtmlDialogsStart

#pragma once
// The App class: the application as document scripts see it, one object in every document context
// (a script that replaces a member changes only its own document's app). Works: alert, beep,
// execMenuItem for the view and navigation commands, getString for the texts of the form-support
// script, and the viewer's type, variation and version; the other members scripts written for
// other viewers use are there and do nothing. The program is reached through ScriptAppHost.

#include <v8.h>

#include <optional>
#include <string>

namespace JavaScript {

v8::Local<v8::FunctionTemplate> CreateAppTemplate(v8::Isolate* isolate);
// The command id execMenuItem runs for a menu item name (exact and case-sensitive); none for a
// name it refuses or does not know. Only view and navigation commands are ever run from a
// document: nothing that saves, prints, closes, edits pages, sends, opens or converts.
std::optional<int> MenuItemCommand(const std::string& name);

}  // namespace JavaScript

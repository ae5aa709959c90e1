#pragma once
// What the view benchmarks share: a scratch folder for the run, fixtures written once by a
// generator script of the tree, and the hosts a document view needs outside the program.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "main/annots/gui_annotation_host.h"
#include "main/tools/page_content_services.h"
#include "main/view/view_host.h"
#include "platform/child_process.h"

namespace ViewBench {

// <temp>/<name>_<pid>, made now.
inline std::filesystem::path MakeRunFolder(const std::string& name) {
  auto path = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
  std::filesystem::create_directories(path);
  return path;
}

// `out` written by the python3 script `script` (its path, then `arguments` after `out`); empty
// when the script failed.
inline std::filesystem::path WriteFixture(const std::filesystem::path& out, const std::string& script,
                                          std::vector<std::string> arguments = {}) {
  arguments.insert(arguments.begin(), {script, out.string()});
  const auto made = Platform::RunProgram("/usr/bin/python3", arguments);
  return made.exitStatus == 0 ? out : std::filesystem::path();
}

// The program around the view: a main window, so that the view takes the pointer's moves.
class ProgramHost : public View::ViewHost {
 public:
  bool HasMainWindow() const override { return true; }
};

class DocumentHost : public Annots::GUIAnnotationHost, public Tools::PageContentServices {
 public:
  explicit DocumentHost(Core::Document& document) : document_(document) {}
  Core::Document* GetDocument() override { return &document_; }

 private:
  Core::Document& document_;
};

}  // namespace ViewBench

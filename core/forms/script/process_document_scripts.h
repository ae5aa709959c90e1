#pragma once
// The scripts of one open document run in the program's script process (script_process.h): its
// JavaScript actions and document-level scripts, with the app object, the page count, the
// information entries, the file's name and size, the view's page and zoom, printing, closing and
// mail reaching the program. The document's objects are not carried there: its fields and layers
// answer as those of a document that is gone, newPage adds nothing, and field events are not
// raised (their actions run, unanswered, as without an engine). The program runs this way only
// the scripts of a document that opens with one and has neither fields nor layers
// (RunsInScriptProcess); the others stay in its own engine.

#include <cstdint>
#include <string>

#include "core/forms/script/document_scripts.h"

namespace Core {
class Document;
}

namespace JavaScript {

class ScriptDocumentHost;
class ScriptProcess;

class ProcessDocumentScripts final : public DocumentScripts {
 public:
  // `name` names the document in the report of a stopped script. The host and the process must
  // outlive the object.
  ProcessDocumentScripts(ScriptDocumentHost& host, std::wstring name, ScriptProcess& process);
  ~ProcessDocumentScripts() override;

  // Whether what the document's scripts may reach is carried by the script process: a document
  // without form fields, layers and document-level scripts.
  static bool RunsInScriptProcess(Core::Document& document);

  void BeginChain() override;
  void EndChain() override;
  ScriptResult RunScript(const std::wstring& text) override;
  void RunDocumentLevelScripts() override;
  void FormatSignatureFields() override {}
  FieldEventAnswer RaiseFieldEvent(const std::shared_ptr<Core::FormField>& field, const FieldEvent& event,
                                   const std::wstring& script) override;
  FieldEventAnswer RaiseFieldEvent(const std::shared_ptr<Core::FormField>& field, const FieldEvent& event,
                                   const std::function<void()>& run) override;

 private:
  ScriptDocumentHost& host_;
  std::wstring name_;
  ScriptProcess& process_;
  std::int64_t context_;
  int chainDepth_ = 0;
  // The process died under a script of the open chain: the rest of the chain answers as stopped.
  bool chainStopped_ = false;
};

}  // namespace JavaScript

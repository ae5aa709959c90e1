#pragma once
// What the compare command (2418) needs of the comparison of two documents and of its dialog.
// The start-up code installs the program's port once both exist; until then the command stays
// disabled. Tests install fakes.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/document/info/document_author_info.h"

namespace Command {
class DocumentPort;
}  // namespace Command

namespace Core {
class Thread;
}

namespace Platform {
class Event;
}

// The dialog's choice: each document with its first and last page (1-based; 0 and 0 mean every
// page) and its page count.
namespace Commands {

struct CompareRequest {
  Command::DocumentPort* first = nullptr;
  int firstStart = 0;
  int firstEnd = 0;
  int firstCount = 0;
  Command::DocumentPort* second = nullptr;
  int secondStart = 0;
  int secondEnd = 0;
  int secondCount = 0;
};

// One comparison into a result document made from the empty template, on a worker of its own
// that waits for the progress dialog's ready event.
class DocumentComparison {
 public:
  virtual ~DocumentComparison() = default;
  // The worker the progress dialog stops.
  virtual Core::Thread& Worker() = 0;
  // Starts the worker; false when it could not start.
  virtual bool Start(Platform::Event& ready, const CompareRequest& request) = 0;
  // Per cent done; read on the GUI thread while the worker writes it.
  virtual float GetProgress() const = 0;
  // The worker's result: -1 when the comparison failed or was stopped.
  virtual int GetResult() const = 0;
  virtual std::filesystem::path GetResultPath() const = 0;
  // The title the comparison gave its result.
  virtual std::wstring GetResultTitle() const = 0;
  // Closes the result's file and deletes it, when it exists.
  virtual void DiscardResult() = 0;
};

class ComparePort {
 public:
  virtual ~ComparePort() = default;
  // The loaded open documents, in the application's order.
  virtual std::vector<Command::DocumentPort*> OpenDocuments() = 0;
  // The compare dialog over the documents; nothing unless it ended with OK.
  virtual std::optional<CompareRequest> AskRequest(const std::vector<Command::DocumentPort*>& documents,
                                                   const std::wstring& user, const std::wstring& program) = 0;
  // The request that compares a file (the older side, from) with an open document as it is now
  // (the newer side, to), every page of each; none when the file does not load or the user does
  // not show owner rights to the document.
  virtual std::optional<CompareRequest> FileRequest(const std::filesystem::path& /*file*/,
                                                    Command::DocumentPort* /*document*/, const std::wstring& /*user*/,
                                                    const std::wstring& /*program*/) {
    return std::nullopt;
  }
  // A comparison whose result starts as the empty template, stamped with `author`; null when the
  // template does not load.
  virtual std::unique_ptr<DocumentComparison> CreateComparison(const Core::DocumentAuthorInfo& author) = 0;
  // Opens the result file as a document of the user's (not temporary) named `title`.
  virtual bool OpenResult(const std::filesystem::path& path, const std::wstring& title) = 0;
  // Starts the comparison under its progress dialog and waits for it; true unless it failed or
  // was stopped.
  virtual bool RunComparison(DocumentComparison& comparison, const CompareRequest& request);
};

// Replaces the installed port and returns the previous one; null uninstalls.
ComparePort* InstallComparePort(ComparePort* port);
ComparePort* GetComparePort();

}  // namespace Commands

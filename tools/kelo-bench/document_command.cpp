#include "tools/kelo-bench/document_command.h"

#include "common/text_conversion.h"

namespace KeloBench {

int RunOnDocument(const FileOptions& arguments, unsigned workers,
                  const std::function<int(EngineDocument& document, Reporter& reporter)>& command) {
  Reporter reporter(arguments.paths[0], arguments.quiet);
  EngineDocument document(Common::Utf8ToWide(arguments.password), workers);  // arguments are UTF-8
  reporter.Watch(document.GetPDFFile());
  return reporter.Guarded([&] {
    if (!document.Load(arguments.paths[0])) return reporter.Fail(document.PasswordProblem(), document.PasswordStatus());
    return command(document, reporter);
  });
}

}  // namespace KeloBench

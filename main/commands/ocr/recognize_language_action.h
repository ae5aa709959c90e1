#pragma once
// The recognition language (2658): the English name of a language, at first the interface
// language's (none for Chinese). A control sets it with a non-empty Params<CString>; the
// recognition reads it as Params<std::wstring>.

#include <string>

#include "main/commands/ocr/base_recognize_action.h"

namespace Commands {

class RecognizeLanguageAction : public BaseRecognizeAction {
 public:
  RecognizeLanguageAction();

  void GetValue(Command::ActionParams& out) override;
  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams& params) override;

  const std::wstring& GetLanguage() const { return language_; }

 private:
  std::wstring language_;
};

}  // namespace Commands

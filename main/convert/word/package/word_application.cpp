#include "main/convert/word/package/word_application.h"

#include "main/convert/word/package/critical_exceptions.h"

namespace Converter::WordConverter {

namespace {

// No word processor can be started here: asked to use one, it does not start.
class AbsentWordApplication : public WordApplication {
 public:
  explicit AbsentWordApplication(bool useWord) : useWord_(useWord) {}

  bool Run() override {
    const bool asked = useWord_;
    useWord_ = false;
    return !asked;
  }
  bool UsesWord() const override { return useWord_; }
  int GetVersion() const override { return 12; }
  bool OpenXMLFile(const std::filesystem::path&, bool) override { return false; }
  bool Save(const std::filesystem::path&) override { throw CriticalDocumentException(); }
  void AddPageFile(const std::filesystem::path&) override { throw CriticalPageException(); }
  bool SaveMergedDocument(const std::filesystem::path&) override { throw CriticalDocumentException(); }
  void CloseCurrentDocument() override {}
  void CloseMergeDocument() override {}
  void CloseTemporaryDocument() override {}
  void Stop() override {}
  bool RunApplicationAndOpenFile(const std::filesystem::path&) override { return false; }

 private:
  bool useWord_;
};

}  // namespace

std::shared_ptr<WordApplication> CreateWordApplication(bool useWord) {
  return std::make_shared<AbsentWordApplication>(useWord);
}

}  // namespace Converter::WordConverter

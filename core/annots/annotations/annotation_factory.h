#pragma once
// The classes a page's annotations are made of, by subtype name. Each annotation family adds its
// subtypes as its class is built; a subtype without a class is made a plain annotation (kind 14),
// which is drawn and written back as read. Immutable once built and shared: every page's
// annotation manager points at the same one, so a long document does not copy the table per page.

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Core {

class Annotation;
class PDFObjectDictionary;
class Repository;

class AnnotationFactory {
 public:
  using Create = std::function<std::shared_ptr<Annotation>(Repository*, const PDFObjectDictionary&)>;

  // Trap networks; every other subtype plain.
  static AnnotationFactory Default();
  // The program's one copy of Default(), made on first use (thread-safe).
  static std::shared_ptr<const AnnotationFactory> Shared();

  // Adds or replaces the class of a subtype. `ownsPopup`: its annotations load and write their
  // pop-up themselves, so the page's array entry of that pop-up is theirs.
  void Register(const std::string& subtype, Create create, bool ownsPopup = false);
  // A new annotation for the subtype, not loaded yet.
  std::shared_ptr<Annotation> Make(const std::string& subtype, Repository* repository,
                                   const PDFObjectDictionary& dictionary) const;
  bool OwnsPopup(const std::string& subtype) const;

 private:
  struct Entry {
    Create create;
    bool ownsPopup = false;
  };
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace Core

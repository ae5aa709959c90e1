#pragma once
// The ten name trees of the catalog's Names dictionary, read flat when the catalog is loaded and
// written back as flat trees when it is saved. Trees the program does not use are carried
// through unchanged.

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

#include "core/document/names/name_tree.h"

namespace Core {

class IObjectStore;
class PDFObjectDictionary;
class PDFObjectReference;

class NamesDictionary {
 public:
  // The trees in the order they are read and written.
  enum Tree : std::size_t {
    kDests,
    kAppearances,
    kJavaScript,
    kPages,
    kTemplates,
    kIds,
    kUrls,
    kEmbeddedFiles,
    kAlternatePresentations,
    kRenditions,
    kTreeCount
  };

  // The key of each tree in the Names dictionary.
  static std::string_view KeyOf(Tree tree);

  explicit NamesDictionary(IObjectStore* file) : file_(file) {}

  // Loads the tree under each key the dictionary holds, in the order of Tree.
  void Load(const PDFObjectDictionary& names);
  // Writes every non-empty tree and a new Names dictionary holding them; an empty pointer when
  // every tree is empty (the catalog then writes no Names entry).
  std::shared_ptr<PDFObjectReference> Write();

  NameTree& GetTree(Tree tree) { return trees_[tree]; }
  const NameTree& GetTree(Tree tree) const { return trees_[tree]; }
  NameTree& GetDests() { return trees_[kDests]; }
  NameTree& GetJavaScript() { return trees_[kJavaScript]; }
  NameTree& GetEmbeddedFiles() { return trees_[kEmbeddedFiles]; }

 private:
  IObjectStore* file_;
  std::array<NameTree, kTreeCount> trees_;
};

}  // namespace Core

#include "panekit/views/file_system_tree_view.h"

#include <boost/make_shared.hpp>

namespace Panekit {

namespace {

constexpr int kF5 = 0x74;

// A root's own name: "/" stays, a folder such as a mount point shows its last name.
std::wstring LabelOf(const std::wstring& text, bool folder) {
  std::wstring name = text;
  while (name.size() > 1 && name.back() == L'/') name.pop_back();
  if (name != L"/") {
    const auto slash = name.find_last_of(L'/');
    if (slash != std::wstring::npos) name = name.substr(slash + 1);
  }
  return folder ? L"[" + name + L"]" : name;
}

}  // namespace

FileSystemTreeView::FileSystemTreeView(const std::wstring& page, const Parameters& parameters)
    : TreeView(page, parameters), listing_(std::make_shared<DirectoryListing>()) {
  model_ = boost::make_shared<FileSystemTreeModel>(listing_);
  SetModel(model_);
}

FileSystemTreeView::FileSystemTreeView(const std::wstring& page, const Parameters& parameters,
                                       std::shared_ptr<IWindowCreationStrategy> creationStrategy,
                                       std::shared_ptr<IDirectoryListing> listing)
    : TreeView(page, parameters, std::move(creationStrategy)), listing_(std::move(listing)) {
  model_ = boost::make_shared<FileSystemTreeModel>(listing_);
  SetModel(model_);
}

FileSystemTreeView::~FileSystemTreeView() {
  SetModel(nullptr);
  model_.reset();
}

void FileSystemTreeView::Insert(jquery::object& item, const std::wstring& text) {
  const auto document = PageDocument();
  jquery::object entry(document, "span", L"");
  jquery::object icon(document, "span", L"");
  icon.attr("class", L"shell-icon").attr("filename", text);
  jquery::object label(document, "span", LabelOf(text, listing_->IsFolder(FileSystemTreeModel::NativePath(text))));
  entry.append(icon);
  entry.append(label);
  item.append(entry);
}

boost::shared_ptr<std::vector<std::filesystem::path>> FileSystemTreeView::Selected() const {
  auto paths = boost::make_shared<std::vector<std::filesystem::path>>();
  const auto checked = query("option:not([fake]):checked");
  for (unsigned i = 0; i < checked.size(); ++i) {
    paths->emplace_back(FileSystemTreeModel::NativePath(model_->GetItem(*GetPath(checked.get(i)))));
  }
  return paths;
}

void FileSystemTreeView::Refresh() {
  if (model_) model_->Refresh();
}

int FileSystemTreeView::HandleKey(const Engine::Element&, KeyParams& params) {
  if ((params.command & ~KeyCommand::Sinking) == KeyCommand::Down && params.keyCode == kF5) Refresh();
  return 0;
}

}  // namespace Panekit

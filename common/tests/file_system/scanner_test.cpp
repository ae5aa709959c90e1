/*
 * Checks the background file search: its argument checks, its masks, the walk through folder
 * trees, stopping and unreadable folders. Start returns while the search runs, and the scanner
 * reports its progress as states. StateLog collects these, so a test waits for Finished before it
 * fetches the found files. Most tests go through Scan, which does all this for one search and
 * sorts the result, because the order of finding is not fixed.
 */
#include "common/file_system/scanner.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "common/tests/files/unprivileged.h"
#include "common/text_conversion.h"
#include "platform/wide_path.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace scanner_test {
namespace {

namespace fs = std::filesystem;
using Common::FileSystem::Scanner;
using State = Scanner::State;

std::wstring W(const fs::path& path) { return Platform::FromPath(path); }

// Records the states a scanner reports and waits for the end of a search.
class StateLog {
 public:
  // The states may arrive on another thread than the one that waits, hence the lock around the
  // list.
  explicit StateLog(Scanner& scanner)
      : connection_(scanner.ConnectStateChanged([this](State::Enumeration state) {
          std::lock_guard lock(mutex_);
          states_.push_back(state);
          changed_.notify_all();
        })) {}
  // A log is declared after its scanner and so destroyed first. Disconnecting keeps a scanner that
  // is still running from calling into a dead log.
  ~StateLog() { connection_.disconnect(); }

  // Waits for the given number of Finished states.
  bool WaitFinished(int count = 1) {
    // Counts over the whole life of the log, so a second search on the same scanner needs a count
    // of 2. Gives false after 30 seconds instead of hanging the test.
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(30),
                             [&] { return std::count(states_.begin(), states_.end(), State::Finished) >= count; });
  }
  std::vector<State::Enumeration> States() {
    // Returns a copy made under the lock, since further states may be added meanwhile.
    std::lock_guard lock(mutex_);
    return states_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<State::Enumeration> states_;
  // Declared last, so the lock, the condition and the list exist before the first state can come
  // in.
  boost::signals2::connection connection_;
};

std::vector<std::wstring> Scan(const std::vector<std::wstring>& folders, const std::vector<std::wstring>& excluded,
                               const std::vector<std::wstring>& masks) {
  Scanner scanner;
  StateLog log(scanner);
  scanner.Start(folders, excluded, masks);
  EXPECT_TRUE(log.WaitFinished());
  // A search that runs to its end reports exactly these three states, in this order.
  EXPECT_EQ(log.States(), (std::vector<State::Enumeration>{State::Started, State::Completed, State::Finished}));
  std::vector<std::wstring> found;
  scanner.GetFoundFiles(found);
  std::sort(found.begin(), found.end());
  return found;
}

TEST(Scanner, ArgumentsAreChecked) {
  Scanner scanner;
  const auto message = [&](std::vector<std::wstring> folders, std::vector<std::wstring> masks) {
    try {
      scanner.Start(folders, {}, masks);
    } catch (const std::invalid_argument& error) {
      return std::string(error.what());
    }
    return std::string("no error");
  };
  // With both lists empty the folders are reported, so they are checked before the masks.
  EXPECT_EQ(message({}, {}), "Paths < 1");
  EXPECT_EQ(message({L"/"}, {}), "FileMask < 1");
  // Nothing runs: stopping does nothing.
  scanner.Stop();
}

TEST(Scanner, Masks) {
  struct Case {
    const wchar_t* mask;
    std::vector<const char*> matching;
  };
  const char* names[] = {"a.PDF", "report.pdf", "a.pdf.bak", ".txt", "a.txt", "ab.txt", "x+(1)$.pdf", "x1.pdf"};
  // Masks ignore letter case and must fit the whole name, so "*.pdf" leaves out "a.pdf.bak". "?"
  // stands for one character or none: "?.txt" takes ".txt" and "a.txt" but not "ab.txt".
  // Characters special to regular expressions are literal, so "x+(1)$.pdf" does not take "x1.pdf".
  const Case cases[] = {
      {L"*.pdf", {"a.PDF", "report.pdf", "x+(1)$.pdf", "x1.pdf"}},
      {L"?.txt", {".txt", "a.txt"}},
      {L"x+(1)$.pdf", {"x+(1)$.pdf"}},
      {L"a.*", {"a.PDF", "a.pdf.bak", "a.txt"}},
  };
  KeloTest::ScratchFolder folder;
  for (const char* name : names) KeloTest::WriteFile(folder / name, "");
  for (const Case& c : cases) {
    SCOPED_TRACE(Common::WideToUtf8(c.mask));
    std::vector<std::wstring> expected;
    for (const char* name : c.matching) expected.push_back(W(folder / name));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Scan({W(folder.Path())}, {}, {c.mask}), expected);
  }
}

TEST(Scanner, TreeWithLinksAndExcludedFolders) {
  KeloTest::ScratchFolder folder;
  const fs::path root = folder / "root";
  for (const char* sub : {"sub/deep/deeper", "skip/inner", "empty", "other"}) fs::create_directories(root / sub);
  for (const char* file : {"a.pdf", "b.txt", "sub/c.pdf", "sub/deep/d.pdf", "sub/deep/deeper/e.pdf", "skip/x.pdf",
                           "skip/inner/y.pdf", "other/f.pdf"}) {
    KeloTest::WriteFile(root / file, "");
  }
  fs::create_directory_symlink(root / "sub", root / "link-to-sub");
  // Points to the folder above root; a walk that followed it would come back to root again and
  // again.
  fs::create_directory_symlink(folder.Path(), root / "loop");
  // Unlike links to folders, a link to a file counts as a find, listed under the link's own name.
  fs::create_symlink(root / "a.pdf", root / "link-to-a.pdf");

  // The excluded folder is given in another spelling; a missing one is ignored.
  const std::vector<std::wstring> found =
      Scan({W(root), W(folder / "missing")}, {W(root / "sub" / ".." / "skip"), W(folder / "gone")}, {L"*.pdf"});
  std::vector<std::wstring> expected;
  for (const char* file :
       {"a.pdf", "link-to-a.pdf", "other/f.pdf", "sub/c.pdf", "sub/deep/d.pdf", "sub/deep/deeper/e.pdf"}) {
    expected.push_back(W(root / file));
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected);

  // Several starting folders, one of them empty.
  EXPECT_EQ(Scan({W(root / "empty"), W(root / "other")}, {}, {L"*.pdf"}),
            std::vector<std::wstring>{W(root / "other/f.pdf")});
  EXPECT_EQ(Scan({W(root / "empty")}, {}, {L"*"}), std::vector<std::wstring>{});
}

// A wide tree, so that the two workers hand folders to each other.
TEST(Scanner, ManyFoldersAreAllWalked) {
  KeloTest::ScratchFolder folder;
  std::vector<std::wstring> expected;
  for (int i = 0; i < 40; ++i) {
    const fs::path sub = folder / ("d" + std::to_string(i)) / "inner";
    fs::create_directories(sub);
    for (int j = 0; j < 10; ++j) {
      // Odd numbers go to the inner folder and even ones to its parent, so both levels hold 5
      // files each, 400 in all.
      const fs::path file = (j % 2 ? sub : sub.parent_path()) / ("f" + std::to_string(j) + ".pdf");
      KeloTest::WriteFile(file, "");
      expected.push_back(W(file));
    }
  }
  std::sort(expected.begin(), expected.end());
  // Repeated because the threads may take turns differently in each run, while the result must not
  // change.
  for (int run = 0; run < 5; ++run) EXPECT_EQ(Scan({W(folder.Path())}, {}, {L"*.pdf"}), expected);
}

TEST(Scanner, StopMidWalkKeepsWhatWasFound) {
  KeloTest::ScratchFolder folder;
  std::vector<std::wstring> all;
  // 5000 files make the walk long enough for the Stop right after Start to come before its end.
  for (int i = 0; i < 100; ++i) {
    const fs::path sub = folder / ("d" + std::to_string(i));
    fs::create_directory(sub);
    for (int j = 0; j < 50; ++j) {
      KeloTest::WriteFile(sub / ("f" + std::to_string(j) + ".pdf"), "");
      all.push_back(W(sub / ("f" + std::to_string(j) + ".pdf")));
    }
  }
  std::sort(all.begin(), all.end());
  Scanner scanner;
  StateLog log(scanner);
  scanner.Start({W(folder.Path())}, {}, {L"*.pdf"});
  scanner.Stop();
  // Read without waiting: when Stop returns, Finished has already been reported. Stopped takes the
  // place of Completed.
  EXPECT_EQ(log.States(), (std::vector<State::Enumeration>{State::Started, State::Stopped, State::Finished}));
  std::vector<std::wstring> found;
  scanner.GetFoundFiles(found);
  EXPECT_LT(found.size(), all.size());
  std::sort(found.begin(), found.end());
  // std::includes needs both ranges sorted. How many files were found is left to chance, but each
  // must be a real one.
  EXPECT_TRUE(std::includes(all.begin(), all.end(), found.begin(), found.end()));
  // Stopped already: a second Stop does nothing, and a new search runs to its end.
  scanner.Stop();
  scanner.Start({W(folder.Path())}, {}, {L"*.pdf"});
  ASSERT_TRUE(log.WaitFinished(2));
  scanner.GetFoundFiles(found);
  // The vector still held the finds of the stopped search; the equal size shows that they are
  // replaced, not added to.
  EXPECT_EQ(found.size(), all.size());
  // Destroying the scanner while a search runs stops it quietly.
  scanner.Start({W(folder.Path())}, {}, {L"*.pdf"});
}

// A folder that cannot be opened is left out and the walk goes on.
TEST(Scanner, UnreadableFoldersAreSkipped) {
  KeloTest::ScratchFolder folder;
  const fs::path root = folder / "root";
  fs::create_directories(root / "closed");
  fs::create_directories(root / "open");
  KeloTest::WriteFile(root / "closed" / "hidden.pdf", "");
  KeloTest::WriteFile(root / "open" / "seen.pdf", "");
  KeloTest::WriteFile(root / "z.pdf", "");
  // Group and others may read and enter the folder but not write to it, so the unprivileged scan
  // below can reach root.
  fs::permissions(folder.Path(), fs::perms::all & ~fs::perms::others_write & ~fs::perms::group_write);
  fs::permissions(root / "closed", fs::perms::none);
  const std::vector<std::wstring> expected = {W(root / "open" / "seen.pdf"), W(root / "z.pdf")};

  // Root passes permission checks, so the closed folder would be readable without dropping the
  // privileges.
  EXPECT_TRUE(CommonTest::RunUnprivileged([&] {
    Scanner scanner;
    StateLog log(scanner);
    scanner.Start({W(root)}, {}, {L"*.pdf"});
    std::vector<std::wstring> found;
    // After a timeout the list stays empty, and the comparison below fails the test.
    if (log.WaitFinished()) scanner.GetFoundFiles(found);
    std::sort(found.begin(), found.end());
    return found == expected;
  }));
  // Without permissions the folder could not be emptied by an ordinary owner when the scratch
  // folder is cleaned up.
  fs::permissions(root / "closed", fs::perms::owner_all);
}

}  // namespace
}  // namespace scanner_test

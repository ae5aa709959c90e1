// A kelo-bench killed while the program it handed a command to works: that program ends with it and
// never replaces the target afterwards.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testing/folder_entries.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

extern char** environ;

namespace kelo_bench_killed_worker_test {
namespace {

namespace fs = std::filesystem;

// Enough pages of text that converting them all lasts well beyond the moment the test kills.
constexpr int kPageCount = 20000;
// Bounds on waiting for something that, done right, happens at once.
constexpr int kStartBoundMs = 60000;
constexpr int kEndBoundMs = 30000;

std::string ManyPagesOfText() {
  KeloTest::PdfBuilder pdf;
  constexpr int kFirstPage = 5;
  std::string kids;
  for (int i = 0; i < kPageCount; ++i) kids += std::to_string(kFirstPage + i) + " 0 R ";
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(kPageCount) + " >>");
  pdf.AddObject(3, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  std::string text = "BT /F1 10 Tf 40 780 Td 12 TL";
  for (int line = 0; line < 60; ++line) text += " (Line " + std::to_string(line) + " of words on a page of text) '";
  text += " ET";
  pdf.AddStream(4, "", text);
  for (int i = 0; i < kPageCount; ++i) {
    pdf.AddObject(kFirstPage + i,
                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >> "
                  "/Contents 4 0 R >>");
  }
  pdf.AddXrefSection("/Size " + std::to_string(kFirstPage + kPageCount) + " /Root 1 0 R");
  return pdf.Bytes();
}

// The processes `pid` started, from the kernel's list of its main thread's children.
std::vector<pid_t> ChildrenOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  std::vector<pid_t> children;
  for (pid_t child = 0; in >> child;) children.push_back(child);
  return children;
}

bool Readable(int fd, int boundMs) {
  pollfd ready{fd, POLLIN, 0};
  return poll(&ready, 1, boundMs) == 1;
}

TEST(KeloBenchKilledWorkerTest, KillingKeloBenchEndsTheConvertWorkerAndKeepsTheTarget) {
  const KeloTest::ScratchFolder scratch;
  const fs::path pdf = scratch / "long.pdf";
  const fs::path out = scratch / "out.txt";
  KeloTest::WriteFile(pdf, ManyPagesOfText());
  KeloTest::WriteFile(out, "the old text\n");

  // The worker opening the document says it is converting; kelo-bench itself never opens it.
  const int watch = inotify_init1(IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, pdf.c_str(), IN_OPEN), 0);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const std::string program = KELO_BENCH_PROGRAM;
  std::vector<std::string> arguments = {program, "convert", "--to", "txt", pdf.string(), out.string()};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t bench = -1;
  ASSERT_EQ(posix_spawn(&bench, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);

  const bool opened = Readable(watch, kStartBoundMs);
  close(watch);
  const std::vector<pid_t> workers = ChildrenOf(bench);
  kill(bench, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(bench, &status, 0), bench);
  ASSERT_TRUE(opened) << "the worker never opened the document";
  ASSERT_EQ(workers.size(), 1u);

  // A descriptor on the worker, which is no child of ours: readable once it has ended.
  const int worker = static_cast<int>(syscall(SYS_pidfd_open, workers[0], 0));
  if (worker < 0) {
    ASSERT_EQ(errno, ESRCH) << "pidfd_open failed";  // already gone
  } else {
    const bool ended = Readable(worker, kEndBoundMs);
    if (!ended) syscall(SYS_pidfd_send_signal, worker, SIGKILL, nullptr, 0);
    close(worker);
    EXPECT_TRUE(ended) << "the worker outlived kelo-bench";
  }
  EXPECT_EQ(KeloTest::ReadFile(out), "the old text\n");
  EXPECT_EQ(KeloTest::FolderEntries(scratch.Path()), (std::vector<std::string>{"long.pdf", "out.txt"}));
}

}  // namespace
}  // namespace kelo_bench_killed_worker_test

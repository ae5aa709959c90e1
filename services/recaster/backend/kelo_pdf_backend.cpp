// The virtual printer's backend: CUPS runs it as root (it is installed 0700 root, as print-to-file
// backends are) with the job's id, user, title, copies, options and file. It writes the job's data
// to <spool>/kelo-pdf-5/<user>/<job-id>.ps (".pdf" when the data is a PDF), in a folder 0700 and a
// file 0600 both owned by the job's user, which the user's conversion service then takes. A file of
// an earlier job of the same id (the print server started afresh) is never replaced: the job takes
// "<job-id>.<n>.ps", which the service converts alike. With no
// arguments it lists its device. The queue's description has PostScript and PDF arrive as their
// program sent them and the print server's filters make PDF of text and the other kinds they know;
// data that is still neither PostScript nor PDF is refused, since the server engine would make an
// empty page of it and report a success, and a hidden mark ".<job-id>.refused" tells the user's
// service, which tells the user.

#include <cups/backend.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "common/product_name.h"

namespace {

constexpr int kBackendOk = CUPS_BACKEND_OK;
constexpr int kBackendFailed = CUPS_BACKEND_FAILED;
// The job is given up and the queue goes on: nothing a retry could mend, and one user's job
// never stops the printer for the others.
constexpr int kBackendCancel = CUPS_BACKEND_CANCEL;

// The queue is offered under the product's name, as make and model and as its description.
constexpr auto kDeviceLine =
    Common::JoinText("direct kelo-pdf:/ \"", Common::kProductName, "\" \"", Common::kProductName, "\"\n");

// The folder under the spool folder that holds one folder per user.
constexpr char kPrinterFolder[] = "kelo-pdf-5";

int Refuse(const std::string& why) {
  std::fprintf(stderr, "ERROR: %s\n", why.c_str());
  return kBackendCancel;
}

std::string Errno(const std::string& what) { return what + ": " + std::strerror(errno); }

// The spool folder: cupsd may name another one for its backends (SetEnv), for a private queue.
std::string SpoolRoot() {
  const char* configured = std::getenv("KELO_PDF_SPOOL");
  if (configured != nullptr && *configured == '/') return configured;
  return KELO_PDF_SPOOL_ROOT;
}

// A job id is a decimal number; anything else never becomes part of a file name.
bool IsJobId(std::string_view text) {
  if (text.empty() || text.size() > 10) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The hidden file that tells the user's service that job `jobId` was refused.
std::string RefusedMark(const std::string& jobId) { return "." + jobId + ".refused"; }

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Makes the folder `name` below `parent`, owned by `owner` and of `mode`, under a hidden name first
// and renamed once it is the owner's: whoever watches `parent` sees it appear only as it is meant
// to be. False with `error` set on failure; a folder made meanwhile by another job is no failure.
bool MakeOwnedFolder(int parent, const char* name, const std::string& jobId, uid_t owner, gid_t group, mode_t mode,
                     std::string& error) {
  const std::string making = ".new-" + jobId + "-" + name;
  if (::mkdirat(parent, making.c_str(), mode) != 0) {
    error = Errno(std::string("cannot create ") + name);
    return false;
  }
  if (::fchownat(parent, making.c_str(), owner, group, AT_SYMLINK_NOFOLLOW) != 0 ||
      ::fchmodat(parent, making.c_str(), mode, 0) != 0) {
    error = Errno(std::string("cannot prepare ") + name);
    ::unlinkat(parent, making.c_str(), AT_REMOVEDIR);
    return false;
  }
  // Never over a folder that came meanwhile (a rename would put an empty one in its place).
  if (::renameat2(parent, making.c_str(), parent, name, RENAME_NOREPLACE) != 0) {
    const int why = errno;
    ::unlinkat(parent, making.c_str(), AT_REMOVEDIR);
    if (why != EEXIST) {
      errno = why;
      error = Errno(std::string("cannot name ") + name);
      return false;
    }
  }
  return true;
}

// Opens (creating it when missing) a folder below `parent` that must be a real folder, not a link,
// owned by `owner` with no access for others.
int OpenOwnedFolder(int parent, const char* name, const std::string& jobId, uid_t owner, gid_t group, mode_t mode,
                    std::string& error) {
  struct stat existing {};
  if (::fstatat(parent, name, &existing, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) {
      error = Errno(name);
      return -1;
    }
    if (!MakeOwnedFolder(parent, name, jobId, owner, group, mode, error)) return -1;
  }
  const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    error = errno == ELOOP || errno == ENOTDIR ? std::string(name) + " is not a folder" : Errno(name);
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || info.st_uid != owner || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    ::close(fd);
    error = std::string(name) + " is owned by another user or open to others";
    return -1;
  }
  return fd;
}

// Job ids start again at 1 when the print server starts without its state; a file that an earlier
// job of this id left waiting for its conversion keeps its name.
constexpr int kMaxCopiesOfAJobId = 1000;

// Moves the complete `partial` file to the first free name of job `jobId`: "<id><extension>", else
// "<id>.<n><extension>" from n = 2. The name taken, or nothing with errno set.
std::optional<std::string> PlaceJobFile(int folder, const std::string& partial, const std::string& jobId,
                                        const std::string& extension) {
  for (int copy = 1; copy <= kMaxCopiesOfAJobId; ++copy) {
    const std::string name = copy == 1 ? jobId + extension : jobId + "." + std::to_string(copy) + extension;
    if (::renameat2(folder, partial.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0) return name;
    if (errno != EEXIST) return std::nullopt;
  }
  errno = EEXIST;
  return std::nullopt;
}

// PostScript (also after a Ctrl-D, a print-job-language header or as a DOS EPS file) or PDF, by
// the job's first bytes.
bool IsPostScriptOrPdf(std::string_view head) {
  const auto starts = [&](std::string_view prefix) { return head.substr(0, prefix.size()) == prefix; };
  return starts("%!") || starts("\x04%!") || starts("%PDF-") || starts("\xC5\xD0\xD3\xC6") || starts("\x1B%-12345X");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) {
    std::fputs(kDeviceLine.text, stdout);
    return kBackendOk;
  }
  if (argc < 6 || argc > 7) {
    std::fprintf(stderr, "Usage: %s job-id user title copies options [file]\n", argv[0]);
    return kBackendFailed;
  }
  const std::string jobId = argv[1];
  if (!IsJobId(jobId)) return Refuse("the job id is not a number");
  const std::string userName = argv[2];
  const passwd* user = userName.empty() ? nullptr : ::getpwnam(userName.c_str());
  if (user == nullptr) return Refuse("the job's user \"" + userName + "\" is unknown");
  const uid_t uid = user->pw_uid;
  const gid_t gid = user->pw_gid;

  // The job's data is opened while the backend can still read cupsd's spool file.
  int input = STDIN_FILENO;
  if (argc == 7) {
    input = ::open(argv[6], O_RDONLY | O_CLOEXEC);
    if (input < 0) return Refuse(Errno("cannot open the job's file"));
  }

  std::string error;
  const int spool = ::open(SpoolRoot().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (spool < 0) return Refuse(Errno("cannot open the spool folder " + SpoolRoot()));
  // The printer's folder is root's (the backend's own user's), so that no user can put a folder of
  // someone else in it.
  const int printer = OpenOwnedFolder(spool, kPrinterFolder, jobId, ::geteuid(), ::getegid(), 0755, error);
  if (printer < 0) return Refuse(error);
  if (::geteuid() != 0) {
    // Run by hand, not by cupsd: the folders must still be the job user's own.
    if (::geteuid() != uid) return Refuse("only root may write the spool file of another user");
  }
  const int folder = OpenOwnedFolder(printer, userName.c_str(), jobId, uid, gid, 0700, error);
  if (folder < 0) return Refuse(error);

  // The file is written as the user, so that no root-owned path can be reached through it.
  if (::geteuid() == 0 && uid != 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) {
      return Refuse(Errno("cannot take on the job's user"));
    }
  }

  // Written under a hidden name and renamed when complete, so that the service never takes a
  // half-written file.
  const std::string partial = "." + jobId + ".part";
  const int output = ::openat(folder, partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (output < 0) return Refuse(Errno("cannot create the spool file"));
  char buffer[65536];
  std::string head;
  for (;;) {
    const ssize_t count = ::read(input, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      ::unlinkat(folder, partial.c_str(), 0);
      return Refuse(Errno("cannot read the job's data"));
    }
    if (count == 0) break;
    if (head.size() < 9) head.append(buffer, std::min<std::size_t>(9 - head.size(), static_cast<std::size_t>(count)));
    if (!WriteAll(output, buffer, static_cast<std::size_t>(count))) {
      ::unlinkat(folder, partial.c_str(), 0);
      return Refuse(Errno("cannot write the spool file"));
    }
  }
  if (::fsync(output) != 0 || ::close(output) != 0) {
    ::unlinkat(folder, partial.c_str(), 0);
    return Refuse(Errno("cannot write the spool file"));
  }
  if (!IsPostScriptOrPdf(head)) {
    ::unlinkat(folder, partial.c_str(), 0);
    // The user's service tells the user, by the job's id: the mark is an empty hidden file, moved
    // in whole as a job's file is.
    const std::string mark = RefusedMark(jobId);
    const int marked = ::openat(folder, partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (marked >= 0) {
      ::close(marked);
      if (::renameat(folder, partial.c_str(), folder, mark.c_str()) != 0) ::unlinkat(folder, partial.c_str(), 0);
    }
    return Refuse("the job's data is neither PostScript nor PDF");
  }
  const std::string extension = head.starts_with("%PDF") ? ".pdf" : ".ps";
  const std::optional<std::string> final = PlaceJobFile(folder, partial, jobId, extension);
  if (!final) {
    const std::string error = Errno("cannot name the spool file");
    ::unlinkat(folder, partial.c_str(), 0);
    return Refuse(error);
  }
  std::fprintf(stderr, "INFO: written to %s/%s/%s/%s\n", SpoolRoot().c_str(), kPrinterFolder, userName.c_str(),
               final->c_str());
  return kBackendOk;
}

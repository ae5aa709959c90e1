/* A program for the process tests. It writes what it received into the file named by its first
   argument, as NUL-terminated records: its working folder, the number of open descriptors above
   standard error, then every further argument. Then it waits to be ended (at most a minute). */

#define _POSIX_C_SOURCE 200809L

#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static int WriteRecord(FILE* file, const char* text) { return fwrite(text, 1, strlen(text) + 1, file) == strlen(text) + 1; }

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  int inherited = 0;
  for (int fd = 3; fd < 1024; ++fd) {
    if (fcntl(fd, F_GETFD) != -1) ++inherited;
  }
  char cwd[PATH_MAX];
  if (!getcwd(cwd, sizeof(cwd))) return 3;
  char count[32];
  snprintf(count, sizeof(count), "%d", inherited);

  char partial[PATH_MAX];
  snprintf(partial, sizeof(partial), "%s.part", argv[1]);
  FILE* file = fopen(partial, "wb");
  if (!file) return 4;
  int ok = WriteRecord(file, cwd) && WriteRecord(file, count);
  for (int i = 2; i < argc && ok; ++i) ok = WriteRecord(file, argv[i]);
  if (fclose(file) != 0 || !ok) return 5;
  /* Appear complete or not at all. */
  if (rename(partial, argv[1]) != 0) return 6;

  for (int i = 0; i < 600; ++i) {
    struct timespec tenth = {0, 100000000L};
    nanosleep(&tenth, NULL);
  }
  return 0;
}

/* A plain C program of Recastlink's kind of caller. Usage: recastlink_client defaults|async|sync
 * OUTPUT. Exits 0 when every check held, else the number of the first that failed. */
#include <stdio.h>
#include <string.h>

#include "addins/recastlink/recastlink/recastlink.h"

static int prints = 0;

static bool FailingPrint(void) {
  ++prints;
  return false;
}

int main(int argc, char** argv) {
  if (argc != 3) return 100;
  const char* output = argv[2];
  if (strcmp(argv[1], "defaults") == 0) {
    /* No service on the bus. */
    if (!GetShowResult() || !GetChooseFile() || !GetShowToolbarButtonsSetting()) return 1;
    if (SetChooseFile(false)) return 2;
    if (GetChooseFile()) return 3;
    Convert(output, false, FailingPrint);
    if (prints != 0) return 4;
    if (ConvertFile("/nonexistent/report.docx", output)) return 5;
    return 0;
  }
  /* Each scenario under a name of its own, so that it starts without stored options. */
  char name[64];
  snprintf(name, sizeof name, "Recastlink C client %s", argv[1]);
  SetApplicationName(name);
  if (!GetShowResult() || !GetChooseFile() || !GetShowToolbarButtonsSetting()) return 11;
  /* The job's settings: no dialog and no shown result, so that the engine writes OUTPUT. */
  if (!SetChooseFile(false) || !SetShowResult(false)) return 12;
  if (strcmp(argv[1], "async") == 0) {
    ConvertAsync(output, false, FailingPrint);
  } else if (strcmp(argv[1], "sync") == 0) {
    Convert(output, false, FailingPrint);
  } else {
    return 101;
  }
  return prints == 1 ? 0 : 13;
}

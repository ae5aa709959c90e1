/* Conversion to PDF for other programs, through the Kelo PDF 5 conversion service. Texts are
 * UTF-8 and never null. Call SetApplicationName once, before the others, from one thread at a
 * time. */
#ifndef KELO_RECASTLINK_H
#define KELO_RECASTLINK_H

#include <stdbool.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Prints the caller's document to the virtual printer "Kelo PDF 5"; true when it did. */
typedef bool (*RecastlinkPrintFunction)(void);

/* Names the options stored for the calling program, and loads them. */
void SetApplicationName(const char* name);

/* Queue a conversion into outputFile and call print; Convert withdraws the job when printing
 * fails, ConvertAsync leaves it for the next print to the virtual printer. Neither waits. */
void Convert(const char* outputFile, bool sendMail, RecastlinkPrintFunction print);
void ConvertAsync(const char* outputFile, bool sendMail, RecastlinkPrintFunction print);

/* Prints documentPath with the program that suits it and waits for the PDF; true when it was
 * written. */
bool ConvertFile(const char* documentPath, const char* outputFile);

/* The options; a setter stores all of them and is true when they were stored. */
bool GetShowResult(void);
bool SetShowResult(bool value);
bool GetChooseFile(void);
bool SetChooseFile(bool value);
bool GetShowToolbarButtonsSetting(void);
bool SetShowToolbarButtonsSetting(bool value);

#ifdef __cplusplus
}
#endif

#endif

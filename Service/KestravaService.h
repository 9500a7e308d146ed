#ifndef KESTRAVA_SERVICE_H
#define KESTRAVA_SERVICE_H

/* The library's exported functions. Each analysis entry point takes one XML
 * document describing an analysis and hands back one XML answer, with a status:
 *    0  the analysis ran; the answer is the result document
 *   -1  the library's own error; the answer is its XML form (<exception>...)
 *   -2  any other error; the answer is "Handle exceptions not covered"
 *   -3  handing the answer back failed; nothing is handed back */

#include "OleAutomation.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Reads the analysis from the input file and writes the answer to the output file. */
KESTRAVA_API int32_t executeEconomicAnalysisByTextFile(const char* pInputTextFile, const char* pOutputTextFile);

/* Answer in a NUL-terminated buffer released with releaseMemoryAllocatedByStringAnsiC. */
KESTRAVA_API int32_t executeEconomicAnalysisByStringAnsiC(const char* pInputCharBuffer, char** pOutputCharBuffer);
/* Releases a buffer of executeEconomicAnalysisByStringAnsiC; null is ignored. Returns 0. */
KESTRAVA_API int32_t releaseMemoryAllocatedByStringAnsiC(void* pBuffer);

/* Answer in a NUL-terminated buffer from CoTaskMemAlloc (Marshal.FreeCoTaskMem). */
KESTRAVA_API int32_t executeEconomicAnalysisByStringDotNet(const char* pInputAnsiString, char** pOutputAnsiString);

/* Answer converted into a UTF-16 BSTR (SysFreeString / Marshal.FreeBSTR): on Windows
 * read in the calling thread's ANSI code page, elsewhere decoded from UTF-8. */
KESTRAVA_API int32_t executeEconomicAnalysisByStringBSTR(const char* pInputBufferXML, BSTR* pOutputBufferXML);

/* Answer's bytes unconverted in a BSTR whose byte length is the answer's length. */
KESTRAVA_API int32_t executeEconomicAnalysisByStringVBA(const char* pInputBufferXML, BSTR* pOutputBufferXML);

#ifdef __cplusplus
}
#endif

#endif

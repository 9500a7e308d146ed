#ifndef KESTRAVA_OLE_AUTOMATION_H
#define KESTRAVA_OLE_AUTOMATION_H

/* The library's own replacement, on Linux, for the OLE Automation string and COM
 * task-allocator functions that its string entry points hand answers back with.
 * The layout is the one .NET and Mono use on Linux, so that a managed host frees
 * our answers with Marshal.FreeBSTR and Marshal.FreeCoTaskMem:
 *   - a BSTR is a malloc block: a 4-byte byte length, the UTF-16 code units, then
 *     a 2-byte NUL; the BSTR points at the first unit;
 *   - the COM task allocator is malloc/free. */

#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#if defined(__GNUC__)
#define KESTRAVA_API __attribute__((visibility("default")))
#else
#define KESTRAVA_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef char16_t OLECHAR;
typedef OLECHAR* BSTR;

/* A BSTR of len units copied from source (or left zero when source is null). */
KESTRAVA_API BSTR SysAllocStringLen(const OLECHAR* source, uint32_t len);
/* A BSTR of len bytes copied unconverted from source (zero when source is null). */
KESTRAVA_API BSTR SysAllocStringByteLen(const char* source, uint32_t len);
/* Frees a BSTR; a null BSTR is accepted and ignored. */
KESTRAVA_API void SysFreeString(BSTR bstr);
/* Number of UTF-16 units (bytes / 2, rounded down); 0 for a null BSTR. */
KESTRAVA_API uint32_t SysStringLen(BSTR bstr);
/* Number of bytes; 0 for a null BSTR. */
KESTRAVA_API uint32_t SysStringByteLen(BSTR bstr);

KESTRAVA_API void* CoTaskMemAlloc(size_t size);
KESTRAVA_API void CoTaskMemFree(void* pointer);

#ifdef __cplusplus
}
#endif

#endif

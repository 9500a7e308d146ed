#ifndef KESTRAVA_OLE_AUTOMATION_H
#define KESTRAVA_OLE_AUTOMATION_H

/* The OLE Automation strings (BSTR) and the COM task allocator that the string entry
 * points hand answers back with. The platform is chosen here for the code, and in
 * Service/CMakeLists.txt for the sources that implement it:
 *   - on Windows they are the system's own: SysAllocStringLen, SysAllocStringByteLen,
 *     SysFreeString, SysStringLen, SysStringByteLen from OleAut32 and CoTaskMemAlloc,
 *     CoTaskMemFree from Ole32, declared by the Windows headers;
 *   - elsewhere the library exports its own replacement, with the layout .NET and Mono
 *     use on Linux, so that a managed host frees our answers with Marshal.FreeBSTR and
 *     Marshal.FreeCoTaskMem: a BSTR is a malloc block holding a 4-byte byte length, the
 *     UTF-16 code units and a 2-byte NUL, the BSTR pointing at the first unit; the COM
 *     task allocator is malloc/free. */

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)

#include <objbase.h>
#include <oleauto.h>
#include <windows.h>

/* kestrava.def lists the exports, by name and ordinal. */
#define KESTRAVA_API

#else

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

#endif

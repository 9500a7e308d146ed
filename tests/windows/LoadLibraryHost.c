/* A C host of kestrava.dll that binds to it at run time, as Excel and the other hosts do:
 * it loads the DLL with LoadLibrary and calls every entry point, found by ordinal and by
 * name. Argument: the repository's folder (for an example input). Exit code 0 when every
 * check passes. */

#include <objbase.h>
#include <oleauto.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

/* Resolves the six exports of the DLL twice, by ordinal and by name, and drives both sets through
   the same sequence of calls. Two slots at the same index must hold the same address before any of
   them is called. The sequence first gets one fixed error answer in each returned form and frees
   it by the routine that belongs to that form, then analyses an example file. Results are tallied
   in two global counters, which decide the exit code. */
typedef int (*TByFile)(const char*, const char*);
typedef int (*TByBuffer)(const char*, char**);
typedef int (*TByBstr)(const char*, BSTR*);
typedef int (*TRelease)(void*);

/* The exports, in the order of their ordinals 1 to 6. */
static const char* const NAMES[6] = {
    "executeEconomicAnalysisByStringAnsiC",  "executeEconomicAnalysisByStringBSTR",
    "executeEconomicAnalysisByStringDotNet", "executeEconomicAnalysisByStringVBA",
    "executeEconomicAnalysisByTextFile",     "releaseMemoryAllocatedByStringAnsiC",
};

static const char* const VERSION_INPUT = "<deterministicAnalysis version=\"2.3.1\"/>";
/* Pure ASCII, which lets the BSTR check below widen it byte by byte, whatever the ANSI code page. */
static const char* const VERSION_ANSWER =
    "<exception><what>The analysis was aborted. Version: 2.3of the xml data format is incompatible with "
    "version: 1.0of the KESTRAVA service calculation</what><file>SourceCode\\KestravaFacade</file>"
    "<line>64</line></exception>";

static int g_passed = 0;
static int g_failed = 0;

/* A failed check is only counted and printed, so the checks after it still run. */
static void check(int condition, const char* binding, const char* what) {
    if (condition) {
        ++g_passed;
    } else {
        ++g_failed;
        printf("FAILED (%s): %s\n", binding, what);
    }
}

/* The whole content of a file, NUL-terminated (null when it cannot be read). */
static char* readFile(const char* path, long* size) {
    /* Binary mode keeps the length from ftell equal to the bytes that fread delivers, without
       newline translation. */
    FILE* file = fopen(path, "rb");
    char* content = NULL;
    *size = 0;
    if (file == NULL) {
        return NULL;
    }
    /* The extra byte holds the terminator, so an empty file gives an empty string, not null. The
       caller frees the result. */
    if (fseek(file, 0, SEEK_END) == 0 && (*size = ftell(file)) >= 0 && fseek(file, 0, SEEK_SET) == 0) {
        content = malloc((size_t)*size + 1);
        if (content != NULL && fread(content, 1, (size_t)*size, file) == (size_t)*size) {
            content[*size] = '\0';
        } else {
            free(content);
            content = NULL;
        }
    }
    fclose(file);
    return content;
}

/* Every entry point, reached through the given addresses. */
static void callEntryPoints(FARPROC entries[6], const char* binding, const char* example, const char* folder) {
    /* The indexes follow NAMES: slot 0 is ordinal 1, slot 5 is ordinal 6. Reordering one without
       the other would call a function through the wrong signature. */
    const TByBuffer ansiC = (TByBuffer)(void*)entries[0];
    const TByBstr bstrEntry = (TByBstr)(void*)entries[1];
    const TByBuffer dotNet = (TByBuffer)(void*)entries[2];
    const TByBstr vba = (TByBstr)(void*)entries[3];
    const TByFile textFile = (TByFile)(void*)entries[4];
    const TRelease release = (TRelease)(void*)entries[5];
    const size_t length = strlen(VERSION_ANSWER);
    char* buffer = NULL;
    BSTR string = NULL;
    char inputPath[MAX_PATH];
    char outputPath[MAX_PATH];
    char* written;
    long size;
    size_t i;
    int same;

    check(ansiC(VERSION_INPUT, &buffer) == -1 && buffer != NULL && strcmp(buffer, VERSION_ANSWER) == 0, binding,
          "ANSI-C answer");
    check(release(buffer) == 0, binding, "release of the ANSI-C answer");
    check(release(NULL) == 0, binding, "release of null");

    check(bstrEntry(VERSION_INPUT, &string) == -1 && string != NULL && SysStringLen(string) == length, binding,
          "BSTR answer");
    /* Starting from the null test keeps the loop from reading a missing string; it ends at the
       first unit that differs. */
    same = string != NULL;
    for (i = 0; same && i < length; ++i) {
        same = string[i] == (WCHAR)(unsigned char)VERSION_ANSWER[i];
    }
    check(same, binding, "BSTR answer's units");
    SysFreeString(string);

    /* Cleared so that a non-null pointer after the call can only come from this call, not from the
       buffer already released. */
    buffer = NULL;
    check(dotNet(VERSION_INPUT, &buffer) == -1 && buffer != NULL && strcmp(buffer, VERSION_ANSWER) == 0, binding,
          ".NET answer");
    CoTaskMemFree(buffer);

    string = NULL;
    /* The VBA form packs the narrow bytes into the BSTR, so its length is taken in bytes, where
       the BSTR form above counts 16-bit units. */
    check(vba(VERSION_INPUT, &string) == -1 && string != NULL && SysStringByteLen(string) == length &&
              memcmp(string, VERSION_ANSWER, length) == 0,
          binding, "VBA answer");
    SysFreeString(string);

    /* The example through the file entry point, then its text through the ANSI-C one:
     * the same complete answer. */
    sprintf(inputPath, "%s/examples/%s", folder, example);
    check(GetTempPathA(MAX_PATH, outputPath) > 0, binding, "temporary folder");
    /* The temporary path already ends in a backslash. Process id and binding keep parallel runs
       and the two passes from sharing a file. */
    sprintf(outputPath + strlen(outputPath), "kestrava-host-%lu-%s.xml", GetCurrentProcessId(), binding);
    check(textFile(inputPath, outputPath) == 0, binding, "text-file analysis of the example");
    written = readFile(outputPath, &size);
    check(written != NULL && strncmp(written, "<?xml", 5) == 0 && strstr(written, "</deterministicAnalysis>") != NULL,
          binding, "text-file answer");
    DeleteFileA(outputPath);
    {
        char* input = readFile(inputPath, &size);
        buffer = NULL;
        check(input != NULL && ansiC(input, &buffer) == 0 && written != NULL && strcmp(buffer, written) == 0, binding,
              "ANSI-C answer of the example equals the file's");
        release(buffer);
        free(input);
    }
    free(written);
}

int main(int argc, char** argv) {
    HMODULE library;
    FARPROC byOrdinal[6];
    FARPROC byName[6];
    int i;

    if (argc != 2) {
        fprintf(stderr, "usage: %s REPOSITORY-FOLDER\n", argv[0]);
        return 2;
    }
    library = LoadLibraryA("kestrava.dll");
    if (library == NULL) {
        printf("FAILED: LoadLibrary(kestrava.dll), error %lu\n", GetLastError());
        return 1;
    }
    for (i = 0; i < 6; ++i) {
        byOrdinal[i] = GetProcAddress(library, MAKEINTRESOURCEA(i + 1));
        byName[i] = GetProcAddress(library, NAMES[i]);
        /* The null test matters: a name and an ordinal that are both absent would otherwise
           compare equal. */
        check(byOrdinal[i] != NULL && byOrdinal[i] == byName[i], NAMES[i], "same entry point by ordinal and by name");
    }
    check(GetProcAddress(library, MAKEINTRESOURCEA(7)) == NULL, "ordinal 7", "no seventh export");
    /* Runs only when every lookup succeeded, as the addresses are called without further tests. A
       clean run counts 7 lookup checks and 11 per pass, 29 in all. */
    if (g_failed == 0) {
        callEntryPoints(byOrdinal, "ordinal", "concession-portfolio.xml", argv[1]);
        callEntryPoints(byName, "name", "production-sharing-portfolio.xml", argv[1]);
    }
    FreeLibrary(library);
    printf("%d passed, %d failed\n", g_passed, g_failed);
    return g_failed == 0 ? 0 : 1;
}

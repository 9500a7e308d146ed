#include "KestravaService.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "../SourceCode/KestravaFacade.h"
#include "../SourceCode/LibFoundation/XmlCore/ErrorCategory.h"
#include "../SourceCode/LibFoundation/XmlCore/Exception.h"
#include "PlatformLayer.h"

namespace {

using Kestrava::TErrorSite;
using Kestrava::TException;

const char* const SOURCE_FILE = "Service\\KestravaService";

// Error sites of this source: the null-pointer checks of the entry points.
const TErrorSite NULL_INPUT_FILE{40, "pInputTextFile == nullptr"};
const TErrorSite NULL_OUTPUT_FILE{41, "pOutputTextFile == nullptr"};
const TErrorSite NULL_ANSI_C_INPUT{95, "pInputCharBuffer == nullptr"};
const TErrorSite NULL_DOT_NET_INPUT{159, "pInputAnsiString == nullptr"};
const TErrorSite NULL_BSTR_INPUT{215, "pInputBufferXML == nullptr"};
const TErrorSite NULL_VBA_INPUT{270, "pInputBufferXML == nullptr"};

const char* const UNCOVERED_ANSWER = "Handle exceptions not covered";

constexpr std::int32_t STATUS_SUCCESS = 0;
constexpr std::int32_t STATUS_SYSTEM_ERROR = -1;
constexpr std::int32_t STATUS_OTHER_ERROR = -2;
constexpr std::int32_t STATUS_HAND_BACK_FAILED = -3;

void requireInput(const void* pointer, const TErrorSite& site) {
    if (pointer == nullptr) {
        throw TException(Kestrava::NULL_POINTER_ERROR, SOURCE_FILE, site);
    }
}

// Replaces the output with the answer to a failure that is not the library's own.
// Returns false when even that text cannot be stored.
bool setUncoveredAnswer(std::string& output) noexcept {
    try {
        output = UNCOVERED_ANSWER;
        return true;
    } catch (...) {
        output.clear();
        return false;
    }
}

// Steps common to the analysis entry points: getInput builds the input text, the
// facade runs, and every exception becomes a status and an answer text. Nothing
// escapes: a failure while building the error answer itself answers -2, and -3
// when not even that answer can be stored.
template <class GetInput>
std::int32_t runAnalysis(GetInput getInput, std::string& output) noexcept {
    try {
        const std::string input = getInput();
        Kestrava::executeEconomicAnalysis(input, output);
        return STATUS_SUCCESS;
    } catch (const TException& exception) {
        try {
            output = exception.toXml();
            return STATUS_SYSTEM_ERROR;
        } catch (...) {
            return setUncoveredAnswer(output) ? STATUS_OTHER_ERROR : STATUS_HAND_BACK_FAILED;
        }
    } catch (...) {
        return setUncoveredAnswer(output) ? STATUS_OTHER_ERROR : STATUS_HAND_BACK_FAILED;
    }
}

// Reads a whole file as text: each CR LF pair reads as LF. A file that cannot be
// opened reads as an empty text.
std::string readTextFile(const char* path) {
    std::ifstream file(path, std::ios::in | std::ios::binary);
    if (!file) {
        return std::string();
    }
    std::string raw((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string text;
    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') {
            continue;
        }
        text += raw[i];
    }
    return text;
}

bool writeBinaryFile(const char* path, const std::string& content) noexcept {
    try {
        std::ofstream file(path, std::ios::out | std::ios::binary | std::ios::trunc);
        if (!file) {
            return false;
        }
        file.write(content.data(), static_cast<std::streamsize>(content.size()));
        file.close();
        return !file.fail();
    } catch (...) {
        return false;
    }
}

// A NUL-terminated copy of the answer in a block from the platform allocator.
char* copyToBuffer(const std::string& answer) noexcept {
    auto* buffer = static_cast<char*>(Kestrava::Platform::allocate(answer.size() + 1));
    if (buffer != nullptr) {
        std::memcpy(buffer, answer.c_str(), answer.size() + 1);
    }
    return buffer;
}

}  // namespace

extern "C" {

std::int32_t executeEconomicAnalysisByTextFile(const char* pInputTextFile, const char* pOutputTextFile) {
    std::string output;
    std::int32_t status = runAnalysis(
        [&] {
            requireInput(pInputTextFile, NULL_INPUT_FILE);
            requireInput(pOutputTextFile, NULL_OUTPUT_FILE);
            return readTextFile(pInputTextFile);
        },
        output);
    if (pOutputTextFile == nullptr || status == STATUS_HAND_BACK_FAILED) {
        return status;
    }
    return writeBinaryFile(pOutputTextFile, output) ? status : STATUS_HAND_BACK_FAILED;
}

std::int32_t executeEconomicAnalysisByStringAnsiC(const char* pInputCharBuffer, char** pOutputCharBuffer) {
    if (pOutputCharBuffer == nullptr) {
        return STATUS_HAND_BACK_FAILED;
    }
    std::string output;
    const std::int32_t status = runAnalysis(
        [&] {
            requireInput(pInputCharBuffer, NULL_ANSI_C_INPUT);
            return std::string(pInputCharBuffer);
        },
        output);
    if (status == STATUS_HAND_BACK_FAILED) {
        return status;
    }
    char* buffer = copyToBuffer(output);
    if (buffer == nullptr) {
        return STATUS_HAND_BACK_FAILED;
    }
    *pOutputCharBuffer = buffer;
    return status;
}

std::int32_t releaseMemoryAllocatedByStringAnsiC(void* pBuffer) {
    Kestrava::Platform::release(pBuffer);
    return 0;
}

std::int32_t executeEconomicAnalysisByStringDotNet(const char* pInputAnsiString, char** pOutputAnsiString) {
    if (pOutputAnsiString == nullptr) {
        return STATUS_HAND_BACK_FAILED;
    }
    std::string output;
    const std::int32_t status = runAnalysis(
        [&] {
            requireInput(pInputAnsiString, NULL_DOT_NET_INPUT);
            return std::string(pInputAnsiString);
        },
        output);
    if (status == STATUS_HAND_BACK_FAILED) {
        *pOutputAnsiString = nullptr;
        return status;
    }
    auto* buffer = static_cast<char*>(CoTaskMemAlloc(output.size() + 1));
    *pOutputAnsiString = buffer;
    if (buffer == nullptr) {
        return STATUS_HAND_BACK_FAILED;
    }
    std::memcpy(buffer, output.c_str(), output.size() + 1);
    return status;
}

std::int32_t executeEconomicAnalysisByStringBSTR(const char* pInputBufferXML, BSTR* pOutputBufferXML) {
    if (pOutputBufferXML == nullptr) {
        return STATUS_HAND_BACK_FAILED;
    }
    std::string output;
    const std::int32_t status = runAnalysis(
        [&] {
            requireInput(pInputBufferXML, NULL_BSTR_INPUT);
            return std::string(pInputBufferXML);
        },
        output);
    if (status == STATUS_HAND_BACK_FAILED) {
        return status;
    }
    // The answer up to its first NUL: first measured (the terminator counted), then
    // converted into the new string, which must take the same number of units.
    const int units = Kestrava::Platform::narrowToWide(output.c_str(), nullptr, 0);
    if (units <= 0) {
        return STATUS_HAND_BACK_FAILED;
    }
    BSTR bstr = SysAllocStringLen(nullptr, static_cast<std::uint32_t>(units - 1));
    if (bstr == nullptr) {
        return STATUS_HAND_BACK_FAILED;
    }
    if (Kestrava::Platform::narrowToWide(output.c_str(), bstr, units) != units) {
        SysFreeString(bstr);
        return STATUS_HAND_BACK_FAILED;
    }
    *pOutputBufferXML = bstr;
    return status;
}

std::int32_t executeEconomicAnalysisByStringVBA(const char* pInputBufferXML, BSTR* pOutputBufferXML) {
    if (pOutputBufferXML == nullptr) {
        return STATUS_HAND_BACK_FAILED;
    }
    std::string output;
    const std::int32_t status = runAnalysis(
        [&] {
            requireInput(pInputBufferXML, NULL_VBA_INPUT);
            return std::string(pInputBufferXML);
        },
        output);
    if (status == STATUS_HAND_BACK_FAILED) {
        return status;
    }
    if (output.size() > std::numeric_limits<std::uint32_t>::max()) {
        *pOutputBufferXML = nullptr;
        return STATUS_HAND_BACK_FAILED;
    }
    BSTR bstr = SysAllocStringByteLen(output.data(), static_cast<std::uint32_t>(output.size()));
    *pOutputBufferXML = bstr;
    return bstr != nullptr ? status : STATUS_HAND_BACK_FAILED;
}

}  // extern "C"

#pragma once

// Helpers for the tests of the XML reading and writing layers: error capture, a
// process locale with a decimal comma, and an importer and an exporter whose
// document walk is given by the test.

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <locale>
#include <memory>
#include <string>

#include "LibDecisionAnalysis/XmlExportDecisionAnalysis.h"
#include "LibDecisionAnalysis/XmlImportDecisionAnalysis.h"
#include "LibDeterministicAnalysis/DeterministicDocument.h"
#include "LibFoundation/XmlCore/Exception.h"

namespace KestravaTest {

using namespace Kestrava;

const char* const IMPORT_SOURCE = "SourceCode\\LibDecisionAnalysis\\XmlImportDecisionAnalysis";
const char* const EXPORT_SOURCE = "SourceCode\\LibDecisionAnalysis\\XmlExportDecisionAnalysis";

// The TException f throws; a marker exception when it throws none.
template <class F>
TException exceptionOf(F f) {
    try {
        f();
    } catch (const TException& e) {
        return e;
    }
    return TException("no error", "", 0);
}

// The what() of the std::exception f throws, which must not be a TException.
template <class F>
std::string foreignErrorOf(F f) {
    try {
        f();
    } catch (const TException& e) {
        return std::string("TException: ") + e.what();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

inline void expectError(const TException& e, const std::string& message, const std::string& file, int line,
                        const std::string& condition = "") {
    EXPECT_EQ(e.getMessage(), message);
    EXPECT_EQ(e.getSourceFile(), file);
    EXPECT_EQ(e.getLineNumber(), line);
    EXPECT_EQ(e.getCondition(), condition);
}

// Numbers with a decimal comma and '.' grouping in thousands, as a host with a
// Portuguese locale would have them. Sets the global C++ locale, and the C locale
// too when the machine has one with a decimal comma; restores both on destruction.
class TCommaDecimalLocale {
public:
    TCommaDecimalLocale() : m_previous(std::locale()) {
        const char* current = std::setlocale(LC_ALL, nullptr);
        m_previousC = current != nullptr ? current : "C";
        std::locale::global(std::locale(std::locale::classic(), new TCommaNumpunct));
        // Linux's names, then the C runtime's name on Windows.
        for (const char* name :
             {"pt_BR.UTF-8", "pt_BR.utf8", "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "Portuguese_Brazil.1252"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) {
                m_hasCommaCLocale = true;
                break;
            }
        }
    }
    ~TCommaDecimalLocale() {
        std::locale::global(m_previous);
        std::setlocale(LC_ALL, m_previousC.c_str());
    }
    TCommaDecimalLocale(const TCommaDecimalLocale&) = delete;
    TCommaDecimalLocale& operator=(const TCommaDecimalLocale&) = delete;

    bool hasCommaCLocale() const { return m_hasCommaCLocale; }

private:
    struct TCommaNumpunct : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    std::locale m_previous;
    std::string m_previousC;
    bool m_hasCommaCLocale = false;
};

// An importer whose walk is the test's: read is called with the first top-level
// element of the parsed input (null when there is none).
class TTestImporter : public TXmlImportDecisionAnalysis {
public:
    using TReader = std::function<void(TTestImporter&, const TRapidXmlNode*)>;
    TTestImporter(TDecisionDocument* pDocument, TReader read)
        : TXmlImportDecisionAnalysis(pDocument), m_read(std::move(read)) {}
    void importDocument() override {
        if (m_read) {
            m_read(*this, m_rapidXmlDocument.first_node());
        }
    }

private:
    TReader m_read;
};

// Parses text with a test importer on the heap (as the documents create theirs).
inline void importWith(TDecisionDocument& document, const std::string& text, TTestImporter::TReader read) {
    auto pImporter = std::make_unique<TTestImporter>(&document, std::move(read));
    pImporter->parse(text);
}

// An exporter whose root writer is the test's.
class TTestExporter : public TXmlExportDecisionAnalysis {
public:
    using TWriter = std::function<void(TTestExporter&)>;
    TTestExporter(TDecisionDocument* pDocument, TWriter write)
        : TXmlExportDecisionAnalysis(pDocument), m_write(std::move(write)) {}
    void exportRoot() override {
        if (m_write) {
            m_write(*this);
        }
    }
    TRapidXmlNode* document() { return &m_rapidXmlDocument; }

private:
    TWriter m_write;
};

// The printed output of a test exporter on the heap.
inline std::string exportWith(TDecisionDocument& document, TTestExporter::TWriter write) {
    auto pExporter = std::make_unique<TTestExporter>(&document, std::move(write));
    std::string output;
    pExporter->exportDocument(output);
    return output;
}

}  // namespace KestravaTest

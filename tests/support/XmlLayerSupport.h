#pragma once

// Helpers for the tests of the XML reading and writing layers: error capture, a
// process locale with a decimal comma (CommaDecimalLocale.h), and an importer and an
// exporter whose document walk is given by the test.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "CommaDecimalLocale.h"
#include "ErrorCapture.h"
#include "LibDecisionAnalysis/XmlExportDecisionAnalysis.h"
#include "LibDecisionAnalysis/XmlImportDecisionAnalysis.h"
#include "LibDeterministicAnalysis/DeterministicDocument.h"
#include "LibFoundation/XmlCore/Exception.h"

namespace KestravaTest {

using namespace Kestrava;

const char* const IMPORT_SOURCE = "SourceCode\\LibDecisionAnalysis\\XmlImportDecisionAnalysis";
const char* const EXPORT_SOURCE = "SourceCode\\LibDecisionAnalysis\\XmlExportDecisionAnalysis";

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

/*
 * Checks the XML text an exception builds from its message, file, line and optional condition,
 * beside the plain message from what(). The cases cover both ways of passing the condition, the
 * escaping of markup characters, and an exception thrown while another is being handled.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "LibFoundation/XmlCore/ErrorCategory.h"
#include "LibFoundation/XmlCore/Exception.h"

using Kestrava::TErrorSite;
using Kestrava::TException;

TEST(Exception, XmlFormWithoutConditionHasNoConditionElement) {
    const TException e("xml document with empty data", "SourceCode\\KestravaFacade", 36);
    EXPECT_EQ(e.toXml(),
              "<exception><what>xml document with empty data</what><file>SourceCode\\KestravaFacade</file>"
              "<line>36</line></exception>");
    EXPECT_STREQ(e.what(), "xml document with empty data");
}

TEST(Exception, XmlFormWithConditionKeepsGreaterThanSigns) {
    // Line and condition travel together in the TErrorSite here; the next test passes them as
    // separate arguments.
    const TException e(Kestrava::NON_NULL_POINTER_ERROR, "SourceCode\\LibFoundation\\XmlCore\\XmlNode",
                       TErrorSite{328, "pNewChildNode->m_pParentNode != nullptr"});
    EXPECT_EQ(e.toXml(),
              "<exception><what>pointer with non-null memory address</what>"
              "<file>SourceCode\\LibFoundation\\XmlCore\\XmlNode</file><line>328</line>"
              "<condition>pNewChildNode->m_pParentNode != nullptr</condition></exception>");
}

TEST(Exception, InputTextInAMessageCannotInjectMarkup) {
    const TException e("[a<b>&c] bad", "F", -7, "x < y && z");
    // Only < and & are replaced, which is enough to keep element text from opening a tag or
    // entity; what() still returns the raw message.
    EXPECT_EQ(e.toXml(),
              "<exception><what>[a&lt;b>&amp;c] bad</what><file>F</file><line>-7</line>"
              "<condition>x &lt; y &amp;&amp; z</condition></exception>");
    EXPECT_STREQ(e.what(), "[a<b>&c] bad");
}

TEST(Exception, RaisedWhileHandlingAnotherKeepsItsOwnXmlForm) {
    try {
        try {
            throw std::runtime_error("inner");
        } catch (...) {
            throw TException("outer", "F", 1);
        }
    } catch (const TException& e) {
        EXPECT_EQ(e.toXml(), "<exception><what>outer</what><file>F</file><line>1</line></exception>");
        // The pointer is set because the throw happens inside a catch block, where the inner error
        // is still current.
        EXPECT_NE(e.nested_ptr(), nullptr);
        const TException copy(e);
        EXPECT_EQ(copy.toXml(), e.toXml());
    }
}

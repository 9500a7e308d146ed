#pragma once

// A process locale with a decimal comma, for the tests of locale independence.

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

namespace KestravaTest {

// Numbers with a decimal comma and '.' grouping in thousands, as a host with a
// Portuguese locale would have them. Sets the global C++ locale and the C locale
// (pt_BR.UTF-8, which tools/install-dependencies.sh generates, or Portuguese_Brazil.1252
// on Windows); restores both on destruction. A machine without that locale fails the test rather than passing it
// with the C library's number functions still in the classic locale.
class TCommaDecimalLocale {
public:
    TCommaDecimalLocale() : m_previous(std::locale()) {
        const char* current = std::setlocale(LC_ALL, nullptr);
        m_previousC = current != nullptr ? current : "C";
        std::locale::global(std::locale(std::locale::classic(), new TCommaNumpunct));
        bool found = false;
        // Linux's names, then the C runtime's name on Windows.
        for (const char* name : {"pt_BR.UTF-8", "pt_BR.utf8", "Portuguese_Brazil.1252"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) {
                found = true;
                break;
            }
        }
        if (!found) {
            ADD_FAILURE() << "no pt_BR.UTF-8 (on Windows Portuguese_Brazil.1252) locale on this machine "
                             "(tools/install-dependencies.sh generates it)";
        } else {
            EXPECT_EQ(std::string(std::localeconv()->decimal_point), ",") << "the locale has no decimal comma";
        }
    }
    ~TCommaDecimalLocale() {
        std::locale::global(m_previous);
        std::setlocale(LC_ALL, m_previousC.c_str());
    }
    TCommaDecimalLocale(const TCommaDecimalLocale&) = delete;
    TCommaDecimalLocale& operator=(const TCommaDecimalLocale&) = delete;

private:
    struct TCommaNumpunct : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    std::locale m_previous;
    std::string m_previousC;
};

}  // namespace KestravaTest

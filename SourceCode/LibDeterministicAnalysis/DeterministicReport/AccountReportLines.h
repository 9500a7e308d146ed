#pragma once

#include <cstddef>

#include "../../LibDecisionAnalysis/GenericCashflow/GenericCashflow.h"
#include "../../LibFoundation/XmlCore/Property.h"
#include "../../LibFramework/FrameworkDocument.h"

namespace Kestrava {

// The money lines of the account reports: each period of an account series weighted
// by the scope weight and divided by the money-unit factor,
//
//   line(k) = (a(k) * w(k)) / m(k)
//
// with w the document's evaluation weights and m its money-unit factors (always
// divided; an empty factor vector is a size error).
namespace AccountReportLines {

// value := (value * w) / m in place. A w of another length fails with "size mismatch
// in operator *=" leaving the value as it was, an m of another length with "size
// mismatch in operator /=" leaving the weighted value, as the element-wise steps would.
void scaleMoneyLine(TMathVector& value, const TFrameworkDocument& document);

// line := a copy of source, then scaleMoneyLine. A locked line fails first with
// "Cannot modify a locked property.".
void storeMoneyLine(TMathVectorProperty& line, const TMathVector& source, const TFrameworkDocument& document);

// One report series and the account series of the same name that it shows.
template <class TReport, class TAccount>
struct TAccountRow {
    TMathVectorProperty TReport::*line;
    TMathVectorProperty TAccount::*source;
};

// storeMoneyLine of every row, in order.
template <class TReport, class TAccount, std::size_t N>
void storeMoneyLines(TReport& report, const TAccount& account, const TAccountRow<TReport, TAccount> (&rows)[N],
                     const TFrameworkDocument& document) {
    for (const TAccountRow<TReport, TAccount>& row : rows) {
        storeMoneyLine(report.*row.line, (account.*row.source).getValue(), document);
    }
}

// How a report line is scaled from its account series a:
//   MONEY   line(k) = (a(k) * w(k)) / m(k)     (the input's money unit)
//   VOLUME  line(k) = (a(k) * w(k)) / 1e6      (millions of the series' unit)
//   PLAIN   line(k) = a(k) * w(k)              (counts, rates, years, percentages)
enum class TLineScale { MONEY, VOLUME, PLAIN };

// line := a copy of source, then the scaling of its kind, in place. A locked line fails
// first with "Cannot modify a locked property."; a w of another length with "size
// mismatch in operator *=" (the copy stays), an m of another length with "size mismatch
// in operator /=" (the weighted copy stays).
void storeScaledLine(TMathVectorProperty& line, const TMathVector& source, TLineScale scale,
                     const TFrameworkDocument& document);

// One report series, the account series of the same name that it shows and its scaling.
template <class TReport, class TAccount>
struct TScaledAccountRow {
    TMathVectorProperty TReport::*line;
    TMathVectorProperty TAccount::*source;
    TLineScale scale;
};

// storeScaledLine of every row, in order.
template <class TReport, class TAccount, std::size_t N>
void storeScaledLines(TReport& report, const TAccount& account, const TScaledAccountRow<TReport, TAccount> (&rows)[N],
                      const TFrameworkDocument& document) {
    for (const TScaledAccountRow<TReport, TAccount>& row : rows) {
        storeScaledLine(report.*row.line, (account.*row.source).getValue(), row.scale, document);
    }
}

// resetProperty of every row's line, in order.
template <class TReport, class TAccount, std::size_t N>
void resetLines(TReport& report, const TScaledAccountRow<TReport, TAccount> (&rows)[N]) {
    for (const TScaledAccountRow<TReport, TAccount>& row : rows) {
        report.resetProperty(report.*row.line);
    }
}

// The cash flow above the report's container; null (no cash flow there) raises
// TException "pointer with null memory address" with the report's source, line and
// the condition "pGenericCashflow == nullptr".
TGenericCashflow& getReportedCashflow(const TXmlNode& report, const char* sourceFile, const TErrorSite& site);

}  // namespace AccountReportLines

}  // namespace Kestrava

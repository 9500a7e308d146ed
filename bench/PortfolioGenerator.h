/*
 * Writes a deterministicAnalysis XML document into one string, by appending text in document
 * order. A shape holds the choices; the generator copies it, and generate() writes the context,
 * then the blocks with their field and projects, then a program that refers to projects by id. The
 * yearly figures are small functions of the period index, which series() evaluates for each period
 * of the horizon and turns into dated entries. Since the writers share that one buffer, the order
 * of their calls is the order of the elements, and each writer closes the elements it opens.
 */
#pragma once

// Deterministic inputs of any size for the benchmarks and the byte-identity tests: a portfolio
// of blocks of ten projects (one field per block; an exploration project and nine production
// projects whose oil and gas decline over thirty years) under one petroleum regime, over a
// horizon of a number of years in periods of the given number of months, in millions of BRL.
// The byte-identity tests keep the answers of generated inputs: a change here changes them.

#include <charconv>
#include <cmath>
#include <functional>
#include <string>

namespace KestravaBench {

// The defaults give one block of ten projects over 40 yearly periods. Nothing here is checked: the
// values go into the arithmetic and the text as they are.
struct TPortfolioShape {
    // Chooses the tax regime element of each block, and whether production projects carry a
    // productionSharingTaxAccount.
    enum TRegime { CONCESSION, ONEROUS_ASSIGNMENT, PRODUCTION_SHARING };

    int projects = 10;
    // Must divide 12 exactly (1, 2, 3, 4, 6 or 12), because periods are converted to years with a
    // whole number of periods per year.
    int periodMonths = 12;
    // Production starts at the latest in year 7 and lasts 30 years, so 37 years hold every project
    // in full. On a shorter horizon the later entries are left out, the abandonment cost first
    // among them, while the operation dates stay the same.
    int years = 40;
    int calculationOption = 0;
    TRegime regime = CONCESSION;
    // The context's option switches (their enumeration codes).
    int reserveAnalysis = 0;
    int partnershipAnalysis = 1;
    int cashflowInflation = 0;
    int cashflowScope = 0;
    int cashPosition = 1;
    int economicAnalysis = 0;
    int incomeTax = 0;
    // Copied into the XML without escaping, so it must be a non-null date text. Only the pointer
    // is kept: the characters must live until generate() has run.
    const char* evaluationDate = "2024-01-01";
};

// The amounts depend on a project's position in its block and not on the block's number, so
// projects at the same position in two blocks differ only in their ids.
class TPortfolioGenerator {
public:
    explicit TPortfolioGenerator(const TPortfolioShape& shape)
        : m_shape(shape), m_periods(shape.years * 12 / shape.periodMonths) {}

    // Clearing the buffer first makes a second call return the same text again. The caller
    // receives a copy, and the buffer stays with the generator.
    std::string generate() {
        m_xml.clear();
        // An estimate that spares regrowing the string, with no effect on the text: 100 projects
        // over 40 periods reserve 1,700,000 characters. The cast comes first so that the product
        // is computed in std::size_t and not in int.
        m_xml.reserve(static_cast<std::size_t>(m_shape.projects) * m_periods * 400 + 100000);
        m_xml += "<?xml version=\"1.0\" encoding=\"utf-8\"?><deterministicAnalysis version=\"1.0.9147.3678\">";
        writeContext();
        m_xml +=
            "<portfolioCashflow nodeId=\"PF\" nodeLabel=\"Portfolio\"><portfolioContext>"
            "<minimumAttractiveRateReturn value=\"0.1\"/></portfolioContext>";
        // Rounds up, so that a remainder gets a block of its own: 25 projects make (25 + 9) / 10 =
        // 3 blocks, of 10, 10 and 5 projects. Zero projects make no block.
        const int blocks = (m_shape.projects + PROJECTS_PER_BLOCK - 1) / PROJECTS_PER_BLOCK;
        for (int b = 0; b < blocks; ++b) {
            const int first = b * PROJECTS_PER_BLOCK;
            const int count = std::min(PROJECTS_PER_BLOCK, m_shape.projects - first);
            writeBlock(b, count);
        }
        m_xml +=
            "</portfolioCashflow><programCashflow nodeId=\"PG\" nodeLabel=\"Program\"><programContext>"
            "<programGroup>";
        // The program refers to projects of the first block only. The minimum keeps it from naming
        // projects that were not written: with 4 projects it lists P-0-0 to P-0-3.
        for (int j = 0; j < std::min(m_shape.projects, PROJECTS_PER_BLOCK); ++j) {
            m_xml += "<programItem nodeId=\"" + projectId(0, j) + "\"/>";
        }
        m_xml += "</programGroup></programContext></programCashflow></deterministicAnalysis>";
        return m_xml;
    }

private:
    // Also sets the range of j, on which the ids, start years and peaks of the projects depend.
    static constexpr int PROJECTS_PER_BLOCK = 10;
    // Entry labels, project dates and initialCashflowYear are all derived from this year and so
    // move together. The signature date in writeBlock() and the default evaluation date are
    // literals and do not follow it.
    static constexpr int FIRST_YEAR = 2024;

    // 1 for yearly periods, 4 for quarters. A period longer than 12 months would give 0, by which
    // yearOf() and annual() would then divide.
    int periodsPerYear() const { return 12 / m_shape.periodMonths; }
    // The year (from the start) in which period k falls.
    int yearOf(int k) const { return k / periodsPerYear(); }
    // Years from the start to the middle of period k.
    double timeOf(int k) const { return (k + 0.5) / periodsPerYear(); }

    // std::to_chars gives the shortest text that reads back as the same double, with a decimal
    // point in any locale. It writes no terminating zero, hence the append by range.
    void number(double value) {
        char text[64];
        const auto result = std::to_chars(text, text + sizeof(text), value);
        m_xml.append(text, result.ptr);
    }

    // The first day of period k. With quarters, k = 5 is 15 months from the start: year 2024 + 1,
    // month 3 + 1, so 2025-04-01.
    std::string label(int k) const {
        const int months = k * m_shape.periodMonths;
        const int year = FIRST_YEAR + months / 12;
        const int month = months % 12 + 1;
        return std::to_string(year) + (month < 10 ? "-0" : "-") + std::to_string(month) + "-01";
    }

    // The second argument brings its own leading hyphen: date(2, "-09-30") is 2026-09-30.
    std::string date(int yearsFromStart, const char* monthDay) const {
        return std::to_string(FIRST_YEAR + yearsFromStart) + monthDay;
    }

    // A series element with one entry per period whose value is not 0.
    void series(const char* name, const std::function<double(int)>& value) {
        m_xml += "<";
        m_xml += name;
        m_xml += ">";
        for (int k = 0; k < m_periods; ++k) {
            const double v = value(k);
            // The exact comparison is enough because the functions return a literal 0.0 outside
            // their years. A function that is 0 in every period leaves an element without entries.
            if (v != 0.0) {
                m_xml += "<data date=\"" + label(k) + "\" value=\"";
                number(v);
                m_xml += "\"/>";
            }
        }
        m_xml += "</";
        m_xml += name;
        m_xml += ">";
    }

    // An annual amount spread evenly over the periods of the years [from, to].
    std::function<double(int)> annual(double amount, int from, int to) const {
        // Both end years count, and the amount is per year, not for the whole span: 300 over years
        // 1 to 3 is 900 in total, written as 75 per period with quarters. The function holds a
        // pointer to the generator, so it must not outlive it.
        return [this, amount, from, to](int k) {
            const int year = yearOf(k);
            return year >= from && year <= to ? amount / periodsPerYear() : 0.0;
        };
    }

    void enumeration(const char* name, int code) {
        m_xml += "<";
        m_xml += name;
        m_xml += " value=\"" + std::to_string(code) + "\"/>";
    }

    // The two inflation rates are written unchanged in each period, whatever its length. The
    // exchange rate and the oil price move once a year: in year 10 they are 5.1 and 78.
    void writeContext() {
        m_xml +=
            "<deterministicContext><analysisName text=\"benchmark\"/><currencyISOCode text=\"BRL\"/>"
            "<monetaryUnitFactor value=\"1000000\"/><timeHorizonLength value=\"" +
            std::to_string(m_shape.years) + "\"/><timePeriodLength value=\"" + std::to_string(m_shape.periodMonths) +
            "\"/><initialCashflowYear value=\"" + std::to_string(FIRST_YEAR) + "\"/>";
        enumeration("cashflowInflationEnumValue", m_shape.cashflowInflation);
        enumeration("cashflowScopeEnumValue", m_shape.cashflowScope);
        enumeration("cashPositionEnumValue", m_shape.cashPosition);
        enumeration("calculationOptionEnumValue", m_shape.calculationOption);
        enumeration("economicAnalysisEnumValue", m_shape.economicAnalysis);
        enumeration("reserveAnalysisEnumValue", m_shape.reserveAnalysis);
        enumeration("partnershipAnalysisEnumValue", m_shape.partnershipAnalysis);
        enumeration("incomeTaxEnumValue", m_shape.incomeTax);
        m_xml +=
            "<incomeTaxRate value=\"0.25\"/><socialContributionTaxRate value=\"0.09\"/>"
            "<evaluationDate date=\"";
        m_xml += m_shape.evaluationDate;
        m_xml += "\"/>";
        series("foreignInflationRate", [](int) { return 0.02; });
        series("nationalInflationRate", [](int) { return 0.04; });
        series("exchangeRate", [this](int k) { return 5.0 + 0.01 * yearOf(k); });
        series("brentOilPrice", [this](int k) { return 80.0 - 0.2 * yearOf(k); });
        m_xml += "</deterministicContext>";
    }

    // The project elements and the program's items both take their ids from here, which keeps the
    // references matching.
    static std::string projectId(int block, int j) { return "P-" + std::to_string(block) + "-" + std::to_string(j); }

    void writeBlock(int b, int count) {
        const std::string id = std::to_string(b);
        m_xml += "<blockCashflow nodeId=\"B-" + id + "\" nodeLabel=\"Block " + id +
                 "\"><blockContext><signatureDate date=\"2024-03-15\"/><signatureBonus value=\"120\"/>";
        series("blockWorkingInterest", [](int) { return 0.6; });
        // There is no default case: a regime added to the enumeration needs its own case here, or
        // its blocks would carry no regime element.
        switch (m_shape.regime) {
            case TPortfolioShape::CONCESSION:
                m_xml +=
                    "<concessionTaxRegime><blockArea value=\"650\"/><blockDeepwater value=\"1500\"/>"
                    "<governmentRoyaltyRate value=\"0.10\"/><researchDevelopmentIncentiveRate value=\"0.01\"/>"
                    "<landSurfaceOwnerRoyaltyRate value=\"0\"/><explorationSurfaceRentalRate value=\"1104.9\"/>"
                    "<developmentSurfaceRentalRate value=\"2209.8\"/><productionSurfaceRentalRate value=\"11049\"/>"
                    "</concessionTaxRegime>";
                break;
            case TPortfolioShape::ONEROUS_ASSIGNMENT:
                m_xml +=
                    "<onerousAssignmentTaxRegime><blockArea value=\"1500\"/><blockDeepwater value=\"2200\"/>"
                    "<governmentRoyaltyRate value=\"0.10\"/><researchDevelopmentIncentiveRate value=\"0.005\"/>"
                    "<landSurfaceOwnerRoyaltyRate value=\"0\"/></onerousAssignmentTaxRegime>";
                break;
            // The bidding round alternates with the block number, R6 for even blocks and OPP1 for
            // odd ones, so two blocks are needed to have both in one document.
            case TPortfolioShape::PRODUCTION_SHARING:
                m_xml +=
                    "<productionSharingTaxRegime><blockArea value=\"1300\"/><blockDeepwater value=\"2100\"/>"
                    "<governmentRoyaltyRate value=\"0.15\"/><researchDevelopmentIncentiveRate value=\"0.01\"/>"
                    "<landSurfaceOwnerRoyaltyRate value=\"0\"/><biddingRoundCode text=\"" +
                    std::string(b % 2 == 0 ? "R6" : "OPP1") +
                    "\"/><profitOilGovernmentPercentage value=\"0.30\"/>"
                    "<costOilRecoveryMaximumPercentage value=\"0.50\"/></productionSharingTaxRegime>";
                break;
        }
        m_xml += "</blockContext>";
        m_xml += "<fieldCashflow nodeId=\"F-" + id + "\" nodeLabel=\"Field " + id +
                 "\"><fieldContext><commercialDeclarationDate date=\"" + date(2, "-09-30") + "\"/>";
        series("fieldWorkingInterest", [](int) { return 1.0; });
        m_xml += "</fieldContext>";
        for (int j = 0; j < count; ++j) {
            // Every block starts with its exploration project, so a last block of a single project
            // has no production: 91 projects end with P-9-0 alone.
            if (j == 0) {
                writeExplorationProject(b, j);
            } else {
                writeProductionProject(b, j);
            }
        }
        m_xml += "</fieldCashflow></blockCashflow>";
    }

    // Has costs only, 80 in each of the years 0 and 1, and no revenue account.
    void writeExplorationProject(int b, int j) {
        const std::string id = projectId(b, j);
        m_xml += "<projectCashflow nodeId=\"" + id +
                 "\" nodeLabel=\"Exploration\"><projectContext>"
                 "<projectEnumValue value=\"0\"/></projectContext><capexAccount><intangibleCapexItem nodeId=\"" +
                 id + "-GG\">";
        series("expectedValue", annual(80.0, 0, 1));
        m_xml +=
            "<enableDeductionIncomeTax value=\"1\"/><enableDeductionPetroleumTax value=\"1\"/>"
            "</intangibleCapexItem></capexAccount></projectCashflow>";
    }

    void writeProductionProject(int b, int j) {
        const std::string id = projectId(b, j);
        // Staggers the starts over years 4 to 7. Since 4 is the earliest, the drilling that begins
        // three years before falls in year 1 at the soonest, inside the horizon.
        const int begin = 4 + j % 4;  // years from the start to the first oil
        const int end = begin + 30;   // the day after the last day of operation
        const double peak = 1500.0 + 100.0 * (j % 5);
        // Gives the rate at the middle of each period, not divided by the periods per year as the
        // annual amounts are. For j = 5 (start in year 5, peak 1500) the first yearly period is
        // half a year in: 1500 * exp(-0.04), about 1441. The inner function captures by value,
        // because it is used after the outer call has returned.
        const auto decline = [this, begin, end, peak](double scale) {
            return [this, begin, end, peak, scale](int k) {
                const int year = yearOf(k);
                return year >= begin && year < end ? scale * peak * std::exp(-0.08 * (timeOf(k) - begin)) : 0.0;
            };
        };
        m_xml += "<projectCashflow nodeId=\"" + id +
                 "\" nodeLabel=\"Production\"><projectContext>"
                 "<projectEnumValue value=\"3\"/><operationBeginDate date=\"" +
                 date(begin, "-01-01") + "\"/><operationLastDate date=\"" + date(end, "-01-01") +
                 "\"/></projectContext>";
        m_xml += "<revenueAccount><oilRevenueItem nodeId=\"" + id + "-OIL\">";
        // Stays 2 below the reference price and 4 below the Brent price of the context in every
        // year. Prices are written for the whole horizon, not just for the years of operation.
        series("oilMarketPrice", [this](int k) { return 76.0 - 0.2 * yearOf(k); });
        series("oilReferencePrice", [this](int k) { return 78.0 - 0.2 * yearOf(k); });
        series("producedOilRate", decline(1.0));
        series("operatingLossOilRate", decline(0.01));
        m_xml +=
            "<producedOilCalorificPower value=\"10200\"/></oilRevenueItem><gasRevenueItem nodeId=\"" + id + "-GAS\">";
        series("gasMarketPrice", [](int) { return 0.24; });
        series("gasReferencePrice", [](int) { return 0.25; });
        // The gas rates are multiples of the same oil curve. Injected, consumed and burned gas
        // come to 40 + 10 + 2 = 52 of the 120 produced, so they stay below production in every
        // period.
        series("producedGasRate", decline(120.0));
        series("injectedGasRate", decline(40.0));
        series("consumedGasRate", decline(10.0));
        series("BurnedGasRate", decline(2.0));
        m_xml +=
            "<producedGasCalorificPower value=\"9800\"/><injectedGasCalorificPower value=\"9800\"/>"
            "<consumedGasCalorificPower value=\"9800\"/><marketedGasCalorificPower value=\"9400\"/>"
            "</gasRevenueItem></revenueAccount>";
        m_xml += "<capexAccount><intangibleCapexItem nodeId=\"" + id + "-DRILL\">";
        series("expectedValue", annual(300.0, begin - 3, begin - 1));
        m_xml +=
            "<enableDeductionIncomeTax value=\"1\"/><enableDeductionPetroleumTax value=\"1\"/>"
            "</intangibleCapexItem><tangibleCapexItem nodeId=\"" +
            id + "-FPSO\"><depreciationMethod value=\"2\"/><usefulLife value=\"20\"/>";
        // Falls in the last two years before the first oil, 1500 in total, alongside the last two
        // of the three drilling years.
        series("expectedValue", annual(750.0, begin - 2, begin - 1));
        m_xml +=
            "<enableDeductionIncomeTax value=\"1\"/><enableDeductionPetroleumTax value=\"1\"/>"
            "</tangibleCapexItem><abandonmentCapexItem nodeId=\"" +
            id + "-ABEX\">";
        // The same year at both ends puts the whole amount in the last year of operation; year end
        // itself is already outside it.
        series("expectedValue", annual(400.0, end - 1, end - 1));
        m_xml +=
            "<enableDeductionIncomeTax value=\"1\"/><enableDeductionPetroleumTax value=\"1\"/>"
            "</abandonmentCapexItem></capexAccount>";
        m_xml += "<opexAccount><fixedOpexItem nodeId=\"" + id + "-FIXED\">";
        // Here the last year is end - 1, since annual() includes its last year while the
        // production curve stops before end. Both then cover the same 30 years.
        series("expectedValue", annual(150.0, begin, end - 1));
        m_xml +=
            "<enableDeductionIncomeTax value=\"1\"/><enableDeductionPetroleumTax value=\"1\"/>"
            "</fixedOpexItem><variableOpexItem nodeId=\"" +
            id + "-VAR\">";
        series("expectedValue", annual(60.0, begin, end - 1));
        m_xml +=
            "<enableDeductionIncomeTax value=\"1\"/><enableDeductionPetroleumTax value=\"1\"/>"
            "</variableOpexItem></opexAccount>";
        m_xml += "<expenseAccount><contingentExpenseItem><usefulLife value=\"0\"/>";
        series("expectedValue", annual(5.0, begin, end - 1));
        m_xml +=
            "<enableDeductionIncomeTax value=\"1\"/><enableDeductionPetroleumTax value=\"1\"/>"
            "</contingentExpenseItem></expenseAccount>";
        // Follows the same regime choice as writeBlock(), so the account appears only in projects
        // whose block has the production sharing element.
        if (m_shape.regime == TPortfolioShape::PRODUCTION_SHARING) {
            m_xml += "<productionSharingTaxAccount>";
            series("producerWellsNumber", [this, begin, end](int k) {
                const int year = yearOf(k);
                // Cycles through 2, 3 and 4 wells from the first year of operation. It is a count,
                // so each period of a year carries it whole.
                return year >= begin && year < end ? 2.0 + (year - begin) % 3 : 0.0;
            });
            m_xml += "</productionSharingTaxAccount>";
        }
        m_xml += "</projectCashflow>";
    }

    TPortfolioShape m_shape;
    // Computed once from the shape given to the constructor; 40 years of quarters make 160.
    int m_periods;
    // Written by every method that emits text, so one generator must not run generate() on two
    // threads at once.
    std::string m_xml;
};

}  // namespace KestravaBench

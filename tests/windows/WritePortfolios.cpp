// kestrava_write_portfolios FOLDER: writes generated portfolios of several shapes (each
// regime; monthly, quarterly and yearly periods; the option switches varied) into FOLDER,
// as inputs on which the Windows and the Linux programs are compared.

#include <cstdio>
#include <fstream>
#include <string>

#include "PortfolioGenerator.h"

using KestravaBench::TPortfolioGenerator;
using KestravaBench::TPortfolioShape;

// Builds a fixed table of six named shapes, adjusts the last three in place, then generates each
// portfolio and writes it to a file named after its case. It returns 2 on wrong usage and 1 at the
// first file that fails, leaving those already written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestrava_write_portfolios FOLDER\n");
        return 2;
    }
    struct Case {
        const char* name;
        TPortfolioShape shape;
    };
    const auto shapeOf = [](int projects, int periodMonths, TPortfolioShape::TRegime regime) {
        TPortfolioShape shape;
        shape.projects = projects;
        shape.periodMonths = periodMonths;
        // Monthly shapes get fewer years to limit the period count: 10 years make 120 months,
        // while 40 years make 160 quarters or 40 yearly periods.
        shape.years = periodMonths == 1 ? 10 : 40;
        shape.regime = regime;
        shape.reserveAnalysis = 1;
        return shape;
    };
    Case cases[] = {
        {"concession-yearly", shapeOf(12, 12, TPortfolioShape::CONCESSION)},
        {"production-sharing-monthly", shapeOf(3, 1, TPortfolioShape::PRODUCTION_SHARING)},
        {"onerous-assignment-quarterly", shapeOf(4, 3, TPortfolioShape::ONEROUS_ASSIGNMENT)},
        {"mid-year-evaluation", shapeOf(4, 12, TPortfolioShape::ONEROUS_ASSIGNMENT)},
        {"real-terms-end-of-period", shapeOf(4, 12, TPortfolioShape::CONCESSION)},
        {"whole-scope-partner", shapeOf(4, 12, TPortfolioShape::PRODUCTION_SHARING)},
    };
    // These overrides address rows by position, so a row inserted above them would shift the
    // settings to another case.
    cases[3].shape.evaluationDate = "2026-07-01";
    cases[3].shape.cashPosition = 0;
    cases[4].shape.cashflowInflation = 1;
    cases[4].shape.cashPosition = 2;
    cases[5].shape.cashflowScope = 1;
    cases[5].shape.partnershipAnalysis = 2;
    cases[5].shape.incomeTax = 1;
    for (const Case& c : cases) {
        const std::string path = std::string(argv[1]) + "/" + c.name + ".xml";
        // Binary mode keeps line ends the same on both platforms.
        std::ofstream file(path, std::ios::binary);
        file << TPortfolioGenerator(c.shape).generate();
        // Also catches a failed open, since writing to such a stream leaves it failed.
        if (!file) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

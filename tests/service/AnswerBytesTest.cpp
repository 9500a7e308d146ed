// Byte identity of whole answers: every example and a set of generated portfolios (each petroleum
// regime, yearly and monthly periods, reserve and partnership analysis on, the other option
// switches varied) run through the exported function, and the answer compared with the answer
// the library wrote before its calculation and writing were reworked for speed. The answers are
// kept as their SHA-256 and length; a mismatch leaves the new answer in the test's temporary
// folder for comparison with the answer of an older build.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "KestravaService.h"
#include "PortfolioGenerator.h"
#include "Sha256.h"

namespace {

using KestravaBench::TPortfolioGenerator;
using KestravaBench::TPortfolioShape;

std::string readFile(const std::string& path) {
    std::ifstream in(std::string(KESTRAVA_SOURCE_DIR) + "/" + path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct TAnswer {
    int status;
    std::string text;
};

TAnswer analyse(const std::string& input) {
    char* output = nullptr;
    const int status = executeEconomicAnalysisByStringAnsiC(input.c_str(), &output);
    TAnswer answer{status, output != nullptr ? output : ""};
    releaseMemoryAllocatedByStringAnsiC(output);
    return answer;
}

// One kept answer: its input, the status, the answer's length and SHA-256.
struct TKeptAnswer {
    const char* name;
    std::string input;
    int status;
    std::size_t length;
    const char* sha256;
};

void expectKeptAnswer(const TKeptAnswer& kept) {
    SCOPED_TRACE(kept.name);
    const TAnswer answer = analyse(kept.input);
    EXPECT_EQ(answer.status, kept.status);
    const std::string digest = KestravaTest::sha256Hex(answer.text);
    EXPECT_EQ(answer.text.size(), kept.length);
    EXPECT_EQ(digest, kept.sha256);
    if (digest != kept.sha256) {
        const std::string path =
            testing::TempDir() + "kestrava-answer-" + std::to_string(getpid()) + "-" + kept.name + ".xml";
        std::ofstream(path, std::ios::binary) << answer.text;
        ADD_FAILURE() << "the answer differs from the kept one; written to " << path;
    }
}

std::string generate(const TPortfolioShape& shape) { return TPortfolioGenerator(shape).generate(); }

// A generated portfolio: the number of projects, months per period, years, regime, the
// calculation option and the reserve and partnership switches.
TPortfolioShape shapeOf(int projects, int periodMonths, int years, TPortfolioShape::TRegime regime,
                        int calculationOption, int reserveAnalysis, int partnershipAnalysis) {
    TPortfolioShape shape;
    shape.projects = projects;
    shape.periodMonths = periodMonths;
    shape.years = years;
    shape.regime = regime;
    shape.calculationOption = calculationOption;
    shape.reserveAnalysis = reserveAnalysis;
    shape.partnershipAnalysis = partnershipAnalysis;
    return shape;
}

// The two-project, four-period base input whose production project runs until 7928: its month
// walks reach far past the time frame.
std::string farOperationLastDate() {
    std::string input = readFile("tests/fixtures/deterministic-base.xml");
    const std::string from = "<operationLastDate date=\"2024-01-01\"/>";
    const std::size_t at = input.find(from);
    EXPECT_NE(at, std::string::npos);
    input.replace(at, from.size(), "<operationLastDate date=\"7928-01-01\"/>");
    return input;
}

TEST(AnswerBytes, ExamplesAndFixturesKeepTheirAnswers) {
    const std::vector<TKeptAnswer> kept = {
        {"concession-portfolio", readFile("examples/concession-portfolio.xml"), 0, 407161,
         "e27493227d5c74afec1ef29b118323dfaaf785fd8712383309cca62f193489eb"},
        {"onerous-assignment-portfolio", readFile("examples/onerous-assignment-portfolio.xml"), 0, 321868,
         "7597c27c3a69b3b11fcb96591d8a0dca849c2d437a977f1719d6c2367891c7f8"},
        {"production-sharing-portfolio", readFile("examples/production-sharing-portfolio.xml"), 0, 378574,
         "bd525534b9aeaa574dc48faa4e0c69ffaa93b6d0134a9dbba054f53a2ae7dc4a"},
        {"two-block-portfolio", readFile("tests/fixtures/two-block-portfolio.xml"), 0, 128774,
         "a2ef1fd7a532b0dbc45822755ec73762ccee8167e3cf0981cd9f52ee9383a557"},
        {"deterministic-base", readFile("tests/fixtures/deterministic-base.xml"), 0, 99387,
         "77fe058c307f8c1f9f122c3e5b083f7afdf24e931ef01808541b53a4201c208b"},
        {"far-operation-last-date", farOperationLastDate(), 0, 99387,
         "77fe058c307f8c1f9f122c3e5b083f7afdf24e931ef01808541b53a4201c208b"},
    };
    for (const TKeptAnswer& answer : kept) {
        expectKeptAnswer(answer);
    }
}

TEST(AnswerBytes, GeneratedYearlyPortfoliosKeepTheirAnswers) {
    using R = TPortfolioShape;
    // Twelve projects: a block of ten and a block of two, with every indicator.
    const std::vector<TKeptAnswer> kept = {
        {"concession-yearly", generate(shapeOf(12, 12, 40, R::CONCESSION, 0, 1, 1)), 0, 2231481,
         "4fec4c11d622bc8cf4360f31e8a6679c4d3aeb6bfe7fc0fbf39db22a884d109c"},
        {"onerous-assignment-yearly", generate(shapeOf(12, 12, 40, R::ONEROUS_ASSIGNMENT, 0, 1, 1)), 0, 1804708,
         "df13a7268215505f411e2044508640ade7a41e3915294daa6cdad3b2949510e0"},
        {"production-sharing-yearly", generate(shapeOf(12, 12, 40, R::PRODUCTION_SHARING, 0, 1, 1)), 0, 2150147,
         "e600a4298d0a8cb973be761d7a6f07115843b77cccc6345ed83cf5bc60cc1e7d"},
        {"concession-yearly-partner", generate(shapeOf(12, 12, 40, R::CONCESSION, 0, 1, 2)), 0, 2231795,
         "8d80620fad84b45fd66b235ffbf16bd8a530dd7a2eb2d0c9cbaea791d3b118ab"},
        {"production-sharing-yearly-partner", generate(shapeOf(12, 12, 40, R::PRODUCTION_SHARING, 0, 0, 2)), 0, 2150290,
         "ac74f26329d88a68d347ca0c5cc9cd282eadb33810c037d7517f044dcfde8165"},
    };
    for (const TKeptAnswer& answer : kept) {
        expectKeptAnswer(answer);
    }
}

TEST(AnswerBytes, GeneratedMonthlyPortfoliosKeepTheirAnswers) {
    using R = TPortfolioShape;
    // Ten years of months; three projects with every indicator, twelve without the passes.
    const std::vector<TKeptAnswer> kept = {
        {"concession-monthly", generate(shapeOf(3, 1, 10, R::CONCESSION, 0, 1, 1)), 0, 1501465,
         "72c411e9ee43298f4c6facd2eee50a94943aa1c76b6ea954e603fdbcd27c63f5"},
        {"onerous-assignment-monthly", generate(shapeOf(3, 1, 10, R::ONEROUS_ASSIGNMENT, 0, 1, 2)), 0, 1380630,
         "b4bb7dfad4abb478670cd60e4096c22fa05d975a63a9afb274922364106e0c57"},
        {"production-sharing-monthly", generate(shapeOf(3, 1, 10, R::PRODUCTION_SHARING, 0, 1, 1)), 0, 1585503,
         "4516cfdb1d20fdc96bf9c9888af7596d22f162d72d2e064268008bf8451e854e"},
        {"concession-monthly-large", generate(shapeOf(12, 1, 40, R::CONCESSION, 1, 1, 1)), 0, 22108595,
         "0e0b79d60c6ae7e683982ef63623dc0b83ded743cae46124159fc2962cb985c6"},
        {"production-sharing-monthly-large", generate(shapeOf(12, 1, 40, R::PRODUCTION_SHARING, 1, 1, 2)), 0, 23627542,
         "329cbfe82be4d077185d9e29c7b776a75840015fab782e7f788df98e03ba1ad7"},
        {"onerous-assignment-quarterly", generate(shapeOf(12, 3, 40, R::ONEROUS_ASSIGNMENT, 1, 1, 1)), 0, 6701707,
         "3567312cafe702c6f7f1439bb6a3a5f9fba377a11b98970756f1d758ad717c85"},
    };
    for (const TKeptAnswer& answer : kept) {
        expectKeptAnswer(answer);
    }
}

TEST(AnswerBytes, GeneratedPortfoliosUnderTheOtherSwitchesKeepTheirAnswers) {
    using R = TPortfolioShape;
    // Four projects with every indicator; one switch changed from the generator's default each.
    const auto shape = [](R::TRegime regime) { return shapeOf(4, 12, 40, regime, 0, 1, 1); };
    R realTerms = shape(R::CONCESSION);
    realTerms.cashflowInflation = 1;
    R wholeScope = shape(R::PRODUCTION_SHARING);
    wholeScope.cashflowScope = 1;
    wholeScope.evaluationDate = "2026-07-01";
    R midYearEvaluation = shape(R::ONEROUS_ASSIGNMENT);
    midYearEvaluation.evaluationDate = "2026-07-01";
    midYearEvaluation.cashPosition = 0;
    R endOfPeriodCash = shape(R::CONCESSION);
    endOfPeriodCash.cashPosition = 2;
    endOfPeriodCash.economicAnalysis = 1;
    R otherIncomeTax = shape(R::PRODUCTION_SHARING);
    otherIncomeTax.incomeTax = 1;
    otherIncomeTax.economicAnalysis = 2;
    R noPartnership = shape(R::CONCESSION);
    noPartnership.partnershipAnalysis = 0;
    const std::vector<TKeptAnswer> kept = {
        {"real-terms", generate(realTerms), 0, 973049,
         "68bd3809d2a5bc06c61e3d767b4b09674a8f0234b2c155aa61dc0c316d212c24"},
        {"whole-scope", generate(wholeScope), 0, 936856,
         "431cfc915f024a90759cd9c663eb71e84a1ca7a7b2c93a0ac6e10d64a7623d29"},
        {"mid-year-evaluation", generate(midYearEvaluation), 0, 780175,
         "a25c3b5bca77207d6506aef4a4a795d6f4eeddaccc63daa637a92031c284cf88"},
        {"end-of-period-cash", generate(endOfPeriodCash), 0, 972385,
         "cbfa8de7656e8f02a5f396fd90851125f7dd24ba2ce27ca95701f37f5b08eb92"},
        {"other-income-tax", generate(otherIncomeTax), 0, 943963,
         "c7029a179029b005b75a609a785004e4696e9aedf388ae4982af89ff1ead5ca6"},
        {"no-partnership", generate(noPartnership), 0, 969209,
         "bc275d4e74197fdea0a08d0810d0ec09f070ccaed8045881bd710052ed48b0fe"},
    };
    for (const TKeptAnswer& answer : kept) {
        expectKeptAnswer(answer);
    }
}

// A generated portfolio reshaped by text: `cut` removed, `from` replaced by `to` once after it
// (or from the start when `cut` is empty).
std::string reshape(std::string input, const std::string& cutBegin, const std::string& cutEnd,
                    const std::string& from, const std::string& to) {
    std::size_t at = 0;
    if (!cutBegin.empty()) {
        at = input.find(cutBegin);
        const std::size_t end = input.find(cutEnd, at);
        EXPECT_NE(at, std::string::npos);
        EXPECT_NE(end, std::string::npos);
        input.erase(at, end + cutEnd.size() - at);
    }
    const std::size_t replaced = input.find(from, at);
    EXPECT_NE(replaced, std::string::npos);
    input.replace(replaced, from.size(), to);
    return input;
}

// Hierarchies the generator does not write, with every indicator: the blocks inside a
// subportfolio, a block of two fields, the program before the portfolio.
// These answers were kept from the code before the unit-cost trials put off the resets of the
// cash flows until the calculation reaches them (on Linux, as every generated portfolio's).
TEST(AnswerBytes, GeneratedPortfoliosOfOtherHierarchiesKeepTheirAnswers) {
    using R = TPortfolioShape;
    const std::string base = generate(shapeOf(12, 12, 40, R::CONCESSION, 0, 1, 1));
    const std::string portfolioContextEnd = "</portfolioContext>";
    const std::string inSubportfolio =
        reshape(reshape(base, "", "", portfolioContextEnd,
                        portfolioContextEnd +
                            "<subportfolioCashflow nodeId=\"SUB\" nodeLabel=\"Subportfolio\"><subportfolioContext/>"),
                "", "", "</portfolioCashflow>", "</subportfolioCashflow></portfolioCashflow>");
    // The first block's field split in two before its sixth project, the second field with the
    // first one's context.
    const std::size_t contextAt = base.find("<fieldContext>");
    const std::string fieldContext = base.substr(contextAt, base.find("</fieldContext>") + 15 - contextAt);
    std::size_t sixthProject = 0;
    for (int k = 0; k < 6; ++k) {
        sixthProject = base.find("<projectCashflow", sixthProject + 1);
    }
    std::string twoFields = base;
    twoFields.insert(sixthProject,
                     "</fieldCashflow><fieldCashflow nodeId=\"F-0b\" nodeLabel=\"Field 0b\">" + fieldContext);
    const std::size_t programAt = base.find("<programCashflow");
    const std::string program = base.substr(programAt, base.find("</programCashflow>") + 18 - programAt);
    const std::string programFirst =
        reshape(reshape(base, "<programCashflow", "</programCashflow>", "", ""), "", "", "<portfolioCashflow",
                program + "<portfolioCashflow");
    const std::vector<TKeptAnswer> kept = {
        {"in-subportfolio", inSubportfolio, 0, 2375710,
         "ccf13c3eee78370ce19e845eb1d76f2abc12e85717631911c1a9086616012c3a"},
        {"two-fields", twoFields, 0, 2370414, "8a81d345e4ee6ed04280a64a5cbeb8ba5e1b85eca8728e0578a7e0b82ead09bc"},
        {"program-first", programFirst, 0, 2231481,
         "4fec4c11d622bc8cf4360f31e8a6679c4d3aeb6bfe7fc0fbf39db22a884d109c"},
    };
    for (const TKeptAnswer& answer : kept) {
        expectKeptAnswer(answer);
    }
}

// The fingerprint itself, against the standard's examples.
TEST(AnswerBytes, Sha256OfKnownTexts) {
    EXPECT_EQ(KestravaTest::sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(KestravaTest::sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(KestravaTest::sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(KestravaTest::sha256Hex(std::string(1000000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

}  // namespace

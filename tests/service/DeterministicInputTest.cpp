// Deterministic inputs through the exported function: every message of the import, with its
// source, line and condition, and inputs that are valid XML but make no sense.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnswerForms.h"
#include "ServiceInput.h"

using namespace KestravaTest;

namespace {

// Edits one valid fixture as text, runs it through the service and checks the status and text that
// come back. A table of broken inputs is held to exact answers, each with the message, source,
// line and condition of the check that must refuse it; a second table of nonsense values only has
// to come back as a well-formed error. The remaining tests are the counterweight: the untouched
// fixture, the longest horizon and misplaced elements must all succeed with status 0. Since the
// edits search for literal text, the fixture's wording and layout are part of these tests.
const char* const IMPORT_SOURCE = "SourceCode\\LibDeterministicAnalysis\\XMLImportDeterministicAnalysis";
// The horizon limit is reported from this source and not from the import, so the three horizon
// cases in messageCases override the default source with it.
const char* const DECISION_CONTEXT_SOURCE = "SourceCode\\LibDecisionAnalysis\\DecisionContext";
// The limit counts years, whatever the period length: 1400 + 8599 = 9999, the last year of the
// calendar. Its value also stands in the expected condition of the horizon cases and in
// LongestHorizonOfTheCalendarRuns, so a new limit has to be changed in all of these places.
const char* const BEYOND_CALENDAR = "domain error condition : timeHorizonLength must be at most 8599";

// The base input with each edit applied once.
std::string edited(const std::vector<TEdit>& edits) { return editedFixture("deterministic-base.xml", edits); }

// The opening tags serve as search text and must match the fixture character for character,
// attribute order included. Some cases also put the tag back after the inserted text: the
// subportfolio cases replace it with a subportfolio tag followed by this same tag, which wraps the
// block instead of losing it.
const std::string BLOCK_OPEN = "<blockCashflow nodeId=\"B1\" nodeLabel=\"Block 1\">";
const std::string FIELD_OPEN = "<fieldCashflow nodeId=\"F1\" nodeLabel=\"Field 1\">";
const std::string P1_OPEN = "<projectCashflow nodeId=\"P1\" nodeLabel=\"Production\">";
// Spans three lines of the fixture, so its line breaks and indentation count too; reindenting the
// fixture would stop the match. Cases remove it to leave the block without a regime, or swap in a
// production sharing regime.
const std::string CONCESSION =
    "<concessionTaxRegime>\n          <governmentRoyaltyRate value=\"0.1\"/>\n        </concessionTaxRegime>";
// Holds the closing tag of the portfolio, the place where a program is added. Replacing it with
// the result of program() puts the new element after the portfolio, as its sibling.
const std::string PROGRAM_END = "</portfolioCashflow>";

// Begins by writing back the portfolio's closing tag that the edit takes out, so the result stays
// well-formed only when it replaces PROGRAM_END. The attributes are joined straight to the element
// name and must be empty or start with a space: a leading space and nodeId PG give a
// programCashflow with that id, while an empty string gives the case without nodeId.
std::string program(const std::string& attributes, const std::string& content) {
    return "</portfolioCashflow><programCashflow" + attributes + ">" + content + "</programCashflow>";
}

// Builds the message shared by missing premises, with the Portuguese label first and the XML
// element name second. For 'Preço Brent' and 'brentOilPrice' it gives: Não foi informado a
// premissa: 'Preço Brent' (Elemento XML: 'brentOilPrice'). The node prefix, such as [PF] or [B1],
// is not added here; cases whose message names a node put it in front themselves.
std::string premise(const std::string& label, const std::string& name) {
    return "Não foi informado a premissa: '" + label + "' (Elemento XML: '" + name + "')";
}

// One broken input and the parts of the answer it must get. The rows fill the members by position,
// so a new member belongs at the end with a default, or every row has to change.
struct MessageCase {
    const char* description;
    std::vector<TEdit> edits;
    std::string what;
    // Compared exactly as part of the answer. When a check moves to another line number in the
    // answers, the rows for it have to follow, even if the message stays the same.
    int line;
    // Written as the answer shows it, not as the source code reads: in the case without a
    // portfolio the less-than sign is already an XML entity, while greater-than signs in other
    // rows stay bare. Rows whose answer has no condition leave it empty.
    std::string condition;
    // Comes last so that the many rows refused by the import can leave it out; rows refused
    // elsewhere name their own source.
    std::string source = IMPORT_SOURCE;
};

// Builds the table anew on each call. A row changes just enough of the valid input for one check
// to refuse it, because the answer holds a single message and an unrelated earlier error would
// hide the expected one. Renaming an element counts as leaving it out, which spares matching its
// whole content as search text.
std::vector<MessageCase> messageCases() {
    const std::string empty = "element attribute value is null or empty : ";
    // Several rows sit right at a boundary. The declaration moves from 2020-06-01, equal to the
    // signature date and accepted, to 2020-05-31, one day too early. The operation end moves to
    // 2020-06-30, the day before the begin on 2020-07-01. A horizon of 8600 years from 1400 would
    // reach 10000, one year too far. With monthly periods, 178956970 years make 2147483640
    // periods, the largest multiple of 12 that fits a 32-bit signed integer, so the refusal there
    // cannot come from an overflowing period count.
    std::vector<MessageCase> cases = {
        {"no deterministic context", renamed("deterministicContext"), "element markup not found: deterministicContext",
         57, "pRapidXMLChildNode == nullptr"},
        {"no currency", {{"<currencyISOCode text=\"usd\"/>", ""}}, empty + "currencyISOCode", 140, ""},
        {"no money factor", {{"<monetaryUnitFactor value=\"1\"/>", ""}}, empty + "monetaryUnitFactor", 151, ""},
        {"money factor zero",
         {{"<monetaryUnitFactor value=\"1\"/>", "<monetaryUnitFactor value=\"0\"/>"}},
         "domain error condition : monetaryUnitFactor must be greater than 0",
         152,
         ""},
        {"money factor negative",
         {{"<monetaryUnitFactor value=\"1\"/>", "<monetaryUnitFactor value=\"-1000\"/>"}},
         "domain error condition : monetaryUnitFactor must be greater than 0",
         152,
         ""},
        {"no first year", {{"<initialCashflowYear value=\"2020\"/>", ""}}, empty + "initialCashflowYear", 170, ""},
        // Refused before the money factors and the timeline are allocated (2147483647
        // yearly periods would be 17 GB a series).
        {"largest horizon",
         {{"<timeHorizonLength value=\"4\"/>", "<timeHorizonLength value=\"2147483647\"/>"}},
         BEYOND_CALENDAR,
         135,
         "timeHorizonLength > 8599",
         DECISION_CONTEXT_SOURCE},
        {"largest horizon of monthly periods",
         {{"<timeHorizonLength value=\"4\"/>", "<timeHorizonLength value=\"178956970\"/>"},
          {"<timePeriodLength value=\"12\"/>", "<timePeriodLength value=\"1\"/>"}},
         BEYOND_CALENDAR,
         135,
         "timeHorizonLength > 8599",
         DECISION_CONTEXT_SOURCE},
        {"horizon a year longer than the calendar",
         {{"<timeHorizonLength value=\"4\"/>", "<timeHorizonLength value=\"8600\"/>"},
          {"<initialCashflowYear value=\"2020\"/>", "<initialCashflowYear value=\"1400\"/>"}},
         BEYOND_CALENDAR,
         135,
         "timeHorizonLength > 8599",
         DECISION_CONTEXT_SOURCE},
        {"no inflation switch",
         {{"<cashflowInflationEnumValue value=\"0\"/>", ""}},
         empty + "cashflowInflationEnumValue",
         183,
         ""},
        {"no scope switch", {{"<cashflowScopeEnumValue value=\"0\"/>", ""}}, empty + "cashflowScopeEnumValue", 196, ""},
        {"no partnership switch",
         {{"<partnershipAnalysisEnumValue value=\"0\"/>", ""}},
         empty + "partnershipAnalysisEnumValue",
         225,
         ""},
        {"no income tax switch", {{"<incomeTaxEnumValue value=\"0\"/>", ""}}, empty + "incomeTaxEnumValue", 238, ""},
        {"no evaluation date",
         {{"<evaluationDate date=\"2020-01-01\"/>", ""}},
         premise("Data Base de Desconto", "evaluationDate"),
         258,
         ""},
        {"no exchange rate", renamed("exchangeRate"), premise("Tipo de câmbio", "exchangeRate"), 307, ""},
        {"no Brent price", renamed("brentOilPrice"), premise("Preço Brent", "brentOilPrice"), 335, ""},
        {"no portfolio", renamed("portfolioCashflow", " nodeId=\"PF\" nodeLabel=\"Portfolio\">"),
         "element markup not found: portfolioCashflow", 84, "nPortfolioCashflow &lt; 1"},
        {"two portfolios",
         {{PROGRAM_END, PROGRAM_END +
                            "<portfolioCashflow nodeId=\"PF2\"><portfolioContext><minimumAttractiveRateReturn "
                            "value=\"0.1\"/></portfolioContext></portfolioCashflow>"}},
         "too many elements for markup: portfolioCashflow",
         85,
         "nPortfolioCashflow > 1"},
        {"portfolio without nodeId",
         {{"<portfolioCashflow nodeId=\"PF\"", "<portfolioCashflow"}},
         "Não foi informado o atributo 'nodeId' da componente 'pPortfolioCashflow'",
         349,
         ""},
        {"portfolio with an empty nodeId",
         {{"<portfolioCashflow nodeId=\"PF\"", "<portfolioCashflow nodeId=\"\""}},
         "Não foi informado o atributo 'nodeId' da componente 'pPortfolioCashflow'",
         349,
         ""},
        {"no portfolio context", renamed("portfolioContext"), "Não foi informado o elemento: portfolioContext", 365,
         "pRapidXMLChildNode == nullptr"},
        {"no discount rate",
         {{"<minimumAttractiveRateReturn value=\"0.1\"/>", ""}},
         "[PF] " + premise("Taxa Mínima de Atratividade", "minimumAttractiveRateReturn"),
         419,
         ""},
        {"subportfolio without nodeId",
         {{BLOCK_OPEN, "<subportfolioCashflow><subportfolioContext/>" + BLOCK_OPEN},
          {"</blockCashflow>", "</blockCashflow></subportfolioCashflow>"}},
         "Não foi informado o atributo 'nodeId' da componente 'pSubportfolioCashflow'",
         433,
         ""},
        {"subportfolio without context",
         {{BLOCK_OPEN, "<subportfolioCashflow nodeId=\"S1\">" + BLOCK_OPEN},
          {"</blockCashflow>", "</blockCashflow></subportfolioCashflow>"}},
         "element markup not found: subportfolioContext",
         449,
         "pRapidXMLChildNode == nullptr"},
        {"block without nodeId",
         {{BLOCK_OPEN, "<blockCashflow>"}},
         "Não foi informado o atributo 'nodeId' da componente 'pBlockCashflow'",
         501,
         ""},
        {"no block context", renamed("blockContext"), "Não foi informado o elemento: blockContext", 517,
         "pRapidXMLChildNode == nullptr"},
        {"no signature date",
         {{"<signatureDate date=\"2020-06-01\"/>", ""}},
         "[B1] " + premise("Data de Assinatura do Contrato", "signatureDate"),
         577,
         ""},
        {"no block share", renamed("blockWorkingInterest"), "[B1] " + premise("%WI do Bloco", "blockWorkingInterest"),
         602, ""},
        {"no petroleum regime",
         {{CONCESSION, ""}},
         "Não definido nenhum contrato de regime de petróleo para o Bloco",
         695,
         ""},
        {"production sharing without bidding round",
         {{CONCESSION,
           "<productionSharingTaxRegime><profitOilGovernmentPercentage value=\"0.3\"/>"
           "</productionSharingTaxRegime>"}},
         "[B1] Não foi informado o código da rodada de licitação do Bloco' (Elemento XML: 'biddingRoundCode')",
         782,
         ""},
        {"field without nodeId",
         {{FIELD_OPEN, "<fieldCashflow>"}},
         "Não foi informado o atributo 'nodeId' da componente 'pFieldCashflow'",
         831,
         ""},
        {"no field context", renamed("fieldContext"), "Não foi informado o elemento: fieldContext", 847,
         "pRapidXMLChildNode == nullptr"},
        {"no commercial declaration",
         {{"<commercialDeclarationDate date=\"2020-06-01\"/>", ""}},
         "[F1] " + premise("Data de Declaração da Comercialidade", "commercialDeclarationDate"),
         901,
         ""},
        {"declaration a day before the signature",
         {{"<commercialDeclarationDate date=\"2020-06-01\"/>", "<commercialDeclarationDate date=\"2020-05-31\"/>"}},
         "[F1] A premissa: 'Data de Declaração da Comercialidade' deve ser igual ou posterior a 'Data de Assinatura do "
         "Contrato do Bloco'",
         909,
         ""},
        {"no field share", renamed("fieldWorkingInterest"),
         "[F1] " + premise("% da Jazida Compartilhada", "fieldWorkingInterest"), 936, ""},
        {"project without nodeId",
         {{P1_OPEN, "<projectCashflow>"}},
         "Não foi informado o atributo 'nodeId' da componente 'pProjectCashflow'",
         950,
         ""},
        {"no project context", renamed("projectContext"), "Não foi informado o elemento: projectContext", 966,
         "pRapidXMLChildNode == nullptr"},
        {"no project type",
         {{"<projectEnumValue value=\"3\"/>", ""}},
         "[P1] Não foi informado o elemento XML: 'projectEnumValue'. Informe um valor entre 0 e 3. 0: Programa "
         "Exploratório Mínimo, 1: Atividade Exploratória Adicional, 2: Sistema de Antecipação da Produção, 3: Sistema "
         "Definitivo da Produção",
         1125,
         ""},
        {"production without operation begin",
         {{"<operationBeginDate date=\"2020-07-01\"/>", ""}},
         "[P1] Para um projeto de antecipação da produção ou um projeto definitivo é necessário informar 'Data de "
         "Início de Operação' de produção (Elemento XML: 'operationBeginDate')",
         1144,
         ""},
        {"operation before the declaration",
         {{"<operationBeginDate date=\"2020-07-01\"/>", "<operationBeginDate date=\"2020-05-31\"/>"}},
         "[P1] Para um Projeto de Antecipação da Produção ou de Produção Definitva, é necessário que a 'Data de Início "
         "da Operação' seja posterior a 'Data de Declaração de Comercialidade' do Campo",
         1151,
         ""},
        {"production without operation end",
         {{"<operationLastDate date=\"2024-01-01\"/>", ""}},
         "[P1] Para um projeto de antecipação da produção ou um projeto definitivo é necessário informar 'Data Fim de "
         "Operação' de produção (Elemento XML: 'operationLastDate')",
         1162,
         ""},
        {"operation ends before it begins",
         {{"<operationLastDate date=\"2024-01-01\"/>", "<operationLastDate date=\"2020-06-30\"/>"}},
         "[P1] A 'Data Fim de Operação' deve ser igual ou posterior a 'Data de Início da Operação'",
         1169,
         ""},
        {"production sharing production project without its tax account element",
         {{CONCESSION, "<productionSharingTaxRegime><biddingRoundCode text=\"r1\"/></productionSharingTaxRegime>"}},
         "[P1] Não foi informado a premissa: 'Número de Poços Produtores'",
         1995,
         ""},
        {"production sharing production project whose wells sum to zero",
         {{CONCESSION, "<productionSharingTaxRegime><biddingRoundCode text=\"r1\"/></productionSharingTaxRegime>"},
          {"</expenseAccount>",
           "</expenseAccount><productionSharingTaxAccount><producerWellsNumber><data "
           "date=\"2021-01-01\" value=\"0\"/></producerWellsNumber></productionSharingTaxAccount>"}},
         "[P1] Não foi informado a premissa: 'Número de Poços Produtores'",
         1995,
         ""},
        {"program without nodeId",
         {{PROGRAM_END, program("", "<programContext/>")}},
         "Não foi informado o atributo 'nodeId' da componente 'pProgramCashflow'",
         2035,
         ""},
        {"no program context",
         {{PROGRAM_END, program(" nodeId=\"PG\"", "")}},
         "Não foi informado o elemento: programContext",
         2054,
         "pRapidXMLChildNode == nullptr"},
        {"program item without nodeId",
         {{PROGRAM_END,
           program(" nodeId=\"PG\"", "<programContext><programGroup><programItem/></programGroup></programContext>")}},
         "[PG] The program does not have any associated items",
         2119,
         ""},
        {"program item that matches nothing",
         {{PROGRAM_END, program(" nodeId=\"PG\"",
                                "<programContext><programGroup><programItem nodeId=\"P9\"/>"
                                "</programGroup></programContext>")}},
         "[PG] A program item has not been informed: (nodeId: P9)",
         62,
         "pCashflowElement == nullptr",
         "SourceCode\\LibDeterministicAnalysis\\ProgramCashflow\\ProgramContext"},
        {"unknown bidding round",
         {{CONCESSION, "<productionSharingTaxRegime><biddingRoundCode text=\"r99\"/></productionSharingTaxRegime>"}},
         "wrong bidding round code: R99",
         77,
         "",
         "SourceCode\\LibDecisionAnalysis\\FiscalLibrary\\Brazil\\ProductionSharingRates"},
        {"unknown enumeration code",
         {{"<partnershipAnalysisEnumValue value=\"0\"/>", "<partnershipAnalysisEnumValue value=\"7\"/>"}},
         "incompatible value for attribute for type TPartnershipAnalysisEnumProperty",
         653,
         "",
         "SourceCode\\LibDecisionAnalysis\\XmlImportDecisionAnalysis"},
        {"text where a real number belongs",
         {{"<minimumAttractiveRateReturn value=\"0.1\"/>", "<minimumAttractiveRateReturn value=\"ten\"/>"}},
         "failed attribute data conversion for minimumAttractiveRateReturn/@value = ten",
         303,
         "",
         "SourceCode\\LibDecisionAnalysis\\XmlImportDecisionAnalysis"},
    };
    // Other rows fix less obvious rules. A missing production sharing account and wells that sum
    // to 0 get the same message from the same line, so zero wells count as not informed. The
    // bidding round is given as r99 and reported as R99, so the answer shows it in upper case. A
    // program item without nodeId is reported as a program without items, whereas an item with an
    // unknown id is named in the message.
    return cases;
}

}  // namespace

// Checks the frame of a successful answer and not its figures: the exact beginning, a report under
// each node, and the exact end.
TEST(DeterministicInput, BaseInputRunsAndAnswersTheWholeTree) {
    const Answer answer = run(readFixture("deterministic-base.xml"));
    EXPECT_EQ(answer.status, 0) << answer.text;
    // Pins the answer from its first byte to the start of the revenue report, including the
    // version text and a processing time of 0. A changed version number therefore has to be
    // carried over here.
    const std::string head =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><deterministicAnalysis version=\"1.0.9147.3678\"><logSystemReport>"
        "<timeProcessing value=\"0\"/></logSystemReport><portfolioCashflow nodeId=\"PF\" nodeLabel=\"Portfolio\">"
        "<deterministicAnalysisReport><revenueReport>";
    EXPECT_EQ(answer.text.substr(0, head.size()), head);
    // Each text joins a node's opening tag to the start of its report, so a node that is written
    // without a report, or with something before it, is not found. The order and nesting of the
    // nodes are not checked.
    for (const char* element :
         {"<blockCashflow nodeId=\"B1\" nodeLabel=\"Block 1\"><deterministicAnalysisReport>",
          "<fieldCashflow nodeId=\"F1\" nodeLabel=\"Field 1\"><deterministicAnalysisReport>",
          "<projectCashflow nodeId=\"P1\" nodeLabel=\"Production\"><deterministicAnalysisReport>",
          "<projectCashflow nodeId=\"P2\" nodeLabel=\"Exploration\"><deterministicAnalysisReport>"}) {
        EXPECT_NE(answer.text.find(element), std::string::npos) << element;
    }
    // The two closing tags are 20 and 24 characters long, 44 together, so a match also shows that
    // nothing follows the root element, not even a line break.
    EXPECT_EQ(answer.text.substr(answer.text.size() - 44), "</portfolioCashflow></deterministicAnalysis>");
}

// Every row must end with status -1 and match the whole answer, not just contain the message. The
// checks are non-fatal, so one run reports all rows that differ.
TEST(DeterministicInput, EveryMissingOrWrongValueGetsItsMessage) {
    for (const MessageCase& c : messageCases()) {
        // All rows fail at the same two lines below; the trace adds the description that tells
        // them apart.
        SCOPED_TRACE(c.description);
        const Answer answer = run(edited(c.edits));
        EXPECT_EQ(answer.status, -1);
        EXPECT_EQ(answer.text, errorAnswer(c.what, c.source, c.line, c.condition));
    }
}

// For input where the exact message is not fixed, holds only the contract of a failure: status -1
// or -2, a non-empty answer, and the form that belongs to that status. Success is a failure of
// this test, since none of these inputs may be calculated.
TEST(DeterministicInput, NonsenseInputIsAnsweredNeverCrashes) {
    struct Case {
        const char* description;
        std::vector<TEdit> edits;
        // Zero can mean that either error status will do because it is the success status, which
        // no row may expect. Only the money factor rows ask for a particular one, -2.
        int status = 0;  // the status the answer must have; 0: -1 or -2
    };
    // The values are wrong in different ways: unreadable as their type, readable but out of range,
    // or sound alone but not with the rest, such as an evaluation date in 2030 for four years from
    // 2020. The row with the project directly under the block takes out the field's tags and its
    // context tags together, so that the input remains well-formed XML.
    const Case cases[] = {
        {"date outside the calendar",
         {{"<evaluationDate date=\"2020-01-01\"/>", "<evaluationDate date=\"1300-01-01\"/>"}}},
        {"not a date", {{"<signatureDate date=\"2020-06-01\"/>", "<signatureDate date=\"tomorrow\"/>"}}},
        {"text where an integer belongs",
         {{"<timeHorizonLength value=\"4\"/>", "<timeHorizonLength value=\"four\"/>"}}},
        {"no horizon", {{"<timeHorizonLength value=\"4\"/>", ""}}},
        {"period length zero", {{"<timePeriodLength value=\"12\"/>", "<timePeriodLength value=\"0\"/>"}}},
        {"period length negative", {{"<timePeriodLength value=\"12\"/>", "<timePeriodLength value=\"-12\"/>"}}},
        {"horizon beyond the calendar",
         {{"<timeHorizonLength value=\"4\"/>", "<timeHorizonLength value=\"900000\"/>"}}},
        {"evaluation date after the time frame",
         {{"<evaluationDate date=\"2020-01-01\"/>", "<evaluationDate date=\"2030-01-01\"/>"}}},
        {"production project directly under the block",
         {{FIELD_OPEN, ""}, {"</fieldContext>", ""}, {"<fieldContext>", ""}, {"</fieldCashflow>", ""}}},
        {"series entry that is not data",
         {{"<data date=\"2020-01-01\" value=\"5\"/></exchangeRate>", "<value date=\"2020-01-01\"/></exchangeRate>"}}},
        {"project type out of range", {{"<projectEnumValue value=\"3\"/>", "<projectEnumValue value=\"4\"/>"}}},
        {"depreciation method out of range",
         {{"<depreciationMethod value=\"0\"/>", "<depreciationMethod value=\"-1\"/>"}}},
        // The money factor is an integer: these are conversion errors of its reader.
        {"money factor with a fraction",
         {{"<monetaryUnitFactor value=\"1\"/>", "<monetaryUnitFactor value=\"1.5\"/>"}},
         -2},
        {"money factor infinite", {{"<monetaryUnitFactor value=\"1\"/>", "<monetaryUnitFactor value=\"inf\"/>"}}, -2},
        {"money factor not a number",
         {{"<monetaryUnitFactor value=\"1\"/>", "<monetaryUnitFactor value=\"nan\"/>"}},
         -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const Answer answer = run(edited(c.edits));
        // Comes before the exact check so that rows without a status of their own are held to
        // something; the answer text is printed because it usually tells which error was met
        // instead.
        EXPECT_TRUE(answer.status == -1 || answer.status == -2) << answer.status << " " << answer.text;
        if (c.status != 0) {
            EXPECT_EQ(answer.status, c.status) << answer.text;
        }
        EXPECT_FALSE(answer.text.empty());
        // Status -2 has one fixed text, compared in full. Status -1 carries a message that differs
        // by row, so only its opening is compared.
        if (answer.status == -2) {
            EXPECT_EQ(answer.text, UNCOVERED_ANSWER);
        } else {
            // Searching backwards from position 0 can match only at the very start: the result is
            // 0 when the answer begins with this text and npos otherwise, even if the text occurs
            // later.
            EXPECT_EQ(answer.text.rfind("<exception><what>", 0), 0u) << answer.text;
        }
    }
}

// The longest horizon the calendar holds runs: 8599 years from 1400 in periods of ten
// years, the last one from 9980, the day after the time frame 9990-01-01 (the time-frame
// tests walk the same horizon in monthly periods up to 9999-01-01).
TEST(DeterministicInput, LongestHorizonOfTheCalendarRuns) {
    // The three edits depend on each other. From the fixture's 2020 the same horizon would end in
    // 10619, so the first year must be 1400. Periods of 120 months turn 8599 × 12 = 103188 months
    // into 859 whole periods with nine years left over, and 1400 + 859 × 10 gives the time frame's
    // end in 9990.
    const Answer answer =
        run(edited({{"<timeHorizonLength value=\"4\"/>", "<timeHorizonLength value=\"8599\"/>"},
                    {"<timePeriodLength value=\"12\"/>", "<timePeriodLength value=\"120\"/>"},
                    {"<initialCashflowYear value=\"2020\"/>", "<initialCashflowYear value=\"1400\"/>"}}));
    // The answer covers hundreds of periods, so a failure prints just its first 400 characters,
    // enough for an error message.
    EXPECT_EQ(answer.status, 0) << answer.text.substr(0, 400);
}

// The stray block and the inner project have no context, which would be refused in their proper
// place, so success shows that they are not read as nodes. The program names P1, which comes later
// in the text, so the order of program and portfolio must not matter. The search text for the
// project runs over a line break up to project type 1, since the context tag alone would also fit
// the production project.
TEST(DeterministicInput, ElementsOutOfPlaceAreIgnored) {
    // A block at the root, a project inside a project, an unknown element, a program placed
    // before the portfolio and a series date outside the timeline (a warning only).
    const Answer answer = run(edited({
        {"<portfolioCashflow nodeId=\"PF\"",
         "<programCashflow nodeId=\"PG\"><programContext><programGroup><programItem nodeId=\"P1\"/></programGroup>"
         "</programContext></programCashflow><blockCashflow nodeId=\"stray\"/><portfolioCashflow nodeId=\"PF\""},
        {"<projectContext>\n            <projectEnumValue value=\"1\"/>",
         "<projectCashflow nodeId=\"inner\"/><somethingElse/><projectContext>\n            <projectEnumValue "
         "value=\"1\"/>"},
        {"<data date=\"2020-01-01\" value=\"60\"/>",
         "<data date=\"2020-01-01\" value=\"60\"/><data date=\"1999-01-01\" value=\"1\"/>"},
    }));
    // Only success is required here; the figures are not compared with those of the unedited
    // input.
    EXPECT_EQ(answer.status, 0) << answer.text;
}

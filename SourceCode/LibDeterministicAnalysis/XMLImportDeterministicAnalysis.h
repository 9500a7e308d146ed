#pragma once

#include "LibDecisionAnalysis/XmlImportDecisionAnalysis.h"

namespace Kestrava {

class TDeterministicAnalysis;
class TDeterministicContext;
class TPortfolioCashflow;
class TSubportfolioCashflow;
class TBlockCashflow;
class TBlockContext;
class TFieldCashflow;
class TFieldContext;
class TProgramCashflow;
class TProgramContext;
class TProjectCashflow;
class TProjectContext;
class TPetroleumTaxAccount;
class TRevenueAccount;
class TOilRevenueItem;
class TGasRevenueItem;
class TCapexAccount;
class TOpexAccount;
class TExpenseAccount;
namespace Brazil {
class TProductionSharingTaxRegime;
}

// The importer of a "deterministicAnalysis" input: builds under the document the analysis,
// its deterministic context, exactly one portfolio with everything below it (subportfolios,
// blocks with their contract regime, fields, projects with their accounts and items) and
// any programs. The context is read first, because it fixes the timeline onto which every
// series of the input is mapped. Every required value missing from the input stops the
// import with the system's message for it; the reading layer's warnings go to the document.
// The probabilistic and sensitivity importers derive from it and reuse its context,
// portfolio and program operations.
class TXmlImportDeterministicAnalysis : public TXmlImportDecisionAnalysis {
public:
    explicit TXmlImportDeterministicAnalysis(TDecisionDocument* pOwnerDocument);

    void importDocument() override;

    void importDeterministicAnalysis(const TRapidXmlNode* pRapidXMLNode, TDeterministicAnalysis* pAnalysis);
    // Fills the context and, half-way through, the document's money factors and timeline.
    void importDeterministicContext(const TRapidXmlNode* pRapidXMLNode, TDeterministicContext* pContext);
    void importPortfolioCashflow(const TRapidXmlNode* pRapidXMLNode, TPortfolioCashflow* pPortfolioCashflow);
    void importProgramCashflow(const TRapidXmlNode* pRapidXMLNode, TProgramCashflow* pProgramCashflow);
    // Every "portfolioCashflow" child of the analysis element read into a new portfolio of the
    // analysis (each one read before their count is judged), then every "programCashflow" child
    // into a new program, in document order. No portfolio: TException "element markup not
    // found: portfolioCashflow"; two or more: "too many elements for markup: portfolioCashflow";
    // both raised with the caller's source and sites.
    void importPortfolioAndPrograms(const TRapidXmlNode* pRapidXMLNode, TXmlNode& analysis, const char* sourceFile,
                                    const TErrorSite& noPortfolio, const TErrorSite& tooManyPortfolios);

private:
    // The subportfolios and blocks of a portfolio or subportfolio element, in document order.
    void importPortfolioChildren(const TRapidXmlNode* pRapidXMLNode, TXmlNode* pParent);
    void importSubportfolioCashflow(const TRapidXmlNode* pRapidXMLNode, TSubportfolioCashflow* pSubportfolioCashflow);
    void importBlockCashflow(const TRapidXmlNode* pRapidXMLNode, TBlockCashflow* pBlockCashflow);
    void importBlockContext(const TRapidXmlNode* pRapidXMLNode, TBlockContext* pBlockContext);
    void importPetroleumTaxRegime(const TRapidXmlNode* pRapidXMLNode, TBlockContext* pBlockContext);
    void importTaxRegimeProperties(const TRapidXmlNode* pRapidXMLNode, Brazil::TProductionSharingTaxRegime* pRegime);
    void importFieldCashflow(const TRapidXmlNode* pRapidXMLNode, TFieldCashflow* pFieldCashflow);
    void importFieldContext(const TRapidXmlNode* pRapidXMLNode, TFieldContext* pFieldContext);
    void importProgramContext(const TRapidXmlNode* pRapidXMLNode, TProgramContext* pProgramContext);

    // A new project under parent with a new petroleum tax account of the block's regime, then read.
    void importNewProject(const TRapidXmlNode* pRapidXMLNode, TXmlNode* pParent, const TBlockContext& blockContext);
    void importProjectCashflow(const TRapidXmlNode* pRapidXMLNode, TProjectCashflow* pProjectCashflow);
    void importProjectContext(const TRapidXmlNode* pRapidXMLNode, TProjectContext* pProjectContext);
    void importPetroleumTaxAccount(const TRapidXmlNode* pRapidXMLNode, TPetroleumTaxAccount* pAccount);
    void importRevenueAccount(const TRapidXmlNode* pRapidXMLNode, TRevenueAccount* pRevenueAccount);
    void importOilRevenueItem(const TRapidXmlNode* pRapidXMLNode, TOilRevenueItem* pItem);
    void importGasRevenueItem(const TRapidXmlNode* pRapidXMLNode, TGasRevenueItem* pItem);
    void importCapexAccount(const TRapidXmlNode* pRapidXMLNode, TCapexAccount* pCapexAccount);
    void importOpexAccount(const TRapidXmlNode* pRapidXMLNode, TOpexAccount* pOpexAccount);
    void importExpenseAccount(const TRapidXmlNode* pRapidXMLNode, TExpenseAccount* pExpenseAccount);

    // A series whose zero entries are filled from their neighbours once read (fillZeroGaps).
    void readFilledSeriesElement(const TRapidXmlNode* pRapidXMLNode, TMathVectorProperty& property);
};

}  // namespace Kestrava

#pragma once

#include "../LibDeterministicAnalysis/XMLImportDeterministicAnalysis.h"

namespace Kestrava {

class TSensitivityAnalysis;
class TSensitivitySettings;

// The importer of a "sensitivityAnalysis" input:
//
//   <sensitivityAnalysis version="1.0...">
//     <sensitivityContext>                 the deterministic context's premises, and
//       <sensitivitySettings>
//         <sensitivityCashflow nodeId="swept element">
//           <numberScenarios value=".."/>  then minimumMARR, maximumMARR, minimumPrice,
//                                          maximumPrice, minimumProduction, maximumProduction,
//                                          minimumCapex, maximumCapex, minimumOpex, maximumOpex
//         </sensitivityCashflow>           (each optional, value="..")
//       </sensitivitySettings>
//     </sensitivityContext>
//     <portfolioCashflow ..>..</portfolioCashflow>  exactly one, as in a deterministic input
//     <programCashflow ..>..</programCashflow>      any, as in a deterministic input
//   </sensitivityAnalysis>
//
// The context is read first (it fixes the timeline), then every portfolio, then the
// programs. Elements are found among the direct children by exact name, the first of each;
// anything else is ignored without a warning. The nodeId attribute of sensitivityCashflow is
// required, not its values.
class TXmlImportSensitivityAnalysis : public TXmlImportDeterministicAnalysis {
public:
    using TXmlImportDeterministicAnalysis::TXmlImportDeterministicAnalysis;

    void importDocument() override;

    void importSensitivityAnalysis(const TRapidXmlNode* pRapidXMLNode, TSensitivityAnalysis& analysis);
    void importSensitivitySettings(const TRapidXmlNode* pRapidXMLNode, TSensitivitySettings& settings);
};

}  // namespace Kestrava

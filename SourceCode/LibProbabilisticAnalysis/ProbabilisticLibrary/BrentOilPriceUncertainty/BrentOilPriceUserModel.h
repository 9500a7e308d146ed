#pragma once

#include <string>

#include "BrentOilPriceUncertainty.h"
#include "LibFoundation/XmlCore/DefaultTag.h"
#include "LibFoundation/XmlCore/DoubleMatrix.h"

namespace Kestrava {

// The user's price paths ("brentOilPriceUserModel"), one line per scenario of the
// comma-separated file simulationTextFile (no header: line 1 is scenario 1; field t is
// period t, every period used, also those up to the evaluation date; ScenarioTable.h
// gives the reading and its errors). The path is opened as given, relative to the
// working directory.
class TBrentOilPriceUserModel : public TBrentOilPriceUncertainty {
public:
    KESTRAVA_DEFAULT_TAG(TBrentOilPriceUserModel, "brentOilPriceUserModel");

    TBrentOilPriceUserModel(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TBrentOilPriceUserModel() override;

    // simulationTextFile back to its input, then the table sized to the scenarios.
    void reset() override;
    // The table filled from the file.
    void update() override;
    // A copy of row i (a row outside the table: std::out_of_range).
    TMathVector getStochasticSimulation(std::size_t scenarioIndex) override;

    const TDoubleMatrix& getScenarioTable() const { return m_scenarioTable; }

    TStringProperty simulationTextFile;

private:
    TDoubleMatrix m_scenarioTable;
};

}  // namespace Kestrava

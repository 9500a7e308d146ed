/*
 * Passes each Monte Carlo scenario from a block to the projects and fields below it. reset stores
 * the block's probability levels and update ties the uncertainties to the analysed cash flows;
 * both must have run before simulateUncertainty, which reads the stored levels and draws nothing
 * itself.
 */
#include "BlockCashflowUncertainty.h"

#include "LibDeterministicAnalysis/BlockCashflow/BlockCashflow.h"
#include "LibProbabilisticAnalysis/FieldCashflowUncertainty/FieldCashflowUncertainty.h"
#include "LibProbabilisticAnalysis/ProbabilisticAnalysis.h"
#include "LibProbabilisticAnalysis/ProbabilisticContext.h"
#include "LibProbabilisticAnalysis/ProjectCashflowUncertainty/ProjectCashflowUncertainty.h"

namespace Kestrava {

void TBlockCashflowUncertainty::reset() {
    resetProperty(nodeId);
    m_probabilityLevels = getContext<TProbabilisticContext>()->getShuffledProbabilityLevels();
    for (TProjectCashflowUncertainty* pProject : getChildrenOf<TProjectCashflowUncertainty>()) {
        pProject->reset();
    }
    for (TFieldCashflowUncertainty* pField : getChildrenOf<TFieldCashflowUncertainty>()) {
        pField->reset();
    }
}

void TBlockCashflowUncertainty::update() {
    // The block is bound before its children, because a field looks for its cash flow below the
    // element its parent has bound.
    updateCashflowElementPointer(getAnalysis<TProbabilisticAnalysis>(), typeid(TBlockCashflow));
    for (TProjectCashflowUncertainty* pProject : getChildrenOf<TProjectCashflowUncertainty>()) {
        pProject->update();
    }
    for (TFieldCashflowUncertainty* pField : getChildrenOf<TFieldCashflowUncertainty>()) {
        pField->update();
    }
}

void TBlockCashflowUncertainty::simulateUncertainty(std::size_t scenarioIndex) {
    for (TXmlNode* pNode = getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        if (auto* pProject = dynamic_cast<TProjectCashflowUncertainty*>(pNode)) {
            // With levels 0.7, 0.1, 0.4, scenario 1 gives every direct project 0.1. An index past
            // the levels makes at() throw std::out_of_range.
            pProject->simulateUncertainty(scenarioIndex, m_probabilityLevels.at(scenarioIndex));
        } else if (auto* pField = dynamic_cast<TFieldCashflowUncertainty*>(pNode)) {
            pField->simulateProjectUncertainties(scenarioIndex);
        }
    }
}

}  // namespace Kestrava

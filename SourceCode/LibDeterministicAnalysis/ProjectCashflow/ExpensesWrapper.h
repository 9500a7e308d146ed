#pragma once

namespace Kestrava {

class TExpenseAccount;

// Fills a project's expense account from its items:
//   totalContingentExpense         = sum contingent expectedValue
//   totalLocalContentPenalty       = sum local-content total penalty
//   residualValueContingentExpense = sum contingent residualValue
//   the partnership expense value := zeros
// (researchDevelopmentIncentive and landSurfaceOwnerRoyalty are the regime's charges.)
class TExpensesWrapper {
public:
    explicit TExpensesWrapper(TExpenseAccount* pExpenseAccount);
    void calculate();

private:
    TExpenseAccount* m_pExpenseAccount;
};

}  // namespace Kestrava

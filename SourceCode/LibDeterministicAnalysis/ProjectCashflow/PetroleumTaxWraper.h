#pragma once

namespace Kestrava {

class TPetroleumTaxAccount;

// The petroleum-tax step of a project: chooses the regime's project wrapper by the exact
// type of the project's petroleum tax account (concession, onerous assignment, production
// sharing); the wrapper fills the account's project series before the regime charges it.
class TPetroleumTaxWrapper {
public:
    explicit TPetroleumTaxWrapper(TPetroleumTaxAccount* pPetroleumTaxAccount);
    // Any other account type: TException "pointer with invalid memory address".
    void calculate();

private:
    TPetroleumTaxAccount* m_pPetroleumTaxAccount;
};

}  // namespace Kestrava

#pragma once

namespace Kestrava {
namespace Brazil {

class TOnerousAssignmentTaxAccount;

// The project series of an onerous-assignment tax account: volumetric oil and gas BOE and
// oil and gas gross revenue, copies of the revenue account's. The whole-field series and
// the royalty increment are the regime's.
class TOnerousAssignmentTaxWrapper {
public:
    explicit TOnerousAssignmentTaxWrapper(TOnerousAssignmentTaxAccount* pOnerousAssignmentTaxAccount);
    void calculate();

private:
    TOnerousAssignmentTaxAccount* m_pOnerousAssignmentTaxAccount;
};

}  // namespace Brazil
}  // namespace Kestrava

#pragma once

namespace Kestrava {

class TOpexAccount;

// Fills a project's opex account:
//   fixedOperationalCost    = sum fixed opex expectedValue
//   variableOperationalCost = sum variable opex expectedValue
//   importedGasVariableCost = sum over the revenue account's gas items of the imported gas cost
class TOpexWrapper {
public:
    explicit TOpexWrapper(TOpexAccount* pOpexAccount);
    void calculate();

private:
    TOpexAccount* m_pOpexAccount;
};

}  // namespace Kestrava

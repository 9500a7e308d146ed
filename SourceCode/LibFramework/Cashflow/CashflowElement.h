#pragma once

#include <typeinfo>

#include "../FrameworkElement.h"
#include "../IndicatorElement.h"
#include "../ReportElement.h"

namespace Kestrava {

// Base of the cash-flow elements (every level of the asset hierarchy) and of the analyses.
class TCashflowElement : public TFrameworkElement {
public:
    using TFrameworkElement::TFrameworkElement;
    TCashflowElement* asCashflowElement() override { return this; }
    virtual void reset() = 0;
    virtual void calculate() = 0;
    virtual void multiplyBy(const TMathVector& factors) = 0;

    // calculate(scenarioValue) of the indicator of exactly the dynamic type
    // indicatorType inside this element's indicator container, the child of exactly
    // the type TContainer (getChild's error when there is none; getIndicatorByType's
    // when the container lacks the indicator).
    template <class TContainer>
    void calculateIndicatorByType(const std::type_info& indicatorType, double scenarioValue) const;

    // The first child of the container whose dynamic type is exactly `type`. None:
    // TException "pointer with null memory address : " + the type's name, line 347
    // (indicators) or 233 (reports).
    static TIndicatorElement* getIndicatorByType(const TXmlNode& container, const std::type_info& type);
    static TReportElement* getReportByType(const TXmlNode& container, const std::type_info& type);
};

template <class TContainer>
void TCashflowElement::calculateIndicatorByType(const std::type_info& indicatorType, double scenarioValue) const {
    getIndicatorByType(*getChild<TContainer>(), indicatorType)->calculate(scenarioValue);
}

}  // namespace Kestrava

#pragma once

#include <exception>
#include <string>

namespace Kestrava {

// The controlled stop of an aggregation: thrown by the level that has just
// calculated and added a cash flow whose stop flag is set, carrying that cash
// flow's nodeId. The break-even solvers set the flag, catch the stop and compare
// what() with the identifier they expect.
class TStopException : public std::exception {
public:
    explicit TStopException(const std::string& nodeId) : m_nodeId(nodeId) {}
    const char* what() const noexcept override { return m_nodeId.c_str(); }

private:
    std::string m_nodeId;
};

}  // namespace Kestrava

#pragma once

#include <cstddef>
#include <vector>

#include "CommaSeparatedFile.h"
#include "MathVector.h"

namespace Kestrava {

// A table of doubles kept as rows, each a TMathVector. Its owner gives it its shape;
// filling it never changes the shape. Reading a row outside the table fails with
// std::out_of_range "out of range in class TDoubleMatrix".
class TDoubleMatrix {
public:
    std::size_t size() const { return m_rows.size(); }
    bool empty() const { return m_rows.empty(); }

    TMathVector& getRow(std::size_t i);
    const TMathVector& getRow(std::size_t i) const;

    // n rows: surplus rows are dropped, the rows already there stay as they are, new
    // rows are copies of newRow.
    void resizeRows(std::size_t n, const TMathVector& newRow);

    // Entry j of matrix row i := the number in cell j of text row i, for every entry of
    // every matrix row, in order; surplus text rows and cells are ignored. A cell is read
    // as std::stod reads one in the C locale (toDouble). A missing text row fails with
    // std::out_of_range "out of range in class TDoubleMatrix", a missing cell with
    // "out of range in class TMathVector"; the entries filled before a failure keep their
    // new values.
    void assignFromStrings(const TTextRows& rows);

    // The longest leading decimal number of the cell (leading white space skipped,
    // trailing characters ignored), independent of the process locale. No number:
    // std::invalid_argument "invalid stod argument"; beyond the range of a normal double:
    // std::out_of_range "stod argument out of range".
    static double toDouble(const std::string& cell);

private:
    std::vector<TMathVector> m_rows;
};

}  // namespace Kestrava

#include "DoubleMatrix.h"

#include <stdexcept>

#include "NumberText.h"

namespace Kestrava {

namespace {

[[noreturn]] void throwRowOutOfRange() { throw std::out_of_range("out of range in class TDoubleMatrix"); }

}  // namespace

TMathVector& TDoubleMatrix::getRow(std::size_t i) {
    if (i >= m_rows.size()) {
        throwRowOutOfRange();
    }
    return m_rows[i];
}

const TMathVector& TDoubleMatrix::getRow(std::size_t i) const {
    if (i >= m_rows.size()) {
        throwRowOutOfRange();
    }
    return m_rows[i];
}

void TDoubleMatrix::resizeRows(std::size_t n, const TMathVector& newRow) { m_rows.resize(n, newRow); }

void TDoubleMatrix::assignFromStrings(const TTextRows& rows) {
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (i >= rows.size()) {
            throwRowOutOfRange();
        }
        const std::vector<std::string>& cells = rows[i];
        TMathVector& row = m_rows[i];
        for (std::size_t j = 0; j < row.size(); ++j) {
            if (j >= cells.size()) {
                throw std::out_of_range("out of range in class TMathVector");
            }
            row[j] = toDouble(cells[j]);
        }
    }
}

double TDoubleMatrix::toDouble(const std::string& cell) {
    double value = 0.0;
    bool outOfRange = false;
    // A result of 0 means no number was found; it is tested before the range flag, so such a cell
    // gives invalid_argument.
    if (parseLeadingDouble(cell, value, outOfRange) == 0) {
        throw std::invalid_argument("invalid stod argument");
    }
    if (outOfRange) {
        throw std::out_of_range("stod argument out of range");
    }
    return value;
}

}  // namespace Kestrava

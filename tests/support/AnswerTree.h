#pragma once

// Reading a written answer back: the answer parsed with rapidxml, and small accessors
// for the names, attributes, series entries and values of its elements.

#include <gtest/gtest.h>

#include <locale>
#include <rapidxml/rapidxml.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "KestravaFacade.h"

namespace KestravaTest {

using TAnswerNode = rapidxml::xml_node<char>;

// The answer of an input run through the facade, parsed.
class TAnswer {
public:
    explicit TAnswer(const std::string& input) {
        Kestrava::executeEconomicAnalysis(input, text);
        m_buffer.assign(text.begin(), text.end());
        m_buffer.push_back('\0');
        m_document.parse<rapidxml::parse_declaration_node | rapidxml::parse_no_data_nodes>(m_buffer.data());
    }
    TAnswer(const TAnswer&) = delete;
    TAnswer& operator=(const TAnswer&) = delete;

    // The root element (after the declaration).
    const TAnswerNode* root() const { return m_document.first_node()->next_sibling(); }
    const TAnswerNode* declaration() const { return m_document.first_node(); }

    std::string text;

private:
    std::vector<char> m_buffer;
    rapidxml::xml_document<char> m_document;
};

inline std::string nameOf(const TAnswerNode* node) { return std::string(node->name(), node->name_size()); }

inline std::vector<std::string> childNames(const TAnswerNode* node) {
    std::vector<std::string> names;
    for (const TAnswerNode* child = node->first_node(); child != nullptr; child = child->next_sibling()) {
        names.push_back(nameOf(child));
    }
    return names;
}

inline std::vector<std::pair<std::string, std::string>> attributesOf(const TAnswerNode* node) {
    std::vector<std::pair<std::string, std::string>> attributes;
    for (auto* a = node->first_attribute(); a != nullptr; a = a->next_attribute()) {
        attributes.emplace_back(std::string(a->name(), a->name_size()), std::string(a->value(), a->value_size()));
    }
    return attributes;
}

// The first child of that name; a test failure (and null) when there is none.
inline const TAnswerNode* childOf(const TAnswerNode* node, const std::string& name) {
    const TAnswerNode* child = node->first_node(name.c_str(), name.size());
    EXPECT_NE(child, nullptr) << nameOf(node) << " has no " << name;
    return child;
}

// The element of the cash flow with that nodeId, anywhere below the node; null when none.
inline const TAnswerNode* findCashflow(const TAnswerNode* node, const std::string& nodeId) {
    for (const TAnswerNode* child = node->first_node(); child != nullptr; child = child->next_sibling()) {
        const auto* id = child->first_attribute("nodeId");
        if (id != nullptr && std::string(id->value(), id->value_size()) == nodeId) {
            return child;
        }
        if (const TAnswerNode* found = findCashflow(child, nodeId)) {
            return found;
        }
    }
    return nullptr;
}

// The (date, value) texts of a dated series element.
inline std::vector<std::pair<std::string, std::string>> entriesOf(const TAnswerNode* series) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const TAnswerNode* data = series->first_node(); data != nullptr; data = data->next_sibling()) {
        const auto attributes = attributesOf(data);
        EXPECT_EQ(nameOf(data), "data");
        EXPECT_EQ(attributes.size(), 2u);
        if (attributes.size() == 2) {
            EXPECT_EQ(attributes[0].first, "date");
            EXPECT_EQ(attributes[1].first, "value");
            entries.emplace_back(attributes[0].second, attributes[1].second);
        }
    }
    return entries;
}

// The text of the single attribute "value" of a value element.
inline std::string valueTextOf(const TAnswerNode* element) {
    const auto attributes = attributesOf(element);
    EXPECT_EQ(attributes.size(), 1u) << nameOf(element);
    EXPECT_EQ(attributes.empty() ? "" : attributes[0].first, "value");
    return attributes.empty() ? "" : attributes[0].second;
}

// A number as "%.17g" writes it in the C locale.
inline std::string text17(double value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(17);
    out << value;
    return out.str();
}

// The text as a number (C locale).
inline double numberOf(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = 0.0;
    in >> value;
    return value;
}

}  // namespace KestravaTest

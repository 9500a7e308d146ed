#pragma once

// Inputs for the exported function (ServiceCall.h): fixture texts under tests/fixtures, edited
// by text replacement.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "ServiceCall.h"

namespace KestravaTest {

inline std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(KESTRAVA_SOURCE_DIR) + "/tests/fixtures/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

using TEdit = std::pair<std::string, std::string>;

// The fixture with each edit applied once (the text to replace must occur in it).
inline std::string editedFixture(const std::string& name, const std::vector<TEdit>& edits) {
    std::string text = readFixture(name);
    for (const TEdit& edit : edits) {
        const std::size_t at = text.find(edit.first);
        if (at == std::string::npos) {
            ADD_FAILURE() << "not in " << name << ": " << edit.first;
            continue;
        }
        text.replace(at, edit.first.size(), edit.second);
    }
    return text;
}

// Renames an element (its opening and closing tags) so that the import does not find it.
inline std::vector<TEdit> renamed(const std::string& tag, const std::string& openingRest = ">") {
    return {{"<" + tag + openingRest, "<ignored" + openingRest}, {"</" + tag + ">", "</ignored>"}};
}

}  // namespace KestravaTest

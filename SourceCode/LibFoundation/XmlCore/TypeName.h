#pragma once

#include <string>
#include <typeinfo>

namespace Kestrava {

// The name of a class as lookup messages quote it: the word class, a blank and
// the class name with its namespaces ("class Kestrava::TRevenueAccount").
std::string getTypeName(const std::type_info& type);

}  // namespace Kestrava

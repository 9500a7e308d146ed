/*
 * Defines the shared message texts. The included header declares them extern; without it these
 * const pointers would have internal linkage and other sources could not link to them.
 */
#include "ErrorCategory.h"

namespace Kestrava {

const char* const NULL_POINTER_ERROR = "pointer with null memory address";
const char* const NON_NULL_POINTER_ERROR = "pointer with non-null memory address";
const char* const INVALID_POINTER_ERROR = "pointer with invalid memory address";
const char* const NULL_SEARCH_RESULT_ERROR = "null pointer result for object search";
const char* const INVALID_CAST_ERROR = "invalid cast for object";
const char* const ELEMENT_NOT_FOUND_ERROR = "element markup not found";
const char* const EMPTY_ATTRIBUTE_ERROR = "element attribute value is null or empty";
const char* const TOO_MANY_ELEMENTS_ERROR = "too many elements for markup";
const char* const DOMAIN_ERROR = "domain error condition";
const char* const LOGIC_ERROR = "internal system logic error";
// Ends in a colon and a space because the name is appended with no separator.
const char* const MISUSE_OF_VARIABLE_ERROR = "misuse of the variable: ";

}  // namespace Kestrava

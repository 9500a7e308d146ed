#pragma once

// Category texts with which the library's error messages begin. A raiser passes
// one of them as the message, alone or followed by detail (" : " and a name).
namespace Kestrava {

extern const char* const NULL_POINTER_ERROR;          // a required pointer, argument or child is null
extern const char* const NON_NULL_POINTER_ERROR;      // a pointer that must still be null is set
extern const char* const INVALID_POINTER_ERROR;       // an object of a kind the operation cannot handle
extern const char* const NULL_SEARCH_RESULT_ERROR;    // a lookup by type found nothing
extern const char* const INVALID_CAST_ERROR;          // a found object does not cast to the searched type
extern const char* const ELEMENT_NOT_FOUND_ERROR;     // a required XML element is missing
extern const char* const EMPTY_ATTRIBUTE_ERROR;       // a required XML attribute is missing or empty
extern const char* const TOO_MANY_ELEMENTS_ERROR;     // an element that must occur once occurs more often
extern const char* const DOMAIN_ERROR;                // a computed value lies outside its domain
extern const char* const LOGIC_ERROR;                 // an operation that the design never calls was called
extern const char* const MISUSE_OF_VARIABLE_ERROR;    // a series that must stay zero is not; the
                                                      // series' name follows directly

}  // namespace Kestrava

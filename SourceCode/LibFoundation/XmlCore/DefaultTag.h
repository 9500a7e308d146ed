#pragma once

// The default tag of an element class: the XML tag a node of exactly that class
// is created with when its creator names none (the importers' createChildNode).
//
// A class declares its default tag inside its own definition:
//
//     class TBlockCashflow : public TGenericCashflow {
//     public:
//         KESTRAVA_DEFAULT_TAG(TBlockCashflow, "blockCashflow");
//         ...
//     };
//
// The macro declares a hidden friend found only through argument-dependent lookup
// on TTypeTag<TBlockCashflow>. The match is by exact type: a derived class does not
// inherit its base's tag, and asking for the tag of a class that declares none is a
// compile error rather than a silently wrong tag. The form works for classes in any
// namespace (Kestrava::Brazil included).

namespace Kestrava {

// An empty value that names a type, for overload resolution by exact type.
template <class T>
struct TTypeTag {};

#define KESTRAVA_DEFAULT_TAG(ClassName, Tag) \
    friend constexpr const char* defaultTagOf(::Kestrava::TTypeTag<ClassName>) { return Tag; }

// The default tag of exactly the class T.
template <class T>
constexpr const char* getDefaultTag() {
    return defaultTagOf(TTypeTag<T>{});
}

}  // namespace Kestrava

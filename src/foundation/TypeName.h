#pragma once
// A type's own name without namespaces ("LanguageManager"), for log texts.
#include <string>
#include <typeinfo>

namespace TeamplateGame {

std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return ShortTypeName(typeid(T));
}

}  // namespace TeamplateGame

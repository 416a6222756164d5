#pragma once
// A localized-text field of an asset or component: the term is authored, the text is looked up in
// the current language each time it is read.
#include <string>
#include <utility>

#include "platform/loc/Loc.h"

namespace plat {

struct LocalizedString {
  std::string term;

  LocalizedString() = default;
  LocalizedString(std::string t) : term(std::move(t)) {}
  LocalizedString(const char* t) : term(t ? t : "") {}

  std::string Get() const { return Loc::Translate(term); }
  bool IsEmpty() const { return term.empty(); }
  bool operator==(const LocalizedString&) const = default;
};

}  // namespace plat

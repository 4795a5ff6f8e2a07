/*
 * Trims ASCII white space from both ends in place; an all-space text ends empty.
 */
#include "catalog/SearchTerm.h"

namespace {

constexpr const char* kWhiteSpace = " \t\n\v\f\r";

}  // namespace

void TrimWhiteSpace(std::string& text)
{
    text.erase(0, text.find_first_not_of(kWhiteSpace));
    const auto last = text.find_last_not_of(kWhiteSpace);
    text.erase(last == std::string::npos ? 0 : last + 1);
}

#pragma once
// What the closing scroller says: 240 characters, capitals and spaces only.
#include <string_view>

inline constexpr std::size_t CreditsTextLength = 240;
extern const std::string_view CreditsText;

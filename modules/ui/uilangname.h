// The language-suffixed form of a data file name, which the page-set and
// cut-scene loaders try before the plain name.
#pragma once

#include <string>

// "<base>_<language><extension>": the name is split at its first '.', the base
// before it and the extension from the '.' on (empty without a '.'), so
// "menu\menu.def" gives "menu\menu_en.def" and "a.b.def" gives "a_en.b.def".
std::wstring UiLocalisedName(const std::wstring& name, const std::wstring& language);

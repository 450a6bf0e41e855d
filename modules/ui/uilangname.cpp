/*
 * Builds a language-suffixed file name by putting "_" and the language before the first dot.
 */
#include "modules/ui/uilangname.h"

std::wstring UiLocalisedName(const std::wstring& name, const std::wstring& language)
{
    const size_t dot = name.find(L'.');
    if (dot == std::wstring::npos) return name + L"_" + language;
    return name.substr(0, dot) + L"_" + language + name.substr(dot);
}

// Reading a tag file into pages, widgets and variables.
#include "modules/ui/uimenu.h"

#include "base/libc/cverror.h"
#include "base/filesys/cvfilesys.h"
#include "base/tools/cviniread.h"
#include "modules/ui/uilangname.h"
#include "modules/ui/uiobj_bitmap.h"
#include "modules/ui/uiobj_empty.h"
#include "modules/ui/uiobj_selectline.h"
#include "modules/ui/uiobj_text.h"
#include "modules/ui/uipage.h"
#include "modules/ui/uitag.h"

#include <memory>
#include <string>

namespace {

// Longest line read; the rest of a longer line is dropped.
constexpr int kLineMax = 2047;

// TITLE: every '\' 'n' pair becomes a newline.
std::wstring Unescape(const wchar_t* text)
{
    std::wstring out;
    for (const wchar_t* p = text; *p; ++p) {
        // A backslash followed by 'n' becomes one newline and the extra step skips the 'n'; for
        // example, backslash, 'n', 'B' gives newline, 'B'. A lone backslash at the end is kept as
        // it is, because p[1] is then the terminator.
        if (p[0] == L'\\' && p[1] == L'n') {
            out += L'\n';
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

// The defaults of the page being read.
struct PageDefaults {
    std::wstring align;
    std::wstring font;
    std::wstring width;
};

}  // namespace

void UIMENU::Load(const wchar_t* file)
{
    // A null file name becomes an empty name, so both loads and the fatal message below always
    // receive a valid string.
    const std::wstring given = file ? file : L"";
    CV_ASSERT(CvFileSys);
    uint8_t* data = nullptr;
    uint32_t length = 0;
    int missing = 1;
    // When the rules ask for language files, the localised name is tried first. A nonzero result
    // means the load failed, and the plain name is then tried.
    if (Rules.LanguageFile) {
        const std::wstring localised = UiLocalisedName(given, Language);
        missing = CvFileSys->LoadWholeFile(localised.c_str(), &data, &length);
    }
    if (missing) missing = CvFileSys->LoadWholeFile(given.c_str(), &data, &length);
    // The error names the plain file, even when the localised file was tried first.
    if (missing) CvFatalFileError(given.c_str());
    // The buffer frees the loaded data with delete[] when Load returns, so Build must not keep
    // pointers into the text.
    std::unique_ptr<uint8_t[]> buffer(data);
    Build(reinterpret_cast<const char*>(buffer.get()));
    CurrentPage = 0;
}

void UIMENU::Build(const char* text)
{
    // page is the page opened by the last PAGE tag. defaults is replaced at the same moment, so
    // both are null until the first PAGE and set together after it.
    UIPAGE* page = nullptr;
    std::unique_ptr<PageDefaults> defaults;
    // Each widget takes the running depth and the next one gets one more. A Z attribute moves the
    // count, and each PAGE resets it to 1.
    int32_t z = 1;
    char narrow[kLineMax + 1];
    std::wstring line;
    UIATTRLIST attrs;
    const char* cursor = text;
    while (CVINIREAD::ReadLine(narrow, kLineMax + 1, &cursor)) {
        line.clear();
        // Each byte is widened through unsigned char, so bytes 0x80–0xFF keep their values 128–255
        // instead of turning negative.
        for (const char* p = narrow; *p; ++p) line += static_cast<wchar_t>(static_cast<unsigned char>(*p));
        const int tag = UIParseTag(line.c_str(), attrs);
        // Buttons, check boxes, sliders and selections are not read yet: their
        // lines are skipped whole.
        if (tag == UITAG_NONE || tag == UITAG_BUTTON || tag == UITAG_CHECK || tag == UITAG_SLIDER ||
            tag == UITAG_SELECTION) {
            continue;
        }

        // Without its own FONT a widget uses the page's font, or null before any page exists.
        const wchar_t* font = UIGetAttr(attrs, L"FONT", defaults ? defaults->font.c_str() : nullptr);
        const std::wstring title = Unescape(UIGetAttr(attrs, L"TITLE", L""));
        const wchar_t* var = UIGetAttr(attrs, L"VAR", L"");
        const int32_t value = UIGetAttrInt(attrs, L"VALUE", 0);
        // Without X or Y the value is -1, which UIOBJECT::Layout treats as automatic placement.
        const int32_t x = UIGetAttrInt(attrs, L"X", -1);
        const int32_t y = UIGetAttrInt(attrs, L"Y", -1);
        // Z is read on every tag that gets this far, CONST lines included; a PAGE then resets it.
        z = UIGetAttrInt(attrs, L"Z", z);
        const wchar_t* objName = UIGetAttr(attrs, L"OBJNAME", nullptr);

        if (tag == UITAG_PAGE) {
            z = 1;
            // Each PAGE opens a new page, so later widgets go to it, and new defaults are created
            // for it; no default carries over from the previous page.
            page = new UIPAGE(this, UIGetAttr(attrs, L"NAME", L"unnamed"));
            page->SetBackground(UIGetAttr(attrs, L"IMG", nullptr));
            Pages.Add(page);
            defaults = std::make_unique<PageDefaults>();
            defaults->align = UIGetAttr(attrs, L"ALIGN", L"LEFT");
            defaults->font = UIGetAttr(attrs, L"FONT", L"font1");
            defaults->width = UIGetAttr(attrs, L"WIDTH", L"-1");
            continue;
        }
        // KEYFOCUS has no effect; an OPTION needs a selection, and none is read yet.
        if (tag == UITAG_KEYFOCUS || tag == UITAG_OPTION) continue;
        // Every attribute of a CONST line becomes one variable. A quoted value is stored as text,
        // an unquoted one is parsed as a number, and an attribute without a value keeps the
        // record's initial contents.
        if (tag == UITAG_CONST) {
            for (const UIATTR& attr : attrs) {
                auto* record = new UIMENUVAR;
                record->Name = attr.Name;
                if (attr.Value && attr.Quoted) {
                    record->IsString = 1;
                    record->Text = *attr.Value;
                } else if (attr.Value) {
                    record->Value = UIParseInt(attr.Value->c_str());
                }
                Vars.Add(record);
            }
            continue;
        }

        // A widget tag before any PAGE is fatal.
        if (!page) CV_FATAL(L"pPage != NULL", nullptr, nullptr);
        UIOBJECT* object = nullptr;
        switch (tag) {
        case UITAG_EMPTY:
            // The OBJNAME is passed on only when the rules enable names for empty widgets.
            object = page->AddEmpty(UIGetAttr(attrs, L"PAGE", L""), Rules.EmptyName ? objName : nullptr);
            break;
        case UITAG_RULER:
            // A ruler is always the fixed ruler.zbm picture, with no target, variable or name, and
            // base phase 0.
            object = page->AddBitmap(L"ruler.zbm", nullptr, nullptr, nullptr, nullptr, 0);
            break;
        case UITAG_TEXT:
            object = page->AddText(GetFont(font), title.c_str(), objName);
            break;
        case UITAG_SELECTLINE:
            object = page->AddSelectLine(GetFont(font), title.c_str(), value, GetVarPtr(var),
                                         UIGetAttr(attrs, L"IMG", L"ui\\ui_check.spr"));
            break;
        case UITAG_BITMAP: {
            const wchar_t* phase = UIGetAttr(attrs, L"PHASE", nullptr);
            object = page->AddBitmap(UIGetAttr(attrs, L"IMG", nullptr), UIGetAttr(attrs, L"SPR", nullptr),
                                     UIGetAttr(attrs, L"PAGE", nullptr), phase ? GetVarPtr(phase) : nullptr,
                                     objName, Rules.BasePhase ? UIGetAttrInt(attrs, L"BASEPHASE", 0) : 0);
            break;
        }
        default:
            // Any other tag is skipped, and none of the shared attributes below are applied.
            continue;
        }

        // HOTKEY is a bit set: 1 sets the first hot key, 2 the second and 3 both. A later widget
        // with the same bit replaces an earlier one.
        const int32_t hotKey = UIGetAttrInt(attrs, L"HOTKEY", 0);
        if (hotKey & 1) page->pHotKey1 = object;
        if (hotKey & 2) page->pHotKey2 = object;
        // Only an explicit KEYFOCUS of 0 removes the widget from key focus; any other value keeps
        // the default.
        if (UIGetAttrInt(attrs, L"KEYFOCUS", 1) == 0) object->KeyFocus = 0;
        // defaults is never null here, because a page exists and the two are always set together.
        object->Align = UIParseAlign(UIGetAttr(attrs, L"ALIGN", defaults->align.c_str()));
        object->NoHeight = UIGetAttrInt(attrs, L"NOHEIGHT", 0);
        // WIDTH goes through UIParseInt, so the page default string, such as "-1", and the
        // widget's own value are parsed the same way.
        object->Width = UIParseInt(UIGetAttr(attrs, L"WIDTH", defaults->width.c_str()));
        object->Height = UIGetAttrInt(attrs, L"HEIGHT", -1);
        object->X = x;
        object->Y = y;
        object->Z = z;
        // For example, Z=5 on one widget gives it 5, and the next widget gets 6 unless it names
        // its own Z.
        z = UiCut(int64_t{z} + 1);
    }
}

// Object templates: a section of a template file names the object's class (Class) and
// sets its properties; a section "Name:Base1,Base2" takes its object from its bases,
// left to right, and then sets its own keys. The first file in "$$Templates" order
// that holds a template wins.
#include "campaign/mission/zvmissionstate.h"

#include <cstring>

#include "base/libc/cverror.h"
#include "base/libc/cvtools.h"
#include "objects/zvobject.h"
#include "objects/zvproperties.h"

namespace {

// Limits of one outermost CreateObject: how deep bases may nest and how many
// templates it may visit, so that a file whose bases repeat each other level after
// level ends in a report instead of running for ever.
constexpr size_t kMaxNesting = 64;
constexpr int kMaxSteps = 1024;

// The part after the colon split at every comma; empty parts are kept.
std::vector<std::string> SplitBases(const char* text)
{
    std::vector<std::string> bases;
    for (const char* start = text;;) {
        const char* comma = std::strchr(start, ',');
        if (!comma) {
            bases.emplace_back(start);
            return bases;
        }
        bases.emplace_back(start, static_cast<size_t>(comma - start));
        start = comma + 1;
    }
}

}  // namespace

void ZVMissionState::LoadTemplates()
{
    if (!Templates.empty())
        return;
    CVINIGROUP* group = Mission.FindGroup("$$Templates");
    for (int b = 0; group && b < group->Blocks.Count(); ++b) {
        CVINIBLOCK* block = group->Blocks[b];
        for (int k = 0; k < block->Keys.Count(); ++k) {
            Templates.push_back(std::make_unique<CVINIREAD>());
            CVINIREAD& file = *Templates.back();
            DefineSymbols(file);
            // A file that does not load stays in the list, empty.
            if (const std::wstring name = CvWiden(block->Keys[k]->GetString(nullptr, 0)); !name.empty())
                file.Load(name.c_str());
        }
    }
}

ZVObject* ZVMissionState::CreateObject(const char* templateName, ZVObject* object)
{
    const std::string name = templateName ? templateName : "";
    if (!building_.empty())
        return Build(name, object);
    // The outermost call. A fatal report that returns through an exception (tests,
    // fuzzing) leaves nothing half built behind.
    steps_ = 0;
    newObject_ = nullptr;
    try {
        object = Build(name, object);
    } catch (...) {
        building_.clear();
        delete newObject_;
        newObject_ = nullptr;
        throw;
    }
    newObject_ = nullptr;
    return object;
}

ZVObject* ZVMissionState::Build(const std::string& name, ZVObject* object)
{
    for (size_t i = 0; i < building_.size(); ++i)
        if (building_[i] == name) {
            std::string chain;
            for (size_t j = i; j < building_.size(); ++j)
                chain += building_[j] + " -> ";
            chain += name;
            CV_FATAL(Policy.fatalExpression, "Template inherits from itself:", chain.c_str());
        }
    if (building_.size() >= kMaxNesting || ++steps_ > kMaxSteps)
        CV_FATAL(Policy.fatalExpression, "Template bases nest too deep:", name.c_str());

    for (const auto& file : Templates) {
        for (int g = 0; g < file->Groups.Count(); ++g) {
            const char* section = file->Groups[g]->Name;
            if (!section)
                continue;
            const char* colon = std::strchr(section, ':');
            if (colon && static_cast<size_t>(colon - section) == name.size() &&
                std::memcmp(section, name.data(), name.size()) == 0) {
                building_.push_back(name);
                for (const std::string& base : SplitBases(colon + 1))
                    object = Build(base, object);
                building_.pop_back();
                return ApplyTemplateKeys(file->Groups[g]->FindBlock(0), object);
            }
            if (name == section)
                return CreateFromClassKey(name.c_str(), object);
        }
    }
    CV_FATAL(Policy.fatalExpression, "Template Not Found", name.c_str());
}

ZVObject* ZVMissionState::CreateNewObject(const char* templateName)
{
    ZVObject* object = CreateObject(templateName, nullptr);
    if (!object)
        CV_FATAL(L"obj", "Can not bind template to CPP class, template:", templateName);
    return object;
}

ZVObject* ZVMissionState::CreateFromClassKey(const char* templateName, ZVObject* object)
{
    for (const auto& file : Templates) {
        if (!object) {
            const char* className = file->GetString(nullptr, "Class", templateName, 0, 0);
            if (!className)
                continue;
            object = CreateObjectOfClass(className);
            if (!object)
                CV_FATAL(L"obj", "Can not bind template to CPP class, template:", templateName);
            newObject_ = object;
        }
        if (CVINIBLOCK* section = file->FindBlock(templateName, 0)) {
            ApplyTemplateKeys(section, object);
            break;
        }
    }
    return object;
}

ZVObject* ZVMissionState::ApplyTemplateKeys(CVINIBLOCK* section, ZVObject* object)
{
    if (!section || !object)
        return object;
    for (int k = 0; k < section->Keys.Count(); ++k) {
        CVINIKEY* key = section->Keys[k];
        object->SetPropertyById(*key, ZvGetPropertyId(key->Name), pScene);
    }
    return object;
}

ZVObject* ZVMissionState::CreateObjectOfClass(const char* className)
{
    return Policy.createObjectOfClass ? Policy.createObjectOfClass(className, pScene) : nullptr;
}

// Shared by the template tests: a battle scene over a scratch folder holding a data
// set, one definition file of templates read from it, and templates applied to
// objects key by key in file order, as the mission builds its objects.
#pragma once

#include <gtest/gtest.h>

#include "base/tools/cviniread.h"
#include "objects/zvproperties.h"
#include "tests/objects/zvscenetest.h"
#include "tools/sampledata/sampledata.h"

namespace zvtest {

// Every key of the template's section of the file, in file order, as the mission
// applies them (the property ids as the current world names them).
inline void ApplyTemplate(CVINIREAD& file, ZVObject& o, const char* section, ZVScene* scene)
{
    CVINIBLOCK* block = file.FindBlock(section, 0);
    ASSERT_NE(block, nullptr) << section;
    for (int k = 0; k < block->Keys.Count(); ++k) {
        CVINIKEY* key = block->Keys[k];
        o.SetPropertyById(*key, ZvGetPropertyId(key->Name), scene);
    }
}

class TemplateFixture : public SceneFixture {
protected:
    // Writes the set and reads the file of templates from it.
    void LoadTemplates(const dmtools::DataSet& set, const char* file)
    {
        ASSERT_TRUE(dmtools::WriteDataSet(".", set));
        ASSERT_EQ(file_.LoadA(file), 1);
    }
    // Every key of the template's section, in file order.
    void Apply(ZVObject& o, const char* section) { ApplyTemplate(file_, o, section, battle_.get()); }
    CVINIREAD file_;
};

}  // namespace zvtest

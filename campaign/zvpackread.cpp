/*
 * Turns a pack file's [missions] and [messages] sections into mission and mail records, appended
 * to the caller's lists. A key too short to fill a record is skipped with a warning. The caller
 * passes an already loaded reader, and fileName appears only in warnings.
 */
#include "campaign/zvpackread.h"

#include "base/libc/cverror.h"
#include "base/libc/cvtools.h"
#include "base/tools/cviniread.h"

#include <cstdio>

namespace {

// "" is the fallback text passed to GetString for that value position.
std::string Text(CVINIKEY* key, int position) { return key->GetString("", position); }

void SkipKey(const char* fileName, const char* section, const char* key, const char* why)
{
    const std::wstring comment =
        CvWiden(std::string(fileName) + ": [" + section + "] " + key + " " + why + "; skipped");
    CV_WARNING(L"pack key", comment.c_str());
}

}  // namespace

void ZVPackReader::ReadMissions(CVINIREAD& reader, const char* fileName, ZVMissionList& list)
{
    const CVINIBLOCK* block = reader.FindBlock("missions", 0);
    if (!block) return;
    // The key count decides how many numbered keys are looked for. With keys mission1, mission2
    // and mission4 the count is 3, so mission3 is reported missing and mission4 is never read.
    const int count = block->Keys.Count();
    for (int i = 1; i <= count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "mission%d", i);
        CVINIKEY* key = block->FindKey(name);
        if (!key) {
            SkipKey(fileName, "missions", name, "is missing");
            continue;
        }
        if (key->Count() < 3) {
            SkipKey(fileName, "missions", name, "has fewer than 3 values");
            continue;
        }
        auto info = std::make_unique<ZVMissionInfo>();
        // Number is the loop index, so it keeps the key's own number even when earlier keys were
        // skipped.
        info->Number = i;
        info->Title = Text(key, 0);
        info->Description = Text(key, 1);
        info->MissionFile = Text(key, 2);
        list.push_back(std::move(info));
    }
}

void ZVPackReader::ReadMessages(CVINIREAD& reader, const char* fileName, ZVMailList& list)
{
    const CVINIGROUP* group = reader.FindGroup("messages");
    if (!group) return;
    // Every block of the group is read, in file order.
    for (int b = 0; b < group->Blocks.Count(); ++b) {
        const CVINIBLOCK* block = group->Blocks[b];
        for (int k = 0; k < block->Keys.Count(); ++k) {
            CVINIKEY* key = block->Keys[k];
            if (key->Count() < 5) {
                SkipKey(fileName, "messages", key->Name, "has fewer than 5 values");
                continue;
            }
            auto mail = std::make_unique<ZVMailMessage>();
            mail->Threshold = key->GetInt(0, 0);
            mail->Subject = Text(key, 1);
            mail->Column2 = Text(key, 2);
            mail->Column3 = Text(key, 3);
            mail->PageFile = Text(key, 4);
            list.push_back(std::move(mail));
        }
    }
}

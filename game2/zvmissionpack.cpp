/*
 * Sets the one pack's title and resource name from fixed values, then fills the missions and mails
 * from the pack file.
 */
#include "game2/zvmissionpack.h"

#include "base/tools/cviniread.h"

namespace game2 {

ZVMissionPack::ZVMissionPack(const wchar_t* /*name*/) : Title(ZV_PACK_TITLE), ResourceFileName(ZV_PACK_RESOURCES)
{
    CVINIREAD pack;
    // On a failed load, both lists stay empty.
    if (!pack.Load(ZV_PACK_FILE)) return;
    ZVPackReader::ReadMissions(pack, ZV_PACK_FILE_NAME, Missions);
    ZVPackReader::ReadMessages(pack, ZV_PACK_FILE_NAME, Messages);
}

ZVMissionPack::~ZVMissionPack()
{
    Messages.clear();
    SecondMissions.clear();
    Missions.clear();
}

}  // namespace game2

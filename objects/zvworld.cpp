/*
 * Tracks the current world in one file-scope pointer that each Scope sets and puts back when it
 * ends, so nested scopes unwind in order; with no world current, ZvCurrentRules gives the first
 * game's rules.
 */
#include "objects/zvworld.h"

namespace {

ZVWorld* gCurrentWorld = nullptr;

}  // namespace

ZVWorld::ZVWorld(std::unique_ptr<ZVObjectRules> rules) : rules_(std::move(rules)) {}

ZVWorld::~ZVWorld() = default;

ZVWorld* ZVWorld::Current()
{
    return gCurrentWorld;
}

ZVWorld::Scope::Scope(ZVWorld& world) : table_(world.objects_), outer_(gCurrentWorld)
{
    gCurrentWorld = &world;
}

ZVWorld::Scope::~Scope()
{
    gCurrentWorld = outer_;
}

ZVObjectRules& ZvCurrentRules()
{
    return gCurrentWorld ? gCurrentWorld->Rules() : ZvFirstGameRules();
}

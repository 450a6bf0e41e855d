// A running game's world: the live-object table its objects register in and the
// object rules (zvobjectrules.h) they follow, carried side by side. While a world is
// current (ZVWorld::Scope, which also makes its table the current one), every game
// object made takes both; an object made outside any world follows the first game's
// rules in whatever table is current.
#pragma once

#include <memory>

#include "objects/zvobjectrules.h"
#include "plugins/script/vobjecttable.h"

class ZVWorld {
public:
    // A world of its own table under these rules (null: the first game's).
    explicit ZVWorld(std::unique_ptr<ZVObjectRules> rules);
    ~ZVWorld();
    ZVWorld(const ZVWorld&) = delete;
    ZVWorld& operator=(const ZVWorld&) = delete;

    VObjectTable& Objects() { return objects_; }
    ZVObjectRules& Rules() const { return rules_ ? *rules_ : ZvFirstGameRules(); }

    // The world installed for the code that runs now, or null.
    static ZVWorld* Current();

    // Installs the world and its table for its lifetime; scopes nest as the table's do.
    class Scope {
    public:
        explicit Scope(ZVWorld& world);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        VObjectTable::Scope table_;
        ZVWorld* outer_;
    };

private:
    // The rules are declared first so that they outlive the table's objects' detaching.
    std::unique_ptr<ZVObjectRules> rules_;
    VObjectTable objects_;
};

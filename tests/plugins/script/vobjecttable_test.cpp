// Handles bound to the table that issued them, and scopes that end in the order
// they began.
#include "plugins/script/vobjecttable.h"
#include "plugins/script/vvalue.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr VRes kSlotMask = (1u << 20) - 1;

struct Ship : VObject {};

TEST(ObjectTableBinding, OneSlotInTwoTablesGivesTwoHandles)
{
    VObjectTable game, dock;
    std::unique_ptr<Ship> inGame, inDock;
    {
        VObjectTable::Scope scope(game);
        inGame = std::make_unique<Ship>();
    }
    {
        VObjectTable::Scope scope(dock);
        inDock = std::make_unique<Ship>();
    }
    // Both objects sit in the first slot of their tables ...
    EXPECT_EQ(inGame->Handle() & kSlotMask, 1u);
    EXPECT_EQ(inDock->Handle() & kSlotMask, 1u);
    // ... and still their handles differ, each resolving only in its own table.
    EXPECT_NE(inGame->Handle(), inDock->Handle());
    EXPECT_NE(game.Seed(), dock.Seed());
    EXPECT_EQ(game.Resolve(inGame->Handle()), inGame.get());
    EXPECT_EQ(dock.Resolve(inDock->Handle()), inDock.get());
    EXPECT_EQ(game.Resolve(inDock->Handle()), nullptr);
    EXPECT_EQ(dock.Resolve(inGame->Handle()), nullptr);
}

TEST(ObjectTableBinding, AHandleResolvedUnderTheWrongTableReadsNull)
{
    // Tables made one after another, each with an object in every one of its first
    // slots: no handle of one table names an object of another.
    constexpr int kTables = 6, kObjects = 40;
    std::unique_ptr<VObjectTable> tables[kTables];
    std::vector<std::unique_ptr<Ship>> ships[kTables];
    for (int t = 0; t < kTables; ++t) {
        tables[t] = std::make_unique<VObjectTable>();
        VObjectTable::Scope scope(*tables[t]);
        for (int i = 0; i < kObjects; ++i) ships[t].push_back(std::make_unique<Ship>());
        // Some come and go, so the generations of a few slots move on.
        for (int i = 0; i < kObjects; i += 3) ships[t][i] = std::make_unique<Ship>();
    }
    for (int current = 0; current < kTables; ++current) {
        VObjectTable::Scope scope(*tables[current]);
        for (int t = 0; t < kTables; ++t)
            for (const auto& ship : ships[t]) {
                Ship* expected = t == current ? ship.get() : nullptr;
                EXPECT_EQ(VResolve<Ship>(ship->Handle()), expected) << "table " << t << " under " << current;
            }
    }
}

TEST(ObjectTableBinding, ScopesNestAndEachBringsBackTheOneBefore)
{
    VObjectTable game, dock, flight;
    EXPECT_EQ(VObjectTable::Current(), nullptr);
    {
        VObjectTable::Scope a(game);
        {
            VObjectTable::Scope b(dock);
            {
                VObjectTable::Scope c(flight);
                EXPECT_EQ(VObjectTable::Current(), &flight);
                VObjectTable::Scope again(game);  // a table may be installed twice
                EXPECT_EQ(VObjectTable::Current(), &game);
            }
            EXPECT_EQ(VObjectTable::Current(), &dock);
        }
        EXPECT_EQ(VObjectTable::Current(), &game);
        auto late = std::make_unique<VObjectTable::Scope>(flight);
        EXPECT_EQ(VObjectTable::Current(), &flight);
        late.reset();
        EXPECT_EQ(VObjectTable::Current(), &game);
    }
    EXPECT_EQ(VObjectTable::Current(), nullptr);
}

TEST(ObjectTableBinding, AGamesTableMayEndWhileLaterScopesAreOpen)
{
    VObjectTable first, second, dock;
    auto oldGame = std::make_unique<VObjectTable::Base>(first);
    std::unique_ptr<VObjectTable::Base> newGame;
    EXPECT_EQ(VObjectTable::Current(), &first);
    {
        VObjectTable::Scope scope(dock);
        EXPECT_EQ(VObjectTable::Current(), &dock);
        // A new game made before the old one is gone.
        newGame = std::make_unique<VObjectTable::Base>(second);
        EXPECT_EQ(VObjectTable::Current(), &second);
        oldGame.reset();
        EXPECT_EQ(VObjectTable::Current(), &second) << "the old game's end leaves the new one's table";
    }
    EXPECT_EQ(VObjectTable::Current(), &second) << "the dock's scope ended around the new game's";
    newGame.reset();
    EXPECT_EQ(VObjectTable::Current(), nullptr);
    auto gone = std::make_unique<VObjectTable>();
    VObjectTable::Base base(*gone);
    gone.reset();
    EXPECT_EQ(VObjectTable::Current(), nullptr);
}

TEST(ObjectTableBindingDeathTest, AScopeEndingBeforeALaterOneIsFatal)
{
    const auto endOutOfOrder = [] {
        VObjectTable game;
        VObjectTable flight;
        auto outer = std::make_unique<VObjectTable::Scope>(game);
        auto inner = std::make_unique<VObjectTable::Scope>(flight);
        outer.reset();  // the flight's scope is still open
    };
    EXPECT_DEATH(endOutOfOrder(), "");
}

TEST(ObjectTableBinding, AScriptResourceOfAFinishedFlightReadsNullInTheNext)
{
    // The first flight: the script keeps a resource value of one of its ships.
    auto flight = std::make_unique<VObjectTable>();
    VValue kept;
    {
        VObjectTable::Scope scope(*flight);
        Ship ship;
        kept = VValue::Resource(ship.Handle());
        EXPECT_TRUE(ValueResourceTruth(kept.res));
    }
    flight.reset();
    // The next flight: its first ship takes the same slot of a new table.
    flight = std::make_unique<VObjectTable>();
    VObjectTable::Scope scope(*flight);
    Ship next;
    EXPECT_EQ(next.Handle() & kSlotMask, kept.res & kSlotMask);
    EXPECT_EQ(VResolve<Ship>(kept.res), nullptr);
    EXPECT_FALSE(ValueResourceTruth(kept.res));
    VValue asLong = kept;
    ASSERT_TRUE(ValueConvert(asLong, VT_LONG));
    EXPECT_EQ(VResolve<Ship>(static_cast<VRes>(asLong.l)), nullptr);
    EXPECT_EQ(VResolve<Ship>(next.Handle()), &next);
}

}  // namespace

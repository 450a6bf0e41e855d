// The parts each campaign mission of the second game adds to its shared script, and the
// survival flight's script.
#include "tools/sampledata/campaign2asm.h"

#include "tools/sampledata/campaign.h"
#include "tools/sampledata/survival2.h"

namespace dmtools::g2script {

// Each Asm field collects instruction text. init runs from cb_Begin a frame after Init, ready from
// cb_JumpReady, and far from the jump-arrival function. globals and functions are appended as
// whole lines. Any m outside 1 to 16 gets only the common opening. The same callback name can
// appear in several missions, such as cb_MaulDown and cb_End, because each mission becomes its own
// script.
Parts MissionParts(int m)
{
    using K = Game2ScriptText;
    Parts p;
    Asm& init = p.init;
    std::string& f = p.functions;
    // Both helpers record the text under mission m through Note and hand it back, so it is noted
    // exactly where it is pushed.
    auto radio = [m](const std::string& t) { return Note(K::Radio, m, t); };
    auto top = [m](const std::string& face, const std::string& t) { return Note(K::Top, m, t, face); };
    // Every mission: its fog colours, its title line (centred across, at y 160: below the
    // radio's lines and the top message, above the crosshair), the level's number.
    init.Long(0).Call("SetFogColor2");
    // Recorded as a Line text, so FindGame2ScriptText can find the title under mission m.
    init.Text(Note(K::Line, m, "MISSION " + std::to_string(m))).Long(80).Long(-1).Long(160).Call("WriteText");
    init.Long(m).Call("LevelCallBack");
    switch (m) {
    case 1:
        init.Text("calm").Call("SetMusic");
        // Spoken (sounds/speech/message2.wav), so every flight of the first mission plays the same sound.
        init.Top("0", top("0", "Kara: Welcome out @. Hold the scouts off the convoy."), "message2");
        // The pick-up is registered by object name, so cb_Orb fires for an object called "Heal
        // orb", and its handler takes the two resources listed in its head.
        init.Text("Heal orb").Text("cb_Orb").Call("RegisterObjPickedUp");
        f += Func("cb_Orb long (resource orb, resource by)", Asm().Radio(radio("Shield mended.")).End());
        break;
    case 2:
        // The four floats are pushed in the order the api line declares them: 0, 0, 100 and then
        // 30, followed by the callback name.
        init.Float(0).Float(0).Float(100).Float(30).Text("cb_Relay").Call("RegisterPositionReached");
        // Timers count in frames: 20 × kSecond = 600.
        init.Timer(20 * kSecond, "cb_Range");
        f += Func("cb_Relay long ()", Asm().Radio(radio("You reached the relay.")).End());
        // Pushes the distance and then 3840 (60 × kTargetUnit). The radio line runs only when gt
        // holds, meaning the target is more than 60 units away; otherwise jf jumps to "near".
        f += Func("cb_Range long ()", Asm()
                                           .Call("GetTargetDistance")
                                           .Long(60 * kTargetUnit)
                                           .L("gt")
                                           .L("jf near")
                                           .Radio(radio("Your target is out of reach. Close in."))
                                           .Label("near")
                                           .End());
        break;
    case 3:
        init.Long(90).Long(70).Long(40).Long(30).Long(20).Long(10).Call("SetFogColor");
        init.Text("cb_Seen").Call("RegisterPlayerUnHide");
        // Finds an object that the mission's scene must already hold, then uses the made slot to
        // rotate it.
        init.Find("Rock 1", "made").L("load made").Float(0).Float(2).Float(1).Call("SetRotation");
        f += Func("cb_Seen long ()",
                  Asm().Top("2", top("2", "Rook: They have seen you. The scouts break cover.")).End());
        break;
    case 4:
        init.Long(2).Text("seeker").Long(4).Call("AddWeapon");
        init.Radio(radio("Four seekers loaded. Change to them for the strikers."));
        // 40 × 30 = 1200 frames after the start.
        init.Timer(40 * kSecond, "cb_Ammo");
        // When IsPlayerNeedAmmo answers zero, jf jumps to "some" and one seeker is duplicated.
        // Otherwise the weapons are reset. The End before the label returns, so the two branches
        // never both run.
        f += Func("cb_Ammo long ()", Asm()
                                          .Find(kPlayer, "ship")
                                          .L("load ship")
                                          .Call("IsPlayerNeedAmmo")
                                          .L("jf some")
                                          .L("load ship")
                                          .Call("ResetWeapons")
                                          .Radio(radio("Your racks are empty. Ammunition refilled."))
                                          .End()
                                          .Label("some")
                                          .L("load ship")
                                          .Call("DuplicateShipAmmo")
                                          .Radio(radio("One more seeker in the rack."))
                                          .End());
        break;
    case 5:
        // The bay is switched with a second value of 0 here, and cb_Clear switches it back with 1
        // after 30 × 30 = 900 frames.
        init.Long(1).Long(0).Call("SetWeaponBay");
        init.Radio(radio("Mine static jams a weapon bay."));
        init.Timer(30 * kSecond, "cb_Clear");
        f += Func("cb_Clear long ()",
                  Asm().Long(1).Long(1).Call("SetWeaponBay").Radio(radio("The jammed bay is clear again.")).End());
        break;
    case 6:
        // Vesk flies ahead to a heal orb and calls it out; Arlo calls out when hit.
        init.Make("Heal", "Heal orb", -10, 0, 70).L("load made").Set("ship");
        init.Find("Vesk", "made").L("load made").Text("TargetObj").L("load ship").Call("SetProperty");
        init.Prop("made", "AIStatus", kFlyToTarget);
        init.Text("Vesk").Text("cb_Vesk").Call("RegisterShipArrived");
        // RegisterShipAttacked takes the ship's resource rather than its name, so the ship is
        // found first.
        init.Find("Arlo", "made").L("load made").Text("cb_ArloHit").Call("RegisterShipAttacked");
        f += Func("cb_Vesk long (resource who)", Asm().Radio(radio("Vesk marks a heal orb ahead. Fly into it.")).End());
        // The hit callbacks of missions 6, 8 and 10 each end by registering their ship again with
        // an empty callback text.
        f += Func("cb_ArloHit long (resource by)", Asm()
                                                        .Radio(radio("Arlo is under fire."))
                                                        .Find("Arlo", "made")
                                                        .L("load made")
                                                        .Text("")
                                                        .Call("RegisterShipAttacked")
                                                        .End());
        break;
    case 7:
        // The same path is the key Game2CampaignData writes the ember bitmap under.
        init.Text(kGame2EmberTunnel).Call("ChangeTunnelTexture");
        p.ready.Call("SetWarpColors");
        // The far part runs inside the arrival function, so the warp colours set in ready last
        // through the jump.
        p.far.Call("EndWarpColors").Long(255).Long(255).Long(255).Long(32).Long(1).Call("SetFadeLayer");
        break;
    case 8:
        // A pirate fighter with two blinking wing lights (missions/templates2.ini) ahead of
        // the arrival.
        init.Make("Blinker", "Blinker", 10, 3, 50);
        init.Find("Maul", "made").L("load made").Text("cb_MaulHit").Call("RegisterShipAttacked");
        init.Text("Maul").Text("cb_MaulDown").Call("RegisterShipDestroyed");
        init.Timer(30 * kSecond, "cb_Music");
        f += Func("cb_MaulHit long (resource by)", Asm()
                                                        .Top("0", top("0", "Kara: Hits on the Maul. Keep at it @."))
                                                        .Find("Maul", "made")
                                                        .L("load made")
                                                        .Text("")
                                                        .Call("RegisterShipAttacked")
                                                        .End());
        // Win stores 1 in won and returns 1, so destroying the Maul ends mission 8 at once.
        f += Func("cb_MaulDown long (resource who, long how)",
                  Asm().Radio(radio("The Maul is down.")).Win());
        // The music change comes 30 × 30 = 900 frames in, to the same song file Game2CampaignData
        // writes.
        f += Func("cb_Music long ()", Asm().Call("StopMusic").Text(kGame2BattleSong).Long(200).Call("PlayMusic").End());
        break;
    case 9:
        // A courier that crosses the path: the ion laser stops it.
        init.Long(9).Call("Seed");
        init.Text("Striker").Text("Courier").Call("CreateObject").Set("made");
        // x is (Rand() mod 40) − 20, cast to float, with y 0 and z 150. A Rand of 57 gives 17 − 20
        // = −3, and any non-negative Rand lands between −20 and 19.
        init.L("load made").Call("Rand").Long(40).L("mod").Long(20).L("sub").L("cast float").Float(0).Float(150)
            .Call("SetPosition");
        init.L("load made").Float(1).Float(0).Float(0).Float(0).Float(1).Float(0).Call("SetMatrix");
        // The disable is registered by name, and the callback only reports it; won is never set in
        // this mission.
        init.Text("Courier").Text("cb_Courier").Call("RegisterShipDisabled");
        init.Radio(radio("A pirate courier crosses the ring. Disable it with the ion laser."));
        f += Func("cb_Courier long (resource who)",
                  Asm().Top("2", top("2", "Dock Master: The courier is disabled. Our salvage team is on its way.")).End());
        break;
    case 10:
        init.Find("Leader", "made").L("load made").Text("cb_LeaderHit").Call("RegisterShipAttacked");
        init.Text("Leader").Text("cb_LeaderDown").Call("RegisterShipDestroyed");
        // 10 × 30 = 300 frames after the start, once.
        init.Timer(10 * kSecond, "cb_Behind");
        f += Func("cb_LeaderHit long (resource by)", Asm()
                                                          .Radio(radio("The leader is hit."))
                                                          .Find("Leader", "made")
                                                          .L("load made")
                                                          .Text("")
                                                          .Call("RegisterShipAttacked")
                                                          .End());
        // Sets won but returns 0. The flight ends 90 frames later, when cb_End's Win returns 1,
        // which leaves the top message time on screen.
        f += Func("cb_LeaderDown long (resource who, long how)",
                  Asm().Top("1", top("1", "Brand: The leader is down. Well flown @.")).Long(1).Set("won").Timer(90, "cb_End").End());
        f += Func("cb_End long ()", Asm().Win());
        // Compares the leader's Position component at index 2 with 150. The radio line runs only
        // when that component is greater; otherwise jf jumps to "close".
        f += Func("cb_Behind long ()", Asm()
                                            .Find("Leader", "made")
                                            .L("load made")
                                            .Text("Position")
                                            .Long(2)
                                            .Call("GetAdvProperty")
                                            .Float(150)
                                            .L("gt")
                                            .L("jf close")
                                            .Radio(radio("The leader hangs back behind his guard."))
                                            .Label("close")
                                            .End());
        break;
    case 11:
        // Pushes the difficulty and then 2. When lt fails, meaning difficulty 2 or higher, jf
        // skips the spare orb.
        init.Call("GetDifficulty").Long(2).L("lt").L("jf hard");
        init.Make("Heal", "Spare orb", 10, 0, 40).Radio(radio("A spare heal orb floats by the convoy."));
        init.Label("hard");
        init.Text("pirates").Text("cb_Down").Call("RegisterGroupMemberDestroyed");
        p.globals += "global long kills\n";
        // kills counts each destroyed pirate. On exactly the fifth, the message shows and cb_Down
        // is unregistered, so later kills are not counted. On the fourth, 4 eq 5 fails and jf
        // jumps to "more".
        f += Func("cb_Down long (resource who, long how)", Asm()
                                                               .L("inc kills")
                                                               .L("load kills")
                                                               .Long(5)
                                                               .L("eq")
                                                               .L("jf more")
                                                               .Top("0", top("0", "Kara: Five raiders down. The convoy breathes again."))
                                                               .Text("cb_Down")
                                                               .Call("UnRegisterEvent")
                                                               .Label("more")
                                                               .End());
        break;
    case 12:
        init.Text(kGame2EmberTunnel).Call("ChangeTunnelTexture");
        // The Maul is registered only on the far side, after DeleteAllObject has run there.
        p.far.Call("DeleteAllObject").Long(1).Call("SetFogColor2");
        p.far.Text("Maul").Text("cb_MaulDown").Call("RegisterShipDestroyed");
        p.far.Radio(radio("Their home reach. Destroy the Maul and we are done here."));
        f += Func("cb_MaulDown long (resource who, long how)", Asm().Radio(radio("The Maul is down.")).Win());
        break;
    case 13:
        // Both ends are only announced. Neither callback sets won, and both return 0.
        init.Text("Anvil").Text("cb_AnvilDown").Call("RegisterShipDestroyed");
        init.Text("Maul").Text("cb_MaulDown").Call("RegisterShipDestroyed");
        f += Func("cb_AnvilDown long (resource who, long how)",
                  Asm().Top("0", top("0", "Kara: Anvil is down. The gate is half open.")).End());
        f += Func("cb_MaulDown long (resource who, long how)",
                  Asm().Top("0", top("0", "Kara: The Maul is down.")).End());
        break;
    case 14:
        // Putting both orbs in the Supplies group lets the group pick-up event and
        // GetObjectByGroup below see them.
        for (const char* orb : {"Heal orb 1", "Heal orb 2"})
            init.Find(orb, "made").L("load made").Text("Group").Text(kGame2SuppliesGroup).Call("SetProperty");
        init.Text(kGame2SuppliesGroup).Text("cb_Supply").Call("RegisterGroupMemberPickedUp");
        init.Timer(45 * kSecond, "cb_Shield");
        p.globals += "global long taken\n";
        // taken reaches 2 only on the second pick-up; the first jumps past the top message.
        f += Func("cb_Supply long (resource orb, resource by)", Asm()
                                                                    .Long(1)
                                                                    .Text(Note(K::Package, m, "SHIELD MENDED"))
                                                                    .Call("SetPackageIcon")
                                                                    .Text("sfx/ion.wav")
                                                                    .Long(200)
                                                                    .Call("PlaySound")
                                                                    // The last orb spent: the Dock Master's word
                                                                    // takes the top of the screen from the notice.
                                                                    .L("inc taken")
                                                                    .L("load taken")
                                                                    .Long(2)
                                                                    .L("eq")
                                                                    .L("jf more")
                                                                    .Top("2", top("2", "Dock Master: That was the last heal orb out here."))
                                                                    .Label("more")
                                                                    .End());
        // Runs once, 45 × 30 = 1350 frames in. When no Supplies object is left, made tests false
        // and jf skips the rest. Otherwise the radio line runs only while the shield is below 25.
        f += Func("cb_Shield long ()", Asm()
                                           .Text(kGame2SuppliesGroup)
                                           .Call("GetObjectByGroup")
                                           .Set("made")
                                           .L("load made")
                                           .L("jf none")
                                           .Find(kPlayer, "ship")
                                           .L("load ship")
                                           .Text("Shield")
                                           .Call("GetProperty")
                                           .Long(25)
                                           .L("lt")
                                           .L("jf none")
                                           .Radio(radio("Shield low. Fly into a heal orb."))
                                           .Label("none")
                                           .End());
        break;
    case 15:
        // PressJump gets a value 30 below kCampaignAutoJump.
        p.ready.Call("SetWarpColors").Call("StopMusic").Long(kCampaignAutoJump - 30).Call("PressJump");
        p.far.Call("EndWarpColors").Text(kGame2BattleSong).Long(200).Call("PlayMusic");
        p.far.Long(255).Long(160).Long(60).Long(32).Long(1).Call("SetFadeLayer");
        p.far.Text("Leader").Text("cb_LeaderDown").Call("RegisterShipDestroyed").Timer(20 * kSecond, "cb_Near");
        f += Func("cb_LeaderDown long (resource who, long how)",
                  Asm().Top("1", top("1", "Brand: The leader is down. The hideout is ours @.")).Long(1).Set("won").Timer(90, "cb_End").End());
        f += Func("cb_End long ()", Asm().Win());
        // Both lookups run first. A missing leader jumps to "far" before GetDistance is called.
        // The radio line runs only when the distance is below 80 × kUnit = 5,242,880 in 16.16.
        f += Func("cb_Near long ()", Asm()
                                          .Find("Leader", "made")
                                          .Find(kPlayer, "ship")
                                          .L("load made")
                                          .L("jf far")
                                          .L("load made")
                                          .L("load ship")
                                          .Call("GetDistance")
                                          .Long(80 * kUnit)
                                          .L("lt")
                                          .L("jf far")
                                          .Radio(radio("The leader is close. Take him."))
                                          .Label("far")
                                          .End());
        break;
    case 16: {
        // The fleet arrives from hyperspace in a ring about a rally orb ahead of the
        // player and flies to it; its flagship there ends the flight.
        init.Timer(80 * kSecond, "cb_Fleet");
        p.globals += "global float ahead\nglobal resource rally\nglobal long fleetIn\n";
        Asm fleet;
        // ahead is the player's Position component at index 2 plus 60. The rally orb and all three
        // ships share that as their third coordinate.
        fleet.Find(kPlayer, "ship").L("load ship").Text("Position").Long(2).Call("GetAdvProperty").Float(60).L("add")
            .Set("ahead");
        fleet.Text("Heal").Text("Rally orb").Call("CreateObject").Set("rally");
        fleet.L("load rally").Float(0).Float(0).L("load ahead").Call("SetPosition");
        const char* names[3] = {"Brand", "Corsa", "Idris"};
        for (int i = 0; i < 3; ++i) {
            fleet.Text("Wingman").Text(names[i]).Call("CreateObject").Set("made");
            // Each ship gets Cos and Sin of i × 1365, that is 0, 1365 and 2730, each scaled by 24,
            // for its first two coordinates.
            fleet.L("load made").Long(i * 1365).Call("Cos").Float(24).L("mul").Long(i * 1365).Call("Sin").Float(24)
                .L("mul").L("load ahead").Call("SetPosition");
            fleet.L("load made").Float(0).Float(0).Float(1).Float(0).Float(1).Float(0).Call("SetMatrix");
            fleet.Prop("made", "AIStatus", kFromHyperspace);
            fleet.L("load made").Text("TargetObj").L("load rally").Call("SetProperty");
            fleet.Prop("made", "NextAIState", kFlyToTarget);
        }
        // Only Brand's arrival is registered, so cb_FleetIn follows the flagship alone.
        fleet.Text("Brand").Text("cb_FleetIn").Call("RegisterShipArrived");
        fleet.Radio(radio("Jump flashes ahead. The fleet is coming in.")).End();
        f += Func("cb_Fleet long ()", fleet);
        // fleetIn guards the callback. When it is already 1, jf does not jump and the first End
        // returns at once, so the pause, refill and win happen only on the first arrival. A
        // missing leader skips the JumpDir and AIStatus steps. won is set either way, and cb_End
        // ends the flight 150 frames later.
        f += Func("cb_FleetIn long (resource who)", Asm()
                                                        .L("load fleetIn")
                                                        .L("jf first")
                                                        .End()
                                                        .Label("first")
                                                        .Long(1)
                                                        .Set("fleetIn")
                                                        .Long(15)
                                                        .Call("PauseGame")
                                                        .Top("1", top("1", "Brand: The fleet is here. Well flown @."))
                                                        .Find(kPlayer, "ship")
                                                        .L("load ship")
                                                        .Call("ResetStatus")
                                                        .Radio(radio("The fleet tops up your shield and racks."))
                                                        .Find("Leader", "made")
                                                        .L("load made")
                                                        .L("jf gone")
                                                        .L("load made")
                                                        .Text("JumpDir")
                                                        .Float(0)
                                                        .Float(0)
                                                        .Float(1)
                                                        .Call("SetVector")
                                                        .Prop("made", "AIStatus", kToHyperspace)
                                                        .Radio(radio("The leader runs for the jump."))
                                                        .Label("gone")
                                                        .Long(1)
                                                        .Set("won")
                                                        .Timer(150, "cb_End")
                                                        .End());
        f += Func("cb_End long ()", Asm().Win());
        break;
    }
    default: break;
    }
    return p;
}

// Writes the whole survival script itself, with its four globals. Its texts are noted under
// mission 0.
std::string SurvivalBody()
{
    using K = Game2ScriptText;
    auto radio = [](const std::string& t) { return Note(K::Radio, 0, t); };
    // raider.s is pasted as text once per raider. Each copy creates another object named "Raider"
    // and leaves it in made.
    Asm raider;  // a raider at a random place ahead
    raider.Text("Raider").Text("Raider").Call("CreateObject").Set("made");
    // The three coordinates come from Rand2 over −60 to 60, −30 to 30 and 240 to 360, each cast to
    // float.
    raider.L("load made").Long(-60).Long(60).Call("Rand2").L("cast float").Long(-30).Long(30).Call("Rand2")
        .L("cast float").Long(240).Long(360).Call("Rand2").L("cast float").Call("SetPosition");
    Asm init;
    init.Text("space").Call("LoadBackground");
    // The generator is seeded with whatever GetResolution answers.
    init.Call("GetResolution").Call("Seed");
    init.Timer(1, "cb_Begin");
    init.Text("Survival flight started").Call("Log");
    init.Text("pirates").Text("cb_Down").Call("RegisterGroupMemberDestroyed");
    init.Text(kGame2SuppliesGroup).Text("cb_Supply").Call("RegisterGroupMemberPickedUp");
    init.Text("Nova orb").Text("cb_Nova").Call("RegisterObjPickedUp");
    init.s += raider.s + raider.s;
    // Init ends with its own ret and no value, matching its void head.
    init.Timer(kSurvivalWaveFrames, "cb_Wave").L("ret");
    // The overlay the lines are shown on is built after the start.
    Asm begin;
    // GetPlayerName's string is the first argument of WriteText. The noted title goes below it at
    // 240 through WriteText2.
    begin.Call("GetPlayerName").Long(100).Long(-1).Long(200).Call("WriteText");
    begin.Text(Note(K::Line, 0, "SURVIVE THE WAVES")).Long(100).Long(-1).Long(240).Call("WriteText2").End();
    Asm wave;
    // waves counts from the first cb_Wave, and each wave adds three raiders.
    wave.L("inc waves").Radio(radio("Another wave of raiders."));
    wave.s += raider.s + raider.s + raider.s;
    // Supplies: an ammunition crate when the racks are empty and none floats, a nova orb every third wave.
    wave.Find(kPlayer, "ship").L("load ship").Call("IsPlayerNeedAmmo").L("jf stocked");
    // When a Supplies object still floats, jmp skips the crate. Only an empty group falls through
    // jf to "crate".
    wave.Text(kGame2SuppliesGroup).Call("GetObjectByGroup").Set("made").L("load made").L("jf crate").L("jmp stocked");
    // The crate uses the Heal template but joins Supplies, so picking it up fires cb_Supply and
    // later waves see it.
    wave.Label("crate").Make("Heal", "Ammo crate", 0, -6, 60);
    wave.L("load made").Text("Group").Text(kGame2SuppliesGroup).Call("SetProperty");
    wave.Radio(radio("An ammunition crate ahead. Fly into it."));
    // A nova orb appears when waves mod 3 is 0. Wave 3 gives 0, so jf jumps to "nova". Wave 4
    // gives 1, so jmp goes to "done".
    wave.Label("stocked").L("load waves").Long(3).L("mod").L("jf nova").L("jmp done");
    wave.Label("nova").Make("Heal", "Nova orb", 8, 6, 70).Radio(radio("A nova orb ahead. Fly into it to clear the field."));
    // Each wave registers the next one, so the timer keeps running with no other trigger.
    wave.Label("done").Timer(kSurvivalWaveFrames, "cb_Wave").End();
    Asm down;
    // Each raider adds 100 points. Every fifth kill falls through jf to "life": kills 10 gives 10
    // mod 5 = 0 and a life, while kills 7 gives 2 and returns.
    down.Long(kGame2RaiderPoints).Call("AddScore").L("inc kills").L("load kills").Long(kGame2KillsForLife).L("mod");
    down.L("jf life").End();
    down.Label("life").Long(1).Call("AddLife");
    down.Text(Note(K::Line, 0, "EXTRA LIFE")).Long(60).Long(-1).Long(240).Call("WriteText2");
    down.Text("sfx/laser.wav").Long(255).Call("PlaySound").End();
    Asm supply;
    // Any pick-up from the Supplies group resets the weapons and then duplicates the ammunition,
    // whatever was picked up.
    supply.Find(kPlayer, "ship").L("load ship").Call("ResetWeapons").L("load ship").Call("DuplicateShipAmmo");
    supply.Long(2).Text(Note(K::Package, 0, "AMMO")).Call("SetPackageIcon").End();
    Asm nova;
    // The pirates group is destroyed with the value 1, then the NOVA icon is set and the fade
    // layer applied.
    nova.Text("pirates").Long(1).Call("DestroyAllGroupMember");
    nova.Long(9).Text(Note(K::Package, 0, "NOVA")).Call("SetPackageIcon");
    nova.Long(255).Long(255).Long(255).Long(32).Long(2).Call("SetFadeLayer").End();
    // Done_GetText always answers the same noted-free text. Done_GetStatus hands back its lost
    // argument unchanged. Both are written as raw assembler in the form Asm produces.
    std::string body = "global resource made\nglobal resource ship\nglobal long waves\nglobal long kills\n" +
                       Func("Init void ()", init) + Func("cb_Begin long ()", begin) + Func("cb_Wave long ()", wave) +
                       Func("cb_Down long (resource who, long how)", down) +
                       Func("cb_Supply long (resource what, resource by)", supply) +
                       Func("cb_Nova long (resource what, resource by)", nova) +
                       "func Done_GetText string (long lost)\n"
                       "    push.text \"The raiders got you.\"\n    ret\nend\n"
                       "func Done_GetStatus long (long lost)\n"
                       "    load lost\n    ret\nend\n";
    return body;
}

}  // namespace dmtools::g2script

// The assembler text the second game's mission scripts are written in (campaign2.*):
// instructions one a line, the texts they show noted as they are written, and the
// parts a mission adds to the shared campaign script.
#pragma once

#include "tools/sampledata/campaign2.h"

#include <string>

namespace dmtools::g2script {

constexpr int kSecond = 30;
constexpr int kUnit = 65536;  // GetDistance answers 16.16
// GetTargetDistance answers the distance in 16.16 shifted right by 10: 64 a unit.
constexpr int kTargetUnit = 64;
constexpr const char* kPlayer = "ThePlayer";

inline std::string Quote(const std::string& text) { return "\"" + text + "\""; }
inline std::string Real(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// Lines of assembler, one instruction each.
struct Asm {
    std::string s;
    Asm& L(const std::string& line)
    {
        s += "    " + line + "\n";
        return *this;
    }
    Asm& Text(const std::string& t) { return L("push.text " + Quote(t)); }
    Asm& Long(long v) { return L("push.long " + std::to_string(v)); }
    Asm& Float(double v) { return L("push.float " + Real(v)); }
    Asm& Call(const std::string& f) { return L("call " + f); }
    Asm& Label(const std::string& l)
    {
        s += l + ":\n";
        return *this;
    }
    // Stores the value on the stack in a variable and takes it off.
    Asm& Set(const std::string& v) { return L("store " + v).L("drop"); }
    Asm& Radio(const std::string& t) { return Text(t).Call("WriteLog"); }
    // A top message with its face; without a speech name the game plays one of its radio sounds.
    Asm& Top(const std::string& face, const std::string& t, const std::string& speech = "")
    {
        return Text(face).Text(t).Text(speech).Call("WriteMsg");
    }
    Asm& Timer(int frames, const std::string& callback) { return Long(frames).Text(callback).Call("RegisterTimeEvent"); }
    Asm& Make(const std::string& templ, const std::string& name, double x, double y, double z)
    {
        Text(templ).Text(name).Call("CreateObject").Set("made");
        return L("load made").Float(x).Float(y).Float(z).Call("SetPosition");
    }
    Asm& Find(const std::string& name, const std::string& into) { return Text(name).Call("GetObject").Set(into); }
    Asm& Prop(const std::string& object, const std::string& property, long value)
    {
        return L("load " + object).Text(property).Long(value).Call("SetProperty");
    }
    Asm& End() { return Long(0).L("ret"); }
    // Ends the flight as won: the end function answers from "won".
    Asm& Win() { return Long(1).Set("won").Long(1).L("ret"); }
};

inline std::string Func(const std::string& head, const Asm& body) { return "func " + head + "\n" + body.s + "end\n"; }

// The AI states a script sets.
constexpr long kToHyperspace = 8, kFromHyperspace = 9, kFlyToTarget = 10;

// Notes a text a script shows (each once) and answers it.
std::string Note(Game2ScriptText::Kind kind, int mission, const std::string& text, const std::string& face = "");

struct Parts {
    Asm init, ready, far;          // hooked into Init, cb_JumpReady and the far side's arrival
    std::string globals, functions;
};

// What mission m (1-based) of the second game adds to the shared script.
// What mission m (1-based) of the second game adds to the shared script
// (campaign2missions.cpp), and the survival script's body without its imports.
Parts MissionParts(int m);
std::string SurvivalBody();

}  // namespace dmtools::g2script

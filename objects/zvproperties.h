// Object properties: the table of property names and ids through which mission
// templates and scripts configure game objects, and the value forms they use.
// ZVObject's SetPropertyById, GetPropertyById, SetModel, SetProperty and GetProperty
// (zvproperties.cpp) apply them; derived classes handle further ids first.
//
// Value forms: a property reads entry k of the key's value list by position. A real
// becomes 16.16 by truncation toward zero, saturated to 32 bits (NaN gives 0); a real
// given for an int property is truncated, an int given for a real is its value; a
// text given for a number, or a number for a text, leaves the property unchanged; a
// list shorter than the property needs leaves it unchanged with a warning.
#pragma once

#include <cstdint>
#include <memory>

#include "objects/zvpropertytable.h"

class CVINIKEY;
class ZVObject;
class ZVScene;
struct VValue;

struct ZVPropertyName {
    const char* name;
    int32_t id;
};

// The named rows of the property table (zvpropertytable.h) in id order, ended by
// {null, -1}: 80 names for ids 1 to 81. Id 82 (SoundVolume) is understood but has
// no name.
extern const ZVPropertyName ZVPropertyNameTable[];
// The second game's names: the first game's 80 rows with NoLaserCollide after
// IsCollide, then the other 32 GAME2 rows: 113 rows, ended by {null, -1}.
extern const ZVPropertyName* const ZVPropertyNameTable2;

// The id of the first row of the current world's names (zvworld.h; the first game's
// outside a world) whose name equals the text exactly, -1 when none does.
int32_t ZvGetPropertyId(const char* name);
// The same in a given name table.
int32_t ZvGetPropertyId(const char* name, const ZVPropertyName* table);

// The number of values the property of that id needs (0: none, or no row), and the
// name its warnings give it.
int ZvPropertyValuesNeeded(int32_t id);
const char* ZvPropertyWarningName(int32_t id);

// Frees the slot's text and stores a copy of the text (null for null).
void ZvReplaceString(std::unique_ptr<char[]>& slot, const char* text);

// Value list readers by position; false (out untouched) for a missing entry or one
// of the wrong form, as the value forms above say.
bool ZvReadInt(CVINIKEY& key, int position, int32_t& out);
bool ZvReadFixed(CVINIKEY& key, int position, int32_t& out);
bool ZvReadText(CVINIKEY& key, int position, const char*& out);

// trunc(real * 65536) saturated to 32 bits, NaN 0.
int32_t ZvFixedFromReal(double real);

// A script value applied to the object's property of that id as a one-value list: a
// long or a resource becomes an integer, a float a real, a string a copy; any other
// type arrives as an empty value.
void ZvSetPropertyValue(ZVObject& object, int32_t id, const VValue& value, ZVScene* scene);
// The object's property of that id (element index) as a script value: false when the
// object reports nothing for it, or a value of no script form.
bool ZvGetPropertyValue(ZVObject& object, int32_t id, int32_t index, VValue& out);

// The battle scene's positional sound, radio lines and top messages.
#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>

#include "base/sound/cvsound.h"
#include "objects/zvgamecontext.h"
#include "objects/zvplayer.h"
#include "objects/zvscene.h"
#include "objects/zvtext.h"

namespace {

// 1.5 / distance in 16.16 of the object from the player, or `own` for the player
// itself and for an object at the player's position.
int64_t DistanceFactor(const ZVObject* object, const ZVObject* player, int64_t own)
{
    // The player itself gets the caller's own value without any distance being measured.
    if (object == player)
        return own;
    const int64_t length = G3DPosSub(object->Pos, player->Pos).Length();
    if (length <= 0)
        return own;
    // With the length in 16.16, 3 << 31 is 1.5 * 2^32, so an object 6 units away (length 6 *
    // 65536) gets 16384, which is 0.25.
    return (int64_t(3) << 31) / length;
}

CVSOUND* SoundManager()
{
    ZVGameContext* context = ZvGameContext();
    return context ? context->Sound() : nullptr;
}

}  // namespace

int ZVScene::PlayVolume(const ZVObject* object, int volume) const
{
    if (!pPlayer || !object)
        return -1;
    // The own value 16384 makes (64 * volume) >> 6 equal the volume, so the player's sounds play
    // at the asked volume, an object 6 units away matches that, and one 12 units away gets half
    // (128 becomes 64); 10 or less gives -1, meaning the sound is not played, and the cap is 255.
    const int64_t k = DistanceFactor(object, pPlayer, 16384);
    const int64_t v = std::min<int64_t>(((k >> 8) * volume) >> 6, 255);
    return v <= 10 ? -1 : static_cast<int>(v);
}

int ZVScene::ChannelVolume(const ZVObject* object, int volume) const
{
    if (!pPlayer || !object)
        return 0;
    // The same scale with an own value of 32768 and a shift of 7: the player and an object 3 units
    // away keep the volume, and 6 units away halves it; there is no floor here, only a clamp to
    // the int range.
    const int64_t k = DistanceFactor(object, pPlayer, 32768);
    return static_cast<int>(std::clamp<int64_t>(((k >> 8) * volume) >> 7, INT32_MIN, INT32_MAX));
}

int ZVScene::PlaySound(ZVObject* object, const wchar_t* file, int volume)
{
    CVSOUND* sound = SoundManager();
    const int v = PlayVolume(object, volume);
    // -1 both when there is no sound manager and when the object is too far away or too quiet to
    // be heard.
    if (!sound || v < 0)
        return -1;
    return sound->PlaySample(file, v);
}

void ZVScene::UpdateSoundVolume(ZVObject* object, int channel, int volume)
{
    CVSOUND* sound = SoundManager();
    // -1 is what PlaySound returns when it plays nothing, so such a channel is left alone.
    if (channel == -1 || !pPlayer || !sound || !object)
        return;
    sound->SetChannelVolume(channel, ChannelVolume(object, volume));
}

void ZVScene::WriteLog(const char* text)
{
    // Null reads as empty, and the text is cut to ZVSCENE_TEXT - 1 characters before splitting;
    // each newline ends one queued line, so "a\nb" queues two lines and "a\n" queues "a" and an
    // empty line.
    const std::string all(text ? text : "", text ? strnlen(text, ZVSCENE_TEXT - 1) : 0);
    size_t start = 0;
    for (;;) {
        const size_t end = all.find('\n', start);
        if (end == std::string::npos) {
            RadioLines.push_back(all.substr(start));
            return;
        }
        RadioLines.push_back(all.substr(start, end - start));
        start = end + 1;
    }
}

void ZVScene::UpdateRadio()
{
    // Nothing happens while RadioTime is non-zero, so queued lines are shown one after another.
    if (RadioTime != 0 || RadioLines.empty())
        return;
    ZvCopyField(RadioText, RadioLines.front().c_str());
    RadioLines.pop_front();
    // The display time follows the line as copied into the field: 10 characters give 90.
    RadioTime = 2 * static_cast<int32_t>(std::strlen(RadioText)) + 70;
    PlaySound(pPlayer, L"sounds/ingame/message2.wav", 128);
}

namespace {

// Replaces each `mark` by `name` in one left-to-right pass; the result keeps
// ZVSCENE_TEXT - 1 characters.
std::string Substitute(const std::string& text, char mark, const std::string& name)
{
    std::string out;
    for (char c : text) {
        if (c == mark)
            out += name;
        else
            out += c;
        // The check after each addition ends the pass once the limit is reached, and the resize
        // cuts a name that ran past it; marks inside an inserted name are never replaced.
        if (out.size() >= ZVSCENE_TEXT - 1)
            break;
    }
    out.resize(std::min<size_t>(out.size(), ZVSCENE_TEXT - 1));
    return out;
}

}  // namespace

void ZVScene::WriteMsg(const char* face, const char* text, const char* speech)
{
    if (!text)
        text = "";
    const size_t length = std::strlen(text);
    // A 20-character message stays up for 160; the min keeps huge lengths within int32 before the
    // cast.
    TopTime = static_cast<int32_t>(std::min<size_t>(3 * length + 100, INT32_MAX));
    if (speech && *speech) {
        std::wstring name = L"sounds/speech/";
        // The speech name is widened byte by byte, so "intro" plays sounds/speech/intro.wav.
        for (const char* c = speech; *c; ++c) name += static_cast<wchar_t>(static_cast<unsigned char>(*c));
        name += L".wav";
        // PlayVolume caps at 255, so for the player both 256 here and 512 below play at 255.
        PlaySound(pPlayer, name.c_str(), 256);
    } else {
        PlaySound(pPlayer, L"sounds/speech/message2.wav", 512);
    }
    StoreTopMessage(face, text, ZVSCENE_TEXT - 1, true);
}

void ZVScene::StoreTopMessage(const char* face, const char* text, size_t keep, bool percent)
{
    pTopFace = ZvDupText(face);
    std::string pilot;
    ZVGameContext* context = ZvGameContext();
    // Each wide character of the pilot name keeps only its low byte; with no game context the name
    // is empty.
    for (const wchar_t* c = context ? context->PilotName() : L""; c && *c; ++c)
        pilot += static_cast<char>(*c & 0xFF);
    // Only ASCII capitals after the first character are lowered: "ACE" becomes "Ace".
    std::string capitalised = pilot;
    for (size_t i = 1; i < capitalised.size(); ++i)
        if (capitalised[i] >= 'A' && capitalised[i] <= 'Z')
            capitalised[i] = static_cast<char>(capitalised[i] - 'A' + 'a');
    // The text is cut to `keep` characters before any name goes in; '@' takes the capitalised
    // name, and '%' takes the name as stored only when `percent` is set.
    std::string top(text ? text : "", text ? strnlen(text, keep) : 0);
    top = Substitute(top, '@', capitalised);
    if (percent)
        top = Substitute(top, '%', pilot);
    ZvCopyField(TopText, top.c_str());
}
